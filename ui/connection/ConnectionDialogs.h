#pragma once

#include "network/http/IConnectionDialogs.h"
#include "system/registry/QZComponentBase.h"

namespace Network {

// The component "ConnectionDialogs": shows the HTTP client's connection dialogs through the
// first screen manager. GUI thread only.
class ConnectionDialogs : public System::QZComponentBase, public IConnectionDialogs
{
    Q_OBJECT
    Q_INTERFACES(Network::IConnectionDialogs)

public:
    ConnectionDialogs();

    void Initialize() override {}
    void Register() override;

    bool CanAsk() override;
    QObject* OpenConnectionRequest(const System::UIString& reason) override;
    QObject* OpenForcedConnect() override;
};

} // namespace Network
