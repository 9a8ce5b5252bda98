#include "network/http/HttpClient.h"

#include "network/http/HttpRequestPrivate.h"
#include "network/http/HttpResponseHeader.h"
#include "system/registry/ComponentRegistry.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QThread>

#include <boost/make_shared.hpp>

#include <vector>

namespace Network {

const std::string HttpClient::ComponentName = "HttpClient";

void RegisterHttpMetaTypes()
{
    qRegisterMetaType<Network::HttpResultPtr>("Network::HttpResultPtr");
    qRegisterMetaType<Network::QByteArrayPtr>("Network::QByteArrayPtr");
    qRegisterMetaType<Network::HttpResponseHeaderPtr>("Network::HttpResponseHeaderPtr");
    qRegisterMetaType<Network::NetworkError>("Network::NetworkError");
}

NetworkError ToNetworkError(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return NoError;
    if (error == QNetworkReply::OperationCanceledError)
        return OperationCanceled;
    if (error >= QNetworkReply::ConnectionRefusedError && error < QNetworkReply::ProxyConnectionRefusedError)
        return ConnectionError;
    if (error >= QNetworkReply::ProxyConnectionRefusedError && error < QNetworkReply::ContentAccessDenied)
        return ProxyError;
    if (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        return ContentError;
    if (error >= QNetworkReply::ProtocolUnknownError && error < QNetworkReply::UnknownNetworkError)
        return ProtocolError;
    return UnknownError;
}

HttpClient::HttpClient()
    : System::QZComponentBase(ComponentName)
{
    RegisterHttpMetaTypes();
}

HttpClient::~HttpClient()
{
    active_.clear();
}

void HttpClient::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IHttpClient>(this);
}

void HttpClient::Deinitialize()
{
    std::vector<QNetworkReply*> running;
    for (const auto& entry : active_)
        running.push_back(entry.first);
    for (QNetworkReply* reply : running)
        reply->abort();   // finishes the reply, which reports OperationCanceled
    active_.clear();
    manager_.reset();
    System::QZComponentBase::Deinitialize();
}

IHttpRequestPrivatePtr HttpClient::CreateRequest(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>&)
{
    return boost::make_shared<HttpRequestPrivate>(info);
}

void HttpClient::Post(const IHttpRequestPrivatePtr& request, const QByteArrayPtr& body)
{
    Submit(request, HttpPost, body ? body : boost::make_shared<QByteArray>());
}

void HttpClient::Get(const IHttpRequestPrivatePtr& request)
{
    Submit(request, HttpGet, QByteArrayPtr());
}

void HttpClient::Head(const IHttpRequestPrivatePtr& request)
{
    Submit(request, HttpHead, QByteArrayPtr());
}

void HttpClient::Submit(const IHttpRequestPrivatePtr& request, HttpMethod method, const QByteArrayPtr& body)
{
    const auto own = boost::dynamic_pointer_cast<HttpRequestPrivate>(request);
    if (!own)
        return;   // not made by CreateRequest of this client
    own->SetMethod(method);
    own->SetBodyData(body);
    if (own->thread() == QThread::currentThread())
        own->moveToThread(thread());
    QMetaObject::invokeMethod(this, [this, own] { Start(own); }, Qt::QueuedConnection);
}

void HttpClient::Start(const boost::shared_ptr<HttpRequestPrivate>& request)
{
    if (request->IsAborted()) {
        request->OnError(OperationCanceled);
        return;
    }
    if (!manager_)
        manager_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest network(request->GetInfo().url);
    const QMap<QString, QString>& headers = request->GetHeaders();
    for (auto it = headers.begin(); it != headers.end(); ++it)
        network.setRawHeader(it.key().toLatin1(), it.value().toLatin1());

    QNetworkReply* reply = nullptr;
    switch (request->GetMethod()) {
    case HttpGet: reply = manager_->get(network); break;
    case HttpHead: reply = manager_->head(network); break;
    case HttpPost: reply = manager_->post(network, *request->GetBodyData()); break;
    }
    if (reply == nullptr)
        return;
    active_[reply] = request;
    connect(request.get(), &HttpRequestPrivate::abort, reply, &QNetworkReply::abort, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnReplyFinished(reply); });
}

void HttpClient::OnReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const auto found = active_.find(reply);
    if (found == active_.end())
        return;
    const boost::shared_ptr<HttpRequestPrivate> request = found->second;
    active_.erase(found);

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() == QNetworkReply::OperationCanceledError || !status.isValid()) {
        const NetworkError error = ToNetworkError(reply->error());
        request->OnError(error == NoError ? UnknownError : error);   // no HTTP answer at all
        return;
    }
    auto header = boost::make_shared<HttpResponseHeader>();
    header->SetStatusLine(status.toInt(), reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs())
        header->AddValue(QString::fromLatin1(pair.first), QString::fromLatin1(pair.second));
    request->OnMetaDataChanged(header);
    request->OnRequestFinished(boost::make_shared<QByteArray>(reply->readAll()));
}

} // namespace Network
