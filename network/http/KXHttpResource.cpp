#include "network/http/KXHttpResource.h"

#include "network/http/IHttpResult.h"
#include "network/http/KXBinaryData.h"

#include <boost/make_shared.hpp>

namespace Network {

namespace {

Resources::ResourceStatusPtr MakeStatus(int state, int done, std::uint32_t pending)
{
    return boost::make_shared<const Resources::ResourceStatus>(state, std::wstring(), done, 100, pending);
}

} // namespace

KXHttpResource::KXHttpResource(const Resources::ParsedUrl& url)
    : url_(url)
    , status_(MakeStatus(Resources::ResourceStatus::Loading, 0, 100))
{
}

KXHttpResource::~KXHttpResource() = default;

boost::signals2::connection KXHttpResource::ConnectHttpCode(const Resources::ResourceCallback& callback)
{
    return ConnectAndCall(httpCodeChanged_, callback, static_cast<bool>(httpCode_));
}

boost::signals2::connection KXHttpResource::ConnectResponseHeader(const Resources::ResourceCallback& callback)
{
    return ConnectAndCall(responseHeaderChanged_, callback, static_cast<bool>(responseHeader_));
}

void KXHttpResource::OnRequestFinished(Network::HttpResultPtr result)
{
    const bool ok = result && result->GetError() == NoError;
    boost::optional<std::uint32_t> code;
    if (ok) {
        code = static_cast<std::uint32_t>(result->GetStatusCode());
        if (const QByteArrayPtr body = result->GetData())
            data_ = boost::make_shared<KXBinaryData>(*body);
    }
    if (result && result->GetHeader() != responseHeader_) {
        responseHeader_ = result->GetHeader();
        if (!EmitKeepingAlive(responseHeaderChanged_))
            return;   // released by a receiver: the answer has nobody left to reach
    }
    if (code != httpCode_) {
        httpCode_ = code;
        if (!EmitKeepingAlive(httpCodeChanged_))
            return;
    }
    status_ = ok ? MakeStatus(Resources::ResourceStatus::Ready, 100, 0)
                 : MakeStatus(Resources::ResourceStatus::Failed, 0, 0);
    NotifyChanged();
}

} // namespace Network
