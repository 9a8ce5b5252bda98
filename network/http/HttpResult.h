#pragma once

#include "network/http/IHttpResponseHeader.h"
#include "network/http/IHttpResult.h"

namespace Network {

// A result whose parts are fixed at construction.
class HttpResult : public IHttpResult
{
public:
    HttpResult(const QByteArrayPtr& data, const HttpResponseHeaderPtr& header, NetworkError error)
        : data_(data), header_(header), error_(error)
    {
    }

    HttpResponseHeaderPtr GetHeader() const override { return header_; }
    QByteArrayPtr GetData() const override { return data_; }
    int GetStatusCode() const override { return header_ && header_->IsValid() ? header_->StatusCode() : 0; }
    NetworkError GetError() const override { return error_; }

private:
    const QByteArrayPtr data_;
    const HttpResponseHeaderPtr header_;
    const NetworkError error_;
};

} // namespace Network
