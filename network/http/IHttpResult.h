#pragma once

#include "network/http/HttpRequest.h"
#include "network/http/HttpTypes.h"

#include <QTime>

namespace Network {

// One report of an HTTP request: a progress result per chunk, or the final result. Fixed at
// construction; may be read from any thread. Results of one request share its body buffer,
// so a progress result shows the body as it grows.
class IHttpResult
{
public:
    virtual ~IHttpResult() = default;
    // The handle of the request that reported (its `impl` can stop the transfer).
    virtual HttpRequestPtr GetRequest() const = 0;
    virtual HttpResponseHeaderPtr GetHeader() const = 0;
    // The body stored so far (empty when an output device took it), decoded in a final result.
    virtual QByteArrayPtr GetData() const = 0;
    // Midnight plus the seconds; a null time when unknown.
    virtual QTime GetElapsedTime() const = 0;
    virtual QTime GetRemainingTime() const = 0;
    // The header's status code when there is a valid header, else 0.
    virtual int GetStatusCode() const = 0;
    virtual NetworkError GetError() const = 0;
};

} // namespace Network
