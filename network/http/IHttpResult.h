#pragma once

#include "network/http/HttpTypes.h"

namespace Network {

// The outcome of an HTTP request as its `requestFinished` signal hands it out. Fixed at
// construction; may be read from any thread.
class IHttpResult
{
public:
    virtual ~IHttpResult() = default;
    // May be empty when no answer arrived.
    virtual HttpResponseHeaderPtr GetHeader() const = 0;
    // The body received so far; never empty as a pointer.
    virtual QByteArrayPtr GetData() const = 0;
    // The header's status code when there is a valid header, else 0.
    virtual int GetStatusCode() const = 0;
    virtual NetworkError GetError() const = 0;
};

} // namespace Network
