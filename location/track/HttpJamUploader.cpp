#include "location/track/HttpJamUploader.h"

#include "network/http/IHttpClient.h"
#include "network/http/IHttpRequestPrivate.h"
#include "network/http/IHttpResult.h"
#include "system/registry/Resolve.h"

#include <QObject>

#include <boost/make_shared.hpp>

namespace Location {

void JamResultRelay::OnFinished(Network::HttpResultPtr result)
{
    const int code = result ? result->GetStatusCode() : 0;
    const int error = result ? static_cast<int>(result->GetError()) : static_cast<int>(Network::UnknownError);
    if (done_)
        done_(error == Network::NoError && code >= 200 && code < 300, code, error);
    done_ = nullptr;
}

bool HttpJamUploader::IsAvailable()
{
    return static_cast<bool>(Resolve<Network::IHttpClient>());
}

bool HttpJamUploader::IsConnectionAllowed()
{
    const auto client = Resolve<Network::IHttpClient>();
    return client && client->IsConnectionAllowed();
}

bool HttpJamUploader::Post(const QUrl& url, const System::UIString& reason, const QByteArray& text, Done done)
{
    const auto client = Resolve<Network::IHttpClient>();
    if (!client)
        return false;
    Network::HttpRequestInfo info;
    info.url = url;
    info.reason = reason;
    const Network::IHttpRequestPrivatePtr request = client->CreateRequest(info, {});
    if (!request || !request->AsQObject())
        return false;
    request->SetContentType(QStringLiteral("application/json"));
    request->SetGzipBody(true);   // the client sends it with "Content-Encoding: gzip"
    const auto body = boost::make_shared<QByteArray>(text);
    QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)),
                     new JamResultRelay(std::move(done), request->AsQObject()), SLOT(OnFinished(Network::HttpResultPtr)));
    client->Post(request, body);
    return true;
}

} // namespace Location
