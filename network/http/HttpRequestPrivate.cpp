#include "network/http/HttpRequestPrivate.h"

#include "core/settings/ISettings.h"
#include "network/codecs/GzCompress.h"
#include "network/codecs/LzmaUnCompress.h"
#include "network/http/DownloadLimit.h"
#include "network/http/HttpRequest.h"
#include "network/http/HttpResponseHeader.h"
#include "network/http/HttpResult.h"
#include "system/build/BuildInfo.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace Network {

std::atomic<int> HttpRequestPrivate::counter_{1};

HttpRequestPrivate::HttpRequestPrivate(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>& output)
    : id_(counter_.fetch_add(1))
    , info_(info)
    , output_(output)
    , buffer_(boost::make_shared<QByteArray>())
{
    RegisterHttpMetaTypes();
    userAgent_ = BuildUserAgent();
}

QString HttpRequestPrivate::BuildUserAgent() const
{
    const boost::shared_ptr<Core::ISettings> settings = Resolve<Core::ISettings>();
    if (!settings)
        return QString();
    // No phone-model provider offers a model on this platform.
    const QString platform = QStringLiteral("UnknownPlatform");
    return QStringLiteral("%1/%2")
               .arg(QString::fromLatin1(BuildInfo::ApplicationName()), QString::fromLatin1(BuildInfo::Version()))
        + QStringLiteral(" (%1; %2; %3)").arg(BuildInfo::PlatformName(), settings->UserId(), platform);
}

void HttpRequestPrivate::ResetCounterForTests()
{
    counter_.store(1);
}

void HttpRequestPrivate::SetRange(qint64 from, qint64 to)
{
    rangeFrom_ = from;
    rangeTo_ = to;
    rangeSet_ = !(from == 0 && to < 0);
}

QString HttpRequestPrivate::GetRangeValue() const
{
    return rangeTo_ < 0 ? QStringLiteral("bytes=%1-").arg(rangeFrom_)
                        : QStringLiteral("bytes=%1-%2").arg(rangeFrom_).arg(rangeTo_);
}

void HttpRequestPrivate::Abort()
{
    if (aborted_)
        return;
    aborted_ = true;
    emit abort();
}

void HttpRequestPrivate::SetInfo(const HttpRequestInfo& info)
{
    info_ = info;
    handle_.reset();
}

HttpRequestPtr HttpRequestPrivate::GetRequestHandle()
{
    if (!handle_) {
        handle_ = boost::make_shared<HttpRequest>(info_, output_);
        handle_->id = id_;
    }
    return handle_;
}

HttpResponseHeaderPtr HttpRequestPrivate::GetResponseHeader()
{
    if (!responseHeader_)
        responseHeader_ = boost::make_shared<HttpResponseHeader>();
    return responseHeader_;
}

bool HttpRequestPrivate::Succeeded()
{
    const int status = GetResponseHeader()->StatusCode();
    return status >= 200 && status <= 299;
}

void HttpRequestPrivate::Store(const QByteArray& chunk)
{
    if (output_)
        output_->write(chunk);
    else
        buffer_->append(chunk);
}

void HttpRequestPrivate::ReportProgress()
{
    emit SignalDataReadProgress(
        boost::make_shared<HttpResult>(GetRequestHandle(), buffer_, responseHeader_, NoError, elapsed_, remaining_));
}

void HttpRequestPrivate::OnDataReadProgress(Network::QByteArrayPtr chunk)
{
    if (!started_) {
        started_ = true;
        emit requestStarted(HttpRequestPtr());
    }
    if (chunk && Succeeded())
        Store(*chunk);
    ReportProgress();
}

void HttpRequestPrivate::OnDataAvailable(QIODevice* body)
{
    if (!started_) {
        started_ = true;
        emit requestStarted(HttpRequestPtr());
    }
    const qint64 available = body->bytesAvailable();
    const qint64 size = buffer_->size();
    if (!Succeeded()) {
        body->skip(available);
    } else if (output_ || size + available > std::numeric_limits<int>::max() / 2) {
        Store(body->read(available));
    } else {
        // Straight into the buffer, whose room was reserved from the announced length.
        buffer_->resize(int(size + available));
        const qint64 got = body->read(buffer_->data() + size, available);
        buffer_->resize(int(size + std::max<qint64>(got, 0)));
    }
    ReportProgress();
}

void HttpRequestPrivate::OnDataReadTimeProgress(qint64 elapsed, qint64 remaining)
{
    elapsed_ = elapsed;
    remaining_ = remaining;
}

void HttpRequestPrivate::OnMetaDataChanged(Network::HttpResponseHeaderPtr header)
{
    responseHeader_ = header;
    ReserveForBody();
}

void HttpRequestPrivate::ReserveForBody()
{
    if (output_ || method_ == HttpHead || !Succeeded() || !responseHeader_->HasContentLength())
        return;
    const qint64 announced = responseHeader_->ContentLength();
    if (announced <= 0)
        return;
    // A length above the restriction ends the transfer; the body cannot be larger than it.
    DownloadLimit::Load();
    const qint64 wanted = buffer_->size() + announced;
    if (DownloadLimit::Passes(announced) && wanted <= std::numeric_limits<int>::max() / 2)
        buffer_->reserve(int(wanted));
}

bool HttpRequestPrivate::Redirect()
{
    const QString location = GetResponseHeader()->Value(QStringLiteral("Location"));
    if (location.isEmpty())
        return false;
    // A relative location is taken against the address that answered.
    const QUrl target = info_.url.resolved(QUrl(location));
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        QZ_LOG(2, "HttpRequest", QStringLiteral("Redirect to a refused address: %1").arg(location));
        OnError(ProtocolError);
        return true;
    }
    if (redirects_ >= kMaxRedirects) {
        QZ_LOG(2, "HttpRequest", QStringLiteral("Too many redirects: %1").arg(info_.url.toString()));
        OnError(ProtocolError);
        return true;
    }
    ++redirects_;
    emit SignalRedirect(this, target.toString(QUrl::FullyEncoded));
    return true;
}

NetworkError HttpRequestPrivate::Decode()
{
    // A body written to an output device is not decoded here, nor is an empty one.
    if (output_ || buffer_->isEmpty())
        return NoError;
    const QString encoding = GetResponseHeader()->Value(QStringLiteral("Content-Encoding"));
    const bool lzma = encoding.contains(QLatin1String("lzma"));
    if (!lzma && !encoding.contains(QLatin1String("gzip")))
        return NoError;
    DownloadLimit::Load();
    const qint64 limit = DownloadLimit::Bytes();
    if (lzma) {
        try {
            buffer_ = boost::make_shared<QByteArray>(LZMA::UnCompress(*buffer_, limit));
        } catch (const LZMA::SizeLimitExceeded&) {
            return SizeLimitExceeded;
        } catch (const std::exception& error) {
            QZ_LOG(2, "HttpRequest", QString::fromLatin1(error.what()));
            return ProtocolError;
        }
        return NoError;
    }
    bool exceeded = false;
    *buffer_ = GzCompress::UnCompress(*buffer_, limit, &exceeded);
    return exceeded ? SizeLimitExceeded : NoError;
}

void HttpRequestPrivate::OnRequestFinished(Network::QByteArrayPtr chunk)
{
    const int status = GetResponseHeader()->StatusCode();
    if (status == 302 && Redirect())
        return;
    // A 304 to a conditional request is an answer too: the caller's copy is still good.
    const bool ok = (status >= 200 && status <= 299) || (status == 304 && !etag_.isEmpty());
    if (chunk && ok)
        Store(*chunk);
    const NetworkError decoded = Decode();
    if (decoded != NoError) {
        OnError(decoded);
        return;
    }
    emit requestFinished(boost::make_shared<HttpResult>(GetRequestHandle(), buffer_, responseHeader_,
                                                        ok ? NoError : UnknownError, elapsed_, 0));
    emit SignalFinished(this);
}

void HttpRequestPrivate::OnError(Network::NetworkError error)
{
    emit requestFinished(
        boost::make_shared<HttpResult>(GetRequestHandle(), buffer_, GetResponseHeader(), error, elapsed_, -1));
    emit SignalError(error, this);
}

} // namespace Network
