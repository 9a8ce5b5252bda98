#include "core/services/TextHelpers.h"

#include "data/unicore/text.h"

#include <QVector>

namespace Core {

void AppendWithSeparator(QString& target, const QString& text, const QString& separator)
{
    if (text.isEmpty())
        return;
    if (target.isEmpty()) {
        target = text;
        return;
    }
    target += separator;
    target += text;
}

QString JoinNonEmpty(const QString& a, const QString& b, const QString& separator)
{
    QString result;
    result.reserve(a.size() + b.size() + separator.size());
    AppendWithSeparator(result, a, separator);
    AppendWithSeparator(result, b, separator);
    return result;
}

QString JoinNonEmpty(const QString& a, const QString& b, const QString& c, const QString& separator)
{
    QString result;
    result.reserve(a.size() + b.size() + c.size() + 2 * separator.size());
    AppendWithSeparator(result, a, separator);
    AppendWithSeparator(result, b, separator);
    AppendWithSeparator(result, c, separator);
    return result;
}

std::string ToUtf8StdString(const QString& text)
{
    const QVector<uint> ucs4 = text.toUcs4();
    std::wstring wide(ucs4.begin(), ucs4.end());
    return unicore::utf32_to_utf8(wide.c_str());
}

double JulianDate(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                  std::uint16_t minute, std::uint16_t second)
{
    const long y = year, m = month, d = day;
    const long a = (m - 14) / 12;
    const long dayNumber = d - 32075 + 1461 * (y + 4800 + a) / 4 + (367 * ((m - 14) % 12) + 4404) / 12 -
                           3 * ((y + 4900 + a) / 100) / 4;
    return double(dayNumber - 2415019) + hour / 24.0 + minute / 1440.0 + second / 86400.0;
}

} // namespace Core
