#include "core/resources/HttpRequest.h"

#include "core/resources/IBinaryData.h"

#include <boost/make_shared.hpp>

namespace Resources {

struct HttpRequest::Impl
{
    ParsedUrl url;
    int method;
    boost::shared_ptr<HttpHeaders> headers;
    boost::shared_ptr<IBinaryData> body;
    int extra1;
    int extra2;
    bool extraFlag;
};

namespace {

boost::shared_ptr<HttpHeaders> OwnCopy(const boost::shared_ptr<HttpHeaders>& headers)
{
    auto copy = headers ? boost::make_shared<HttpHeaders>(*headers) : boost::make_shared<HttpHeaders>();
    copy->max_load_factor(1.0f);
    return copy;
}

} // namespace

HttpRequest::HttpRequest(const ParsedUrl& url, const boost::shared_ptr<HttpHeaders>& headers, int method,
                         const boost::shared_ptr<IBinaryData>& body, int extra1, int extra2, bool extraFlag)
    : impl_(boost::make_shared<Impl>(Impl{url, method, OwnCopy(headers), body, extra1, extra2, extraFlag}))
{
}

HttpRequest::HttpRequest(const ParsedUrl& url, int method, const boost::shared_ptr<IBinaryData>& body,
                         int extra1, int extra2, bool extraFlag)
    : HttpRequest(url, boost::shared_ptr<HttpHeaders>(), method, body, extra1, extra2, extraFlag)
{
}

HttpRequest::~HttpRequest() = default;

const ParsedUrl& HttpRequest::GetUrl() const { return impl_->url; }
int HttpRequest::GetMethod() const { return impl_->method; }
boost::shared_ptr<HttpHeaders> HttpRequest::GetHeaders() const { return impl_->headers; }
boost::shared_ptr<IBinaryData> HttpRequest::GetBody() const { return impl_->body; }
int HttpRequest::GetExtra1() const { return impl_->extra1; }
int HttpRequest::GetExtra2() const { return impl_->extra2; }
bool HttpRequest::GetExtraFlag() const { return impl_->extraFlag; }

boost::shared_ptr<HttpHeaders> MakeCacheControlHeaders(const boost::optional<std::uint32_t>& maxAge)
{
    auto headers = OwnCopy(boost::shared_ptr<HttpHeaders>());
    if (maxAge && *maxAge != 0)
        (*headers)["Cache-Control"] = "max-age=" + std::to_string(*maxAge);
    return headers;
}

} // namespace Resources
