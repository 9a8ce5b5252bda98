#pragma once

#include "network/http/IHttpRequestPrivate.h"

#include <QObject>

#include <atomic>

namespace Network {

// The request object behind IHttpRequestPrivate. The executor reports the answer to its
// slots on the client's thread: the header, chunks, times, then the finish or an error. The
// request keeps the body (in its buffer, or written to the output device), emits a progress
// result per chunk and one final result, asks the client to follow a 302 (at most
// kMaxRedirects times, to http or https only) and decodes gzip and LZMA bodies, refusing a
// decoded body above the download size restriction.
class HttpRequestPrivate : public QObject, public IHttpRequestPrivate
{
    Q_OBJECT
    Q_INTERFACES(Network::IHttpRequestPrivate)

public:
    static const int kMaxRedirects = 10;

    HttpRequestPrivate(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>& output);

    int GetId() const override { return id_; }
    HttpRequestInfo GetInfo() const override { return info_; }
    boost::shared_ptr<QIODevice> GetOutputDevice() const override { return output_; }
    void SetRange(qint64 from, qint64 to) override;
    QString GetUserAgent() const override { return userAgent_; }
    void SetUserAgent(const QString& agent) override { userAgent_ = agent; }
    void Abort() override;
    bool IsAborted() const override { return aborted_; }
    const QString& GetContentType() const override { return contentType_; }
    void SetContentType(const QString& type) override { contentType_ = type; }
    void SetETag(const QString& tag) override { etag_ = tag; }
    const QString& GetETag() const override { return etag_; }
    void ClearReplyMarker() override { replyMarker_ = false; }
    bool HasReplyMarker() const override { return replyMarker_; }
    const QMap<QString, QString>& GetHeaders() const override { return headers_; }
    void SetHeaders(const QMap<QString, QString>& headers) override { headers_ = headers; }
    void SetHeader(const QString& name, const QString& value) override { headers_.insert(name, value); }
    void SetGzipBody(bool gzip) override { gzipBody_ = gzip; }
    bool IsGzipBody() const override { return gzipBody_; }
    void SetAcceptEncoding(const QString& encodings) override { acceptEncoding_ = encodings; }
    QString GetAcceptEncoding() const override { return acceptEncoding_; }
    void SetRequestId(const QString& id) override { requestId_ = id; }
    QString GetRequestId() const override { return requestId_; }
    bool IsCookiesEnabled() const override { return cookies_; }
    void SetCookiesEnabled(bool enabled) override { cookies_ = enabled; }
    QObject* AsQObject() override { return this; }

    void SetMethod(HttpMethod method) { method_ = method; }
    HttpMethod GetMethod() const { return method_; }
    void SetBodyData(const QByteArrayPtr& body) { bodyData_ = body; }
    QByteArrayPtr GetBodyData() const { return bodyData_; }
    void SetBodyDevice(const boost::shared_ptr<QIODevice>& body) { bodyDevice_ = body; }
    boost::shared_ptr<QIODevice> GetBodyDevice() const { return bodyDevice_; }
    bool IsRangeSet() const { return rangeSet_; }
    // "bytes=from-" or "bytes=from-to".
    QString GetRangeValue() const;
    void SetHandedOver() { handedOver_ = true; }
    void ClearHandedOver() { handedOver_ = false; }
    bool IsHandedOver() const { return handedOver_; }
    // Replaces the description and drops the handle, so the next one carries the new one.
    void SetInfo(const HttpRequestInfo& info);
    // The request's own handle: made on first need (with a fresh request of the same
    // description as `impl`) and numbered like this request.
    HttpRequestPtr GetRequestHandle();
    // The answer's header; an empty one is stored when none arrived yet.
    HttpResponseHeaderPtr GetResponseHeader();
    // How many redirects were followed.
    int RedirectCount() const { return redirects_; }

    // Only for tests: the next request constructed gets number 1.
    static void ResetCounterForTests();

signals:
    void requestStarted(Network::HttpRequestPtr request);
    void requestFinished(Network::HttpResultPtr result);
    void SignalDataReadProgress(Network::HttpResultPtr result);
    void abort();
    void SignalFinished(Network::HttpRequestPrivate* request);
    void SignalError(Network::NetworkError error, Network::HttpRequestPrivate* request);
    void SignalRedirect(Network::HttpRequestPrivate* request, QString location);

public slots:
    void OnError(Network::NetworkError error) override;
    void OnDataReadProgress(Network::QByteArrayPtr chunk) override;
    void OnDataReadTimeProgress(qint64 elapsed, qint64 remaining) override;
    void OnRequestFinished(Network::QByteArrayPtr chunk) override;
    void OnMetaDataChanged(Network::HttpResponseHeaderPtr header) override;
    // Reads every byte waiting on `body` into the buffer (or the output device) when the answer
    // is a success, skips them otherwise, and reports progress as for a chunk.
    void OnDataAvailable(QIODevice* body);

private:
    // Whether the answer's status is a success (2xx), whose body is kept.
    bool Succeeded();
    void Store(const QByteArray& chunk);
    // Room in the buffer for the body a success announces, within the download size restriction.
    void ReserveForBody();
    // Emits the progress result of the body received so far.
    void ReportProgress();
    // Follows a 302 when it can; false when the answer finishes normally instead.
    bool Redirect();
    // Decodes the buffered body by its content encoding; the code that ends the request.
    NetworkError Decode();
    QString BuildUserAgent() const;

    static std::atomic<int> counter_;   // next request number

    const int id_;
    HttpRequestInfo info_;
    QString userAgent_;
    QString contentType_;
    QString etag_;
    const boost::shared_ptr<QIODevice> output_;
    boost::shared_ptr<QIODevice> bodyDevice_;
    QByteArrayPtr bodyData_;
    QByteArrayPtr buffer_;
    QMap<QString, QString> headers_;
    HttpResponseHeaderPtr responseHeader_;
    HttpRequestPtr handle_;
    bool aborted_ = false;
    bool started_ = false;
    qint64 elapsed_ = 0;
    qint64 remaining_ = 0;
    HttpMethod method_ = HttpGet;
    bool rangeSet_ = false;
    qint64 rangeFrom_ = -1;
    qint64 rangeTo_ = -1;
    bool handedOver_ = false;
    bool gzipBody_ = false;
    QString acceptEncoding_;
    QString requestId_;
    bool cookies_ = true;
    bool replyMarker_ = true;
    int redirects_ = 0;
};

} // namespace Network
