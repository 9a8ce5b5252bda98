#include "network/http/KXHttp.h"

#include "core/resources/HttpRequest.h"
#include "core/resources/IBinaryData.h"
#include "network/http/IHttpClient.h"
#include "network/http/IHttpRequestPrivate.h"
#include "network/http/KXHttpResource.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QThread>

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

namespace Network {

const std::string KXHttp::ComponentName = "KXHttp";

namespace {

QString Latin1(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size()));
}

// Starts `httpRequest` by the request's method; a POST without a body and unknown methods send nothing.
void Start(const IHttpRequestPrivatePtr& httpRequest, const Resources::HttpRequest& request)
{
    const boost::shared_ptr<IHttpClient> client = Resolve<IHttpClient>();
    if (!client)
        return;
    switch (request.GetMethod()) {
    case Resources::HttpRequest::Get:
        client->Get(httpRequest);
        break;
    case Resources::HttpRequest::Head:
        client->Head(httpRequest);
        break;
    case Resources::HttpRequest::Post:
        if (const boost::shared_ptr<Resources::IBinaryData> body = request.GetBody())
            client->Post(httpRequest, boost::make_shared<QByteArray>(body->ConstData(), static_cast<int>(body->Size())));
        break;
    default:
        break;
    }
}

// Creates the request of `request` for the resource (when it still lives) and starts it.
void StartFor(const boost::weak_ptr<KXHttpResource>& target, const Resources::HttpRequest& request)
{
    HttpRequestInfo info;
    info.url = QUrl(Latin1(request.GetUrl().full));
    const boost::shared_ptr<IHttpClient> client = Resolve<IHttpClient>();
    const IHttpRequestPrivatePtr httpRequest = client ? client->CreateRequest(info, {}) : IHttpRequestPrivatePtr();
    if (!httpRequest)
        return;
    if (const boost::shared_ptr<KXHttpResource> resource = target.lock())
        QObject::connect(httpRequest->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)), resource.get(),
                         SLOT(OnRequestFinished(Network::HttpResultPtr)));
    if (const boost::shared_ptr<Resources::HttpHeaders> headers = request.GetHeaders())
        for (const auto& header : *headers)
            httpRequest->SetHeader(Latin1(header.first), Latin1(header.second));
    Start(httpRequest, request);
}

} // namespace

KXHttp::KXHttp()
    : System::QZComponentBase(ComponentName)
{
    RegisterHttpMetaTypes();
}

void KXHttp::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<Resources::IHttp>(this);
}

boost::shared_ptr<Resources::IHttpResource> KXHttp::Request(const boost::shared_ptr<Resources::HttpRequest>& request)
{
    if (!request)
        return boost::shared_ptr<Resources::IHttpResource>();
    auto resource = boost::make_shared<KXHttpResource>(request->GetUrl());
    resource->moveToThread(thread());
    // The HTTP client lives on this component's thread: the request is made and started there.
    const boost::weak_ptr<KXHttpResource> target = resource;
    const auto start = [target, request] { StartFor(target, *request); };
    if (QThread::currentThread() == thread())
        start();
    else
        QMetaObject::invokeMethod(this, start, Qt::QueuedConnection);
    return resource;
}

} // namespace Network
