#pragma once

#include "network/http/HttpTypes.h"

#include <QIODevice>
#include <QObject>

#include <boost/shared_ptr.hpp>

namespace Network {

// Whether the client may use the network.
enum ConnectionPermission
{
    Never = 1,
    DeniedForSession = 10,
    Ask = 20,
    AllowedForSession = 30,
    Automatically = 40,
};

// The HTTP client component: makes request objects and sends them once the connection
// permission allows it. The transfer runs on the client's thread (the GUI thread) and the
// request's signals are emitted there; calls from other threads are carried over to it. The
// client keeps a submitted request alive until it ended. Answers arrive as the request's
// `requestFinished`.
class IHttpClient
{
public:
    virtual ~IHttpClient() = default;
    // A new request; nothing is sent. With `output`, the body is written to it.
    virtual IHttpRequestPrivatePtr CreateRequest(const HttpRequestInfo& info,
                                                 const boost::shared_ptr<QIODevice>& output) = 0;
    virtual void Post(const IHttpRequestPrivatePtr& request, const boost::shared_ptr<QIODevice>& body) = 0;
    virtual void Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body) = 0;
    virtual void Get(const IHttpRequestPrivatePtr& request) = 0;
    virtual void Head(const IHttpRequestPrivatePtr& request) = 0;
    // Aborts every running transfer and renews the network access.
    virtual void Restart() = 0;
    // Answers through the signal ForcedConnectDecided(bool).
    virtual void ForceConnect() = 0;
    virtual bool IsConnectionPermissionConfigurable() = 0;
    virtual bool IsConnectionAllowed() = 0;
    virtual ConnectionPermission GetConnectionPermission() = 0;
    virtual void SetConnectionPermission(ConnectionPermission value, bool onlyRaise) = 0;
    // Any thread.
    virtual bool SupportsSsl() { return false; }
};

} // namespace Network

Q_DECLARE_METATYPE(Network::ConnectionPermission)
Q_DECLARE_INTERFACE(Network::IHttpClient, "IHttpClient")
