#include "location/track/HttpJamUploader.h"

#include "network/http/IHttpClient.h"
#include "network/http/IHttpRequestPrivate.h"
#include "network/http/IHttpResult.h"
#include "system/registry/Resolve.h"

#include <QObject>

#include <boost/make_shared.hpp>
#include <zlib.h>

#include <type_traits>

namespace Location {

namespace {

// What the HTTP client offers: the client's permission and the request's own body compression
// and content type, where it has them.
template <class T, class = void>
struct HasPermission : std::false_type
{
};
template <class T>
struct HasPermission<T, std::void_t<decltype(std::declval<T&>().IsConnectionAllowed())>> : std::true_type
{
};
template <class T, class = void>
struct HasGzipBody : std::false_type
{
};
template <class T>
struct HasGzipBody<T, std::void_t<decltype(std::declval<T&>().SetGzipBody(true))>> : std::true_type
{
};
template <class T, class = void>
struct HasContentType : std::false_type
{
};
template <class T>
struct HasContentType<T, std::void_t<decltype(std::declval<T&>().SetContentType(QString()))>> : std::true_type
{
};

template <class Client>
bool Allowed(Client& client)
{
    if constexpr (HasPermission<Client>::value)
        return client.IsConnectionAllowed();
    else
        return false;
}

// Sets the content type and the compressed body on the request; answers the bytes to send.
template <class Request>
QByteArray PrepareBody(Request& request, const QByteArray& text)
{
    const QString type = QStringLiteral("application/json");
    if constexpr (HasContentType<Request>::value)
        request.SetContentType(type);
    else
        request.SetHeader(QStringLiteral("Content-Type"), type);
    if constexpr (HasGzipBody<Request>::value) {
        request.SetGzipBody(true);
        return text;
    } else {
        request.SetHeader(QStringLiteral("Content-Encoding"), QStringLiteral("gzip"));
        return HttpJamUploader::Gzip(text);
    }
}

} // namespace

QByteArray HttpJamUploader::Gzip(const QByteArray& text)
{
    z_stream stream{};
    if (deflateInit2(&stream, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return QByteArray();
    QByteArray out(static_cast<int>(deflateBound(&stream, static_cast<uLong>(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const auto written = static_cast<int>(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return QByteArray();
    out.truncate(written);
    return out;
}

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
    return client && Allowed(*client);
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
    const auto body = boost::make_shared<QByteArray>(PrepareBody(*request, text));
    if (body->isEmpty())
        return false;
    QObject::connect(request->AsQObject(), SIGNAL(requestFinished(Network::HttpResultPtr)),
                     new JamResultRelay(std::move(done), request->AsQObject()), SLOT(OnFinished(Network::HttpResultPtr)));
    client->Post(request, body);
    return true;
}

} // namespace Location
