#include "data/langservice/QtLocale.h"

#include <QString>
#include <QVector>

#include <vector>

namespace LangService {
namespace Impl {

namespace {

static_assert(sizeof(wchar_t) == sizeof(uint), "wide text holds one 32-bit code point per element");

QString to_qstring(const std::wstring& text)
{
    return QString::fromUcs4(reinterpret_cast<const uint*>(text.data()), int(text.size()));
}

std::wstring to_wide(const QString& text)
{
    const QVector<uint> points = text.toUcs4();
    return std::wstring(reinterpret_cast<const wchar_t*>(points.constData()), std::size_t(points.size()));
}

} // namespace

const std::uint16_t* QtLocale::LowerTable()
{
    static const std::vector<std::uint16_t> table = [] {
        std::vector<std::uint16_t> lower(0x10000);
        for (std::uint32_t c = 0; c < 0x10000; ++c)
            lower[c] = std::uint16_t(QChar::toLower(ushort(c)));
        return lower;
    }();
    return table.data();
}

std::wstring QtLocale::ToLower(const std::wstring& text) const
{
    return to_wide(to_qstring(text).toLower());
}

std::wstring QtLocale::ToUpper(const std::wstring& text) const
{
    return to_wide(to_qstring(text).toUpper());
}

std::wstring QtLocale::Capitalize(const std::wstring& text) const
{
    if (text.empty())
        return std::wstring();
    QString units = to_qstring(text);
    if (units.isEmpty())   // nothing the conversion kept (a lone byte-order mark): unchanged
        return text;
    units[0] = units[0].toUpper();
    for (int i = 1; i < int(text.size()) && i < units.size(); ++i)
        units[i] = units[i].toLower();
    return to_wide(units);
}

} // namespace Impl
} // namespace LangService
