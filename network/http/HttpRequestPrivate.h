#pragma once

#include "network/http/IHttpRequestPrivate.h"

#include <QObject>

#include <atomic>

namespace Network {

// The request object behind IHttpRequestPrivate. The client drives it from the GUI thread:
// it reports the answer's header, then the finished body or an error, and the request emits
// one final result. A finished answer with a status outside 200-299 ends with UnknownError.
class HttpRequestPrivate : public QObject, public IHttpRequestPrivate
{
    Q_OBJECT
    Q_INTERFACES(Network::IHttpRequestPrivate)

public:
    explicit HttpRequestPrivate(const HttpRequestInfo& info);

    int GetId() const override { return id_; }
    HttpRequestInfo GetInfo() const override { return info_; }
    void Abort() override;
    bool IsAborted() const override { return aborted_; }
    const QMap<QString, QString>& GetHeaders() const override { return headers_; }
    void SetHeader(const QString& name, const QString& value) override;
    QObject* AsQObject() override { return this; }

    void SetMethod(HttpMethod method) { method_ = method; }
    HttpMethod GetMethod() const { return method_; }
    void SetBodyData(const QByteArrayPtr& body) { body_ = body; }
    QByteArrayPtr GetBodyData() const { return body_; }

    // Only for tests: the next request constructed gets number 1.
    static void ResetCounterForTests();

signals:
    void requestFinished(Network::HttpResultPtr result);
    void abort();

public slots:
    void OnError(Network::NetworkError error);
    void OnRequestFinished(Network::QByteArrayPtr body);
    void OnMetaDataChanged(Network::HttpResponseHeaderPtr header);

private:
    static std::atomic<int> counter_;   // next request number

    const int id_;
    const HttpRequestInfo info_;
    QMap<QString, QString> headers_;
    HttpMethod method_ = HttpGet;
    QByteArrayPtr body_;
    QByteArrayPtr buffer_;
    HttpResponseHeaderPtr responseHeader_;
    bool aborted_ = false;
};

} // namespace Network
