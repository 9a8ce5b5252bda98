#pragma once

#include "core/resources/IHttp.h"
#include "system/registry/QZComponentBase.h"

#include <string>

namespace Network {

// The resource layer's HTTP service over the HTTP client. Keeps no state and no reference to
// the resources it makes: each `Request` starts one HTTP request whose answer reaches the
// returned resource on this component's thread. With no HTTP client registered, or a POST
// without a body, or an unknown method, nothing is sent and the resource stays loading.
class KXHttp : public System::QZComponentBase, public Resources::IHttp
{
    Q_OBJECT
    Q_INTERFACES(Resources::IHttp)

public:
    static const std::string ComponentName;   // "KXHttp"

    KXHttp();

    void Initialize() override {}
    void Register() override;

    // Any thread.
    boost::shared_ptr<Resources::IHttpResource> Request(
        const boost::shared_ptr<Resources::HttpRequest>& request) override;
};

} // namespace Network
