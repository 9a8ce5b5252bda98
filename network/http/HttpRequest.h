#pragma once

#include "network/http/HttpTypes.h"

#include <QIODevice>

namespace Network {

// A caller's handle of a request. Built from a description, it has the HTTP client create
// the request (`impl` stays empty when no client is registered) and carries number 0; the
// handle a request makes of itself carries that request's number.
struct HttpRequest
{
    HttpRequest(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>& output);

    int id = 0;
    IHttpRequestPrivatePtr impl;
};

} // namespace Network
