#pragma once

#include "network/http/IHttpResponseHeader.h"

#include <QList>
#include <QPair>
#include <QString>

namespace Network {

// An ordered list of (name, value) fields that keeps duplicates, with a status line and a
// protocol version. Filled before it is handed out, read-only afterwards.
class HttpResponseHeader : public IHttpResponseHeader
{
public:
    HttpResponseHeader() = default;
    // Reads a header as it comes over the wire: the status line "HTTP/x.y code reason", then
    // "Name: value" lines (a line that starts with a blank continues the previous value),
    // ended by the text or an empty line. Text that does not read so gives a header that is
    // not valid.
    explicit HttpResponseHeader(const QString& text);

    void SetStatusLine(int code, const QString& reasonPhrase, int majorVersion = 1, int minorVersion = 1);
    void AddValue(const QString& name, const QString& value);

    int StatusCode() const override { return statusCode_; }
    QString ReasonPhrase() const override { return reasonPhrase_; }
    int MajorVersion() const { return majorVersion_; }
    int MinorVersion() const { return minorVersion_; }
    bool HasContentLength() const override;
    std::uint32_t ContentLength() const override;
    // The announced length at full width; -1 when absent or not a number.
    qint64 AnnouncedLength() const;
    bool IsValid() const override { return valid_; }
    QString Value(const QString& name) const override;
    const QList<QPair<QString, QString>>& Values() const { return fields_; }

private:
    bool ParseStatusLine(const QString& line);

    int statusCode_ = 0;
    QString reasonPhrase_;
    int majorVersion_ = 0;
    int minorVersion_ = 0;
    bool valid_ = false;
    QList<QPair<QString, QString>> fields_;
};

} // namespace Network
