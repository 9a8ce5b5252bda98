#pragma once

#include "network/http/IHttpResponseHeader.h"
#include "network/http/IHttpResult.h"

namespace Network {

// A result whose parts are fixed at construction.
class HttpResult : public IHttpResult
{
public:
    HttpResult(const HttpRequestPtr& request, const QByteArrayPtr& data, const HttpResponseHeaderPtr& header,
               NetworkError error, qint64 elapsed = 0, qint64 remaining = 0)
        : request_(request), data_(data), header_(header), elapsed_(elapsed), remaining_(remaining), error_(error)
    {
    }

    HttpRequestPtr GetRequest() const override { return request_; }
    HttpResponseHeaderPtr GetHeader() const override { return header_; }
    QByteArrayPtr GetData() const override { return data_; }
    QTime GetElapsedTime() const override { return Midnight(elapsed_); }
    QTime GetRemainingTime() const override { return Midnight(remaining_); }
    int GetStatusCode() const override { return header_ && header_->IsValid() ? header_->StatusCode() : 0; }
    NetworkError GetError() const override { return error_; }

private:
    static QTime Midnight(qint64 seconds)
    {
        return seconds < 0 ? QTime() : QTime(0, 0).addSecs(static_cast<int>(seconds % 86400));
    }

    const HttpRequestPtr request_;
    const QByteArrayPtr data_;
    const HttpResponseHeaderPtr header_;
    const qint64 elapsed_;
    const qint64 remaining_;
    const NetworkError error_;
};

} // namespace Network
