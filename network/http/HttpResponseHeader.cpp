#include "network/http/HttpResponseHeader.h"

namespace Network {

void HttpResponseHeader::SetStatusLine(int code, const QString& reasonPhrase)
{
    statusCode_ = code;
    reasonPhrase_ = reasonPhrase;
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

QString HttpResponseHeader::Value(const QString& name) const
{
    for (const auto& field : fields_)
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    return QString();
}

} // namespace Network
