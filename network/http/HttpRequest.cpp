#include "network/http/HttpRequest.h"

#include "network/http/IHttpClient.h"
#include "system/registry/Resolve.h"

namespace Network {

HttpRequest::HttpRequest(const HttpRequestInfo& info, const boost::shared_ptr<QIODevice>& output)
{
    if (const boost::shared_ptr<IHttpClient> client = Resolve<IHttpClient>())
        impl = client->CreateRequest(info, output);
}

} // namespace Network
