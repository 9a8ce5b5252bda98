#pragma once

#include "network/http/HttpTypes.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace Network {

// One HTTP request as its caller holds it (a shared pointer from IHttpClient::CreateRequest).
// The object behind it is a QObject with the signals `requestFinished(Network::HttpResultPtr)`
// (once, with the final result) and `abort()`; `AsQObject` gives it for connecting.
// Options are set before the request is submitted, on the thread that submits it.
class IHttpRequestPrivate
{
public:
    virtual ~IHttpRequestPrivate() = default;
    // A number unique within the process, starting at 1.
    virtual int GetId() const = 0;
    virtual HttpRequestInfo GetInfo() const = 0;
    // The first call stops the transfer (it then ends with OperationCanceled); later ones do nothing.
    virtual void Abort() = 0;
    virtual bool IsAborted() const = 0;
    virtual const QMap<QString, QString>& GetHeaders() const = 0;
    // Inserts the field; an existing field of exactly that name gets the new value.
    virtual void SetHeader(const QString& name, const QString& value) = 0;
    virtual QObject* AsQObject() = 0;
};

} // namespace Network

Q_DECLARE_INTERFACE(Network::IHttpRequestPrivate, "IHttpRequestPrivate")
