#pragma once

#include "system/strings/UIString.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <boost/shared_ptr.hpp>

// The types every user of the HTTP client shares. Shared pointers travel in queued signals,
// so they are Qt metatypes (RegisterHttpMetaTypes).
namespace Network {

class IHttpResult;
class IHttpResponseHeader;
class IHttpRequestPrivate;
class HttpRequestPrivate;
struct HttpRequest;

// Error code of an HTTP request.
enum NetworkError
{
    NoError = 0,
    NoExecutor = 1,
    SizeLimitExceeded = 2,
    ConnectionError = 3,      // also an answer that stalled past the inactivity time-out
    ProxyError = 4,
    ProtocolError = 5,        // also too many redirects, a redirect to another scheme, an undecodable body
    ContentError = 6,
    OperationCanceled = 7,    // also a request submitted while the application closes
    ConnectionForbidden = 8,
    UnknownError = 9,
    AlreadyStarted = 10,
};

enum HttpMethod
{
    HttpPost = 0,
    HttpGet = 1,
    HttpHead = 2,
};

using QByteArrayPtr = boost::shared_ptr<QByteArray>;
using HttpResultPtr = boost::shared_ptr<IHttpResult>;
using HttpResponseHeaderPtr = boost::shared_ptr<IHttpResponseHeader>;
using IHttpRequestPrivatePtr = boost::shared_ptr<IHttpRequestPrivate>;
using HttpRequestPrivatePtr = boost::shared_ptr<HttpRequestPrivate>;
using HttpRequestPtr = boost::shared_ptr<HttpRequest>;

// What a caller wants fetched: the address, why a connection is needed (shown when the user
// must allow one) and a free text of the caller.
struct HttpRequestInfo
{
    QUrl url;
    System::UIString reason;
    QString tag;
};

// Registers the metatypes above under their qualified names; idempotent, any thread.
void RegisterHttpMetaTypes();

} // namespace Network

Q_DECLARE_METATYPE(Network::HttpResultPtr)
Q_DECLARE_METATYPE(Network::QByteArrayPtr)
Q_DECLARE_METATYPE(Network::HttpResponseHeaderPtr)
Q_DECLARE_METATYPE(Network::NetworkError)
Q_DECLARE_METATYPE(Network::HttpRequestPrivatePtr)
Q_DECLARE_METATYPE(Network::HttpRequestPtr)
