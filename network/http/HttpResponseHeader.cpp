#include "network/http/HttpResponseHeader.h"

#include <QStringList>

namespace Network {

HttpResponseHeader::HttpResponseHeader(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    if (lines.isEmpty() || !ParseStatusLine(lines.first()))
        return;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty())
            break;
        if (line[0] == QLatin1Char(' ') || line[0] == QLatin1Char('\t')) {
            if (fields_.isEmpty()) {
                valid_ = false;
                return;
            }
            fields_.last().second += QLatin1Char(' ') + line.trimmed();
            continue;
        }
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            valid_ = false;
            return;
        }
        AddValue(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
}

bool HttpResponseHeader::ParseStatusLine(const QString& line)
{
    // "HTTP/" digit "." digit SP three digits [SP reason]
    if (line.size() < 12 || !line.startsWith(QLatin1String("HTTP/")) || !line[5].isDigit()
        || line[6] != QLatin1Char('.') || !line[7].isDigit() || line[8] != QLatin1Char(' '))
        return false;
    bool ok = false;
    const int code = line.mid(9, 3).toInt(&ok);
    if (!ok || !line[9].isDigit() || (line.size() > 12 && line[12] != QLatin1Char(' ')))
        return false;
    SetStatusLine(code, line.mid(13).trimmed(), line[5].digitValue(), line[7].digitValue());
    return true;
}

void HttpResponseHeader::SetStatusLine(int code, const QString& reasonPhrase, int majorVersion, int minorVersion)
{
    statusCode_ = code;
    reasonPhrase_ = reasonPhrase;
    majorVersion_ = majorVersion;
    minorVersion_ = minorVersion;
    valid_ = true;
}

void HttpResponseHeader::AddValue(const QString& name, const QString& value)
{
    fields_.append(qMakePair(name, value));
}

bool HttpResponseHeader::HasContentLength() const
{
    for (const auto& field : fields_)
        if (field.first.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::uint32_t HttpResponseHeader::ContentLength() const
{
    return Value(QStringLiteral("Content-Length")).trimmed().toUInt();
}

qint64 HttpResponseHeader::AnnouncedLength() const
{
    bool ok = false;
    const qint64 length = Value(QStringLiteral("Content-Length")).trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

QString HttpResponseHeader::Value(const QString& name) const
{
    for (const auto& field : fields_)
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    return QString();
}

} // namespace Network
