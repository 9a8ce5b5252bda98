#include "network/http/HttpClientPrivate.h"

#include "network/codecs/GzCompress.h"
#include "network/http/DownloadLimit.h"
#include "network/http/HttpReplyHelper.h"
#include "network/http/HttpRequest.h"
#include "network/http/HttpRequestPrivate.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace Network {

namespace {

// 8-bit text of a string up to a first zero byte.
QByteArray Bytes(const QString& text)
{
    QByteArray bytes = text.toLatin1();
    const int end = bytes.indexOf('\0');
    return end < 0 ? bytes : bytes.left(end);
}

QNetworkRequest BuildRequest(const HttpRequestPrivate& request)
{
    QNetworkRequest network(request.GetInfo().url);
    network.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    if (request.IsRangeSet())
        network.setRawHeader("Range", Bytes(request.GetRangeValue()));
    if (!request.GetUserAgent().isEmpty())
        network.setRawHeader("User-Agent", Bytes(request.GetUserAgent()));
    if (!request.GetContentType().isEmpty())
        network.setHeader(QNetworkRequest::ContentTypeHeader, Bytes(request.GetContentType()));
    if (!request.GetRequestId().isEmpty())
        network.setRawHeader("X-Request-Id", Bytes(request.GetRequestId()));
    if (!request.GetETag().isEmpty())
        network.setRawHeader("If-None-Match", Bytes(request.GetETag()));
    // The caller's encodings go out with GET only. Every request names its encodings, so Qt
    // neither asks for nor inflates a compressed answer itself: the request decodes the body.
    const bool get = request.GetMethod() == HttpGet;
    network.setRawHeader("Accept-Encoding",
                         get && !request.GetAcceptEncoding().isEmpty() ? Bytes(request.GetAcceptEncoding())
                                                                        : QByteArray("identity"));
    const QMap<QString, QString>& headers = request.GetHeaders();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        network.setRawHeader(Bytes(it.key()), Bytes(it.value()));
    network.setAttribute(QNetworkRequest::CookieLoadControlAttribute,
                         request.IsCookiesEnabled() ? QNetworkRequest::Automatic : QNetworkRequest::Manual);
    return network;
}

} // namespace

HttpClientPrivate::HttpClientPrivate()
{
    RegisterHttpMetaTypes();
    connect(this, &HttpClientPrivate::SignalProcess, this, &HttpClientPrivate::OnSignalProcess, Qt::QueuedConnection);
    connect(this, &HttpClientPrivate::SignalReStart, this, &HttpClientPrivate::OnSignalReStart, Qt::QueuedConnection);
    connect(this, &HttpClientPrivate::SignalStop, this, &HttpClientPrivate::OnSignalStop, Qt::QueuedConnection);
    OnSignalReStart();
}

HttpClientPrivate::~HttpClientPrivate()
{
    emit SignalAbort();
    emit SignalStop();
    wrappers_.clear();
    // Replies go before the manager that made them.
    qDeleteAll(findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly));
    manager_.reset();
}

void HttpClientPrivate::OnSignalProcess(Network::HttpRequestPrivatePtr request)
{
    if (!manager_ || !request)
        return;
    const QNetworkRequest network = BuildRequest(*request);
    QNetworkReply* reply = nullptr;
    switch (request->GetMethod()) {
    case HttpGet:
        reply = manager_->get(network);
        break;
    case HttpHead:
        reply = manager_->head(network);
        break;
    case HttpPost:
        if (const boost::shared_ptr<QIODevice> device = request->GetBodyDevice()) {
            reply = manager_->post(network, device.get());
        } else if (const QByteArrayPtr data = request->GetBodyData()) {
            if (request->IsGzipBody()) {
                QNetworkRequest gzip(network);
                gzip.setRawHeader("Content-Encoding", "gzip");
                reply = manager_->post(gzip, GzCompress::Compress(*data));
            } else {
                reply = manager_->post(network, *data);
            }
        }
        break;
    }
    if (!reply)
        return;
    reply->setParent(this);
    const bool restricted = !request->GetOutputDevice() && request->GetMethod() != HttpHead;
    auto helper = boost::make_shared<HttpReplyHelper>(reply, this, restricted, InactivityTimeoutMs());
    wrappers_[helper.get()] = helper;
    if (!request->HasReplyMarker())
        helper->SetReplyMarker();
    HttpRequestPrivate* target = request.get();
    connect(helper.get(), &HttpReplyHelper::SignalDataAvailable, target, &HttpRequestPrivate::OnDataAvailable,
            Qt::DirectConnection);
    connect(helper.get(), &HttpReplyHelper::dataReadTimeProgress, target, &HttpRequestPrivate::OnDataReadTimeProgress,
            Qt::DirectConnection);
    connect(helper.get(), &HttpReplyHelper::SignalError, target, &HttpRequestPrivate::OnError, Qt::DirectConnection);
    connect(helper.get(), &HttpReplyHelper::requestFinished, target, &HttpRequestPrivate::OnRequestFinished,
            Qt::DirectConnection);
    connect(helper.get(), &HttpReplyHelper::metaDataChanged, target, &HttpRequestPrivate::OnMetaDataChanged,
            Qt::DirectConnection);
    const HttpRequestPtr handle = request->GetRequestHandle();
    connect(target, &HttpRequestPrivate::abort, helper.get(), &HttpReplyHelper::OnAbort, Qt::QueuedConnection);
    if (handle->impl)
        connect(handle->impl->AsQObject(), SIGNAL(abort()), helper.get(), SLOT(OnAbort()), Qt::QueuedConnection);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpClientPrivate::OnDownloadProgress);
    connect(helper.get(), &HttpReplyHelper::SignalReplyHelperFinished, this,
            &HttpClientPrivate::OnSignalReplyHelperFinished, Qt::QueuedConnection);
    connect(this, &HttpClientPrivate::SignalAbort, helper.get(), &HttpReplyHelper::OnAbort, Qt::QueuedConnection);
    if (request->IsAborted())
        helper->OnAbort();
}

void HttpClientPrivate::OnSignalStop()
{
    if (!manager_)
        return;
    manager_->disconnect();
    manager_.release()->deleteLater();
}

void HttpClientPrivate::OnSignalReStart()
{
    if (!manager_)
        manager_ = std::make_unique<QNetworkAccessManager>();
}

void HttpClientPrivate::OnDownloadProgress(qint64, qint64)
{
    emit SignalDataReadProgress(progress_);
}

void HttpClientPrivate::OnSignalReplyHelperFinished(HttpReplyHelper* helper)
{
    wrappers_.erase(helper);
}

} // namespace Network
