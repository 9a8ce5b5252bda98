#pragma once

#include "network/http/HttpClient.h"

#include <vector>

namespace TestSupport {

// An HTTP client whose permission is configurable and held in memory, as on a device where the
// user chooses it; every permission passed to SetConnectionPermission is recorded.
class ConfigurableClient : public Network::HttpClient
{
public:
    bool IsConnectionPermissionConfigurable() override { return true; }
    Network::ConnectionPermission GetConnectionPermission() override { return permission; }
    void SetConnectionPermission(Network::ConnectionPermission value, bool onlyRaise) override
    {
        set.push_back(value);
        permission = value;
        HttpClient::SetConnectionPermission(value, onlyRaise);
    }

    Network::ConnectionPermission permission = Network::Ask;
    std::vector<Network::ConnectionPermission> set;
};

} // namespace TestSupport
