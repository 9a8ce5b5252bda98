#pragma once

#include "network/http/IHttpResponseHeader.h"

#include <QList>
#include <QPair>
#include <QString>

namespace Network {

// An ordered list of (name, value) fields that keeps duplicates, with a status line. Filled by
// the client before it is handed out, read-only afterwards.
class HttpResponseHeader : public IHttpResponseHeader
{
public:
    HttpResponseHeader() = default;

    void SetStatusLine(int code, const QString& reasonPhrase);
    void AddValue(const QString& name, const QString& value);

    int StatusCode() const override { return statusCode_; }
    QString ReasonPhrase() const override { return reasonPhrase_; }
    bool HasContentLength() const override;
    std::uint32_t ContentLength() const override;
    bool IsValid() const override { return valid_; }
    QString Value(const QString& name) const override;

private:
    int statusCode_ = 0;
    QString reasonPhrase_;
    bool valid_ = false;
    QList<QPair<QString, QString>> fields_;
};

} // namespace Network
