#pragma once

#include "network/http/HttpTypes.h"

#include <QIODevice>
#include <QMap>
#include <QObject>
#include <QString>

namespace Network {

// One HTTP request as its caller holds it (a shared pointer from IHttpClient::CreateRequest).
// The object behind it is a QObject (`AsQObject`) with the signals
// `requestFinished(Network::HttpResultPtr)` (once, with the final result),
// `SignalDataReadProgress(Network::HttpResultPtr)` (per chunk) and `abort()`. Options are set
// before the request is submitted; its slots run and its signals fire on the client's thread.
class IHttpRequestPrivate
{
public:
    virtual ~IHttpRequestPrivate() = default;
    // A number unique within the process, starting at 1.
    virtual int GetId() const = 0;
    virtual HttpRequestInfo GetInfo() const = 0;
    // Where the body goes instead of the buffer; may be empty.
    virtual boost::shared_ptr<QIODevice> GetOutputDevice() const = 0;
    // from 0 with a negative end sends no "Range"; any other pair does ("bytes=from-[to]").
    virtual void SetRange(qint64 from, qint64 to) = 0;
    virtual QString GetUserAgent() const = 0;
    // An empty text sends no "User-Agent".
    virtual void SetUserAgent(const QString& agent) = 0;
    // The first call stops the transfer (it then ends with OperationCanceled); later ones do nothing.
    virtual void Abort() = 0;
    virtual bool IsAborted() const = 0;
    virtual const QString& GetContentType() const = 0;
    virtual void SetContentType(const QString& type) = 0;
    // Sent as "If-None-Match" when not empty.
    virtual void SetETag(const QString& tag) = 0;
    virtual const QString& GetETag() const = 0;
    virtual void ClearReplyMarker() = 0;
    virtual bool HasReplyMarker() const = 0;
    virtual const QMap<QString, QString>& GetHeaders() const = 0;
    virtual void SetHeaders(const QMap<QString, QString>& headers) = 0;
    // Inserts the field; an existing field of exactly that name gets the new value. Sent
    // after the built headers, so it overrides them.
    virtual void SetHeader(const QString& name, const QString& value) = 0;
    // Whether a POST body held in memory goes out gzip-compressed.
    virtual void SetGzipBody(bool gzip) = 0;
    virtual bool IsGzipBody() const = 0;
    // Sent as "Accept-Encoding" with GET when not empty, e.g. "lzma, gzip".
    virtual void SetAcceptEncoding(const QString& encodings) = 0;
    virtual QString GetAcceptEncoding() const = 0;
    // Sent as "X-Request-Id" when not empty.
    virtual void SetRequestId(const QString& id) = 0;
    virtual QString GetRequestId() const = 0;
    virtual bool IsCookiesEnabled() const = 0;
    virtual void SetCookiesEnabled(bool enabled) = 0;

    // What the executor reports; client thread only.
    virtual void OnError(Network::NetworkError error) = 0;
    virtual void OnDataReadProgress(Network::QByteArrayPtr chunk) = 0;
    virtual void OnDataReadTimeProgress(qint64 elapsed, qint64 remaining) = 0;
    virtual void OnRequestFinished(Network::QByteArrayPtr chunk) = 0;
    virtual void OnMetaDataChanged(Network::HttpResponseHeaderPtr header) = 0;

    virtual QObject* AsQObject() = 0;
};

} // namespace Network

Q_DECLARE_INTERFACE(Network::IHttpRequestPrivate, "IHttpRequestPrivate")
