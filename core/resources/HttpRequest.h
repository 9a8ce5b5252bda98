#pragma once

#include "core/resources/ParsedUrl.h"

#include <boost/functional/hash.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Resources {

class IBinaryData;

// Request headers, name to value, as bytes.
using HttpHeaders = std::unordered_map<std::string, std::string, boost::hash<std::string>>;

// What the resource layer asks of an HTTP service: URL, method (0 GET, 1 HEAD, 2 POST with the
// body), headers and body. The request owns its own header map, copied at construction, so
// later changes to the caller's map do not reach it. Shared through a shared pointer; not
// changed after construction except through the map `GetHeaders` hands out.
class HttpRequest
{
public:
    enum Method { Get = 0, Head = 1, Post = 2 };

    // `headers` may be empty; the request then starts with an empty map of its own.
    HttpRequest(const ParsedUrl& url, const boost::shared_ptr<HttpHeaders>& headers, int method,
                const boost::shared_ptr<IBinaryData>& body = boost::shared_ptr<IBinaryData>(),
                int extra1 = 0, int extra2 = 0, bool extraFlag = false);
    HttpRequest(const ParsedUrl& url, int method,
                const boost::shared_ptr<IBinaryData>& body = boost::shared_ptr<IBinaryData>(),
                int extra1 = 0, int extra2 = 0, bool extraFlag = false);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const ParsedUrl& GetUrl() const;
    int GetMethod() const;
    // The request's own map; never empty as a pointer.
    boost::shared_ptr<HttpHeaders> GetHeaders() const;
    // May be empty.
    boost::shared_ptr<IBinaryData> GetBody() const;
    int GetExtra1() const;
    int GetExtra2() const;
    bool GetExtraFlag() const;

private:
    struct Impl;
    const boost::shared_ptr<Impl> impl_;
};

// A new header map holding "Cache-Control: max-age=<maxAge>" when `maxAge` is set and not 0,
// else an empty one.
boost::shared_ptr<HttpHeaders> MakeCacheControlHeaders(const boost::optional<std::uint32_t>& maxAge);

} // namespace Resources
