#pragma once

#include "network/http/HttpTypes.h"

#include <QIODevice>
#include <QObject>

#include <boost/shared_ptr.hpp>

namespace Network {

// The HTTP client component: makes request objects and sends them. Submitting may happen on
// any thread; the transfer runs on the client's thread (the GUI thread) and the request's
// signals are emitted there. The client keeps a submitted request alive until it ended.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    // A new request; nothing is sent. `output` is reserved for writing the body to a device
    // and may be empty.
    virtual IHttpRequestPrivatePtr CreateRequest(const HttpRequestInfo& info,
                                                 const boost::shared_ptr<QIODevice>& output) = 0;
    virtual void Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body) = 0;
    virtual void Get(const IHttpRequestPrivatePtr& request) = 0;
    virtual void Head(const IHttpRequestPrivatePtr& request) = 0;
    // Whether automatic network use is allowed now. A client that keeps no connection
    // permission allows it always. A client that keeps one emits the Qt signal
    // SignalConnectionPermissionChanged() when it changes.
    virtual bool IsConnectionAllowed() { return true; }
};

} // namespace Network

Q_DECLARE_INTERFACE(Network::IHttpClient, "IHttpClient")
