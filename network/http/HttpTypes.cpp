#include "network/http/HttpTypes.h"

#include "network/http/HttpRequest.h"
#include "network/http/HttpRequestPrivate.h"

#include <QNetworkReply>

namespace Network {

void RegisterHttpMetaTypes()
{
    qRegisterMetaType<Network::HttpResultPtr>("Network::HttpResultPtr");
    qRegisterMetaType<Network::QByteArrayPtr>("Network::QByteArrayPtr");
    qRegisterMetaType<Network::HttpResponseHeaderPtr>("Network::HttpResponseHeaderPtr");
    qRegisterMetaType<Network::NetworkError>("Network::NetworkError");
    qRegisterMetaType<Network::HttpRequestPtr>("Network::HttpRequestPtr");
    qRegisterMetaType<Network::HttpRequestPrivatePtr>("Network::HttpRequestPrivatePtr");
    qRegisterMetaType<Network::HttpRequestPrivate*>("Network::HttpRequestPrivate*");
    qRegisterMetaType<QNetworkReply::NetworkError>("QNetworkReply::NetworkError");
}

} // namespace Network
