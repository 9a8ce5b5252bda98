#include "network/http/HttpRequestPrivate.h"

#include "network/http/HttpResponseHeader.h"
#include "network/http/HttpResult.h"

#include <boost/make_shared.hpp>

namespace Network {

std::atomic<int> HttpRequestPrivate::counter_{1};

HttpRequestPrivate::HttpRequestPrivate(const HttpRequestInfo& info)
    : id_(counter_.fetch_add(1))
    , info_(info)
    , buffer_(boost::make_shared<QByteArray>())
{
    RegisterHttpMetaTypes();
}

void HttpRequestPrivate::ResetCounterForTests()
{
    counter_.store(1);
}

void HttpRequestPrivate::Abort()
{
    if (aborted_)
        return;
    aborted_ = true;
    emit abort();
}

void HttpRequestPrivate::SetHeader(const QString& name, const QString& value)
{
    headers_.insert(name, value);
}

void HttpRequestPrivate::OnMetaDataChanged(Network::HttpResponseHeaderPtr header)
{
    responseHeader_ = header;
}

void HttpRequestPrivate::OnRequestFinished(Network::QByteArrayPtr body)
{
    if (!responseHeader_)
        responseHeader_ = boost::make_shared<HttpResponseHeader>();
    const int status = responseHeader_->StatusCode();
    const bool ok = status >= 200 && status <= 299;
    if (ok && body)
        buffer_->append(*body);
    emit requestFinished(boost::make_shared<HttpResult>(buffer_, responseHeader_, ok ? NoError : UnknownError));
}

void HttpRequestPrivate::OnError(Network::NetworkError error)
{
    if (!responseHeader_)
        responseHeader_ = boost::make_shared<HttpResponseHeader>();
    emit requestFinished(boost::make_shared<HttpResult>(buffer_, responseHeader_, error));
}

} // namespace Network
