#include "network/http/HttpReplyHelper.h"

#include "network/http/DownloadLimit.h"
#include "network/http/HttpResponseHeader.h"

#include <QElapsedTimer>

#include <boost/make_shared.hpp>

namespace Network {

namespace {

qint64 NowMs()
{
    static const QElapsedTimer clock = [] {   // started once, thread-safe static initialisation
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

// Text up to a first zero byte.
QString Text(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
}

} // namespace

HttpReplyHelper::HttpReplyHelper(QNetworkReply* reply, HttpClientPrivate* owner, bool restricted, int timeoutMs)
    : reply_(reply)
    , owner_(owner)
    , restricted_(restricted)
{
    connect(reply_, &QNetworkReply::readyRead, this, &HttpReplyHelper::OnReadyRead);
    connect(reply_, &QNetworkReply::errorOccurred, this, &HttpReplyHelper::OnError);
    connect(reply_, &QNetworkReply::finished, this, &HttpReplyHelper::OnFinished);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &HttpReplyHelper::OnMetaDataChanged);
    connect(reply_, &QNetworkReply::downloadProgress, this, &HttpReplyHelper::OnDownloadProgress);
    if (restricted_)
        DownloadLimit::Load();
    if (timeoutMs > 0) {
        inactivity_.setSingleShot(true);
        inactivity_.setInterval(timeoutMs);
        connect(&inactivity_, &QTimer::timeout, this, [this] { Fail(ConnectionError); });
        connect(reply_, &QNetworkReply::uploadProgress, this, &HttpReplyHelper::Touch);
        inactivity_.start();
    }
}

HttpReplyHelper::~HttpReplyHelper()
{
    if (reply_) {
        reply_->disconnect();
        reply_->deleteLater();
    }
}

NetworkError HttpReplyHelper::MapError(int qtCode)
{
    if (qtCode == QNetworkReply::OperationCanceledError)
        return OperationCanceled;
    if (qtCode >= 1 && qtCode <= 99)
        return ConnectionError;
    if (qtCode >= 101 && qtCode <= 199)
        return ProxyError;
    if (qtCode >= 201 && qtCode <= 299)
        return ContentError;
    if (qtCode >= 301 && qtCode <= 399)
        return ProtocolError;
    return UnknownError;
}

void HttpReplyHelper::Touch()
{
    if (inactivity_.interval() > 0 && reply_)
        inactivity_.start();
}

void HttpReplyHelper::LetGo(bool abort)
{
    inactivity_.stop();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->disconnect();
    if (abort)
        reply->abort();
    reply->deleteLater();
}

void HttpReplyHelper::OnReadyRead()
{
    if (!reply_)
        return;
    Touch();
    // The receiver reads the bytes straight from the reply, without a copy per chunk.
    bytesReceived_ += reply_->bytesAvailable();
    emit SignalDataAvailable(reply_);
    if (reply_ && restricted_ && !DownloadLimit::Passes(bytesReceived_))
        Fail(SizeLimitExceeded);
}

void HttpReplyHelper::OnMetaDataChanged()
{
    if (!reply_)
        return;
    Touch();
    auto header = boost::make_shared<HttpResponseHeader>();
    for (const QByteArray& name : reply_->rawHeaderList())
        if (reply_->hasRawHeader(name))
            header->AddValue(Text(name), Text(reply_->rawHeader(name)));
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        header->SetStatusLine(status.toInt(), Text(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()));
    emit metaDataChanged(header);
    if (reply_ && restricted_ && header->AnnouncedLength() >= 0 && !DownloadLimit::Passes(header->AnnouncedLength()))
        Fail(SizeLimitExceeded);
}

void HttpReplyHelper::OnFinished()
{
    if (!reply_)
        return;
    LetGo(false);
    emit requestFinished(boost::make_shared<QByteArray>());
    emit SignalReplyHelperFinished(this);
}

void HttpReplyHelper::OnError(QNetworkReply::NetworkError code)
{
    if (!reply_)
        return;
    LetGo(false);
    emit SignalError(MapError(code));
    emit SignalReplyHelperFinished(this);
}

void HttpReplyHelper::OnAbort()
{
    if (!reply_)
        return;
    LetGo(true);
    emit SignalError(OperationCanceled);
    emit SignalReplyHelperFinished(this);
}

void HttpReplyHelper::Fail(NetworkError error)
{
    if (!reply_)
        return;
    LetGo(true);
    emit SignalError(error);
    emit SignalReplyHelperFinished(this);
}

void HttpReplyHelper::OnDownloadProgress(qint64 received, qint64 total)
{
    if (!reply_)
        return;
    Touch();
    const DownloadTiming::Estimate estimate = timing_.Update(received, total, NowMs());
    emit dataReadTimeProgress(estimate.elapsed, estimate.remaining);
}

} // namespace Network
