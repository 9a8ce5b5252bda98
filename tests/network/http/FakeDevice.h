#pragma once

#include "core/common/IDeviceManager.h"
#include "tests/location/device/NullDeviceManager.h"
#include "system/registry/ComponentRegistry.h"

#include <QObject>

namespace TestSupport {

// A device manager whose online state the test sets.
class FakeDevice : public System::QZComponentBase, public TestSupport::NullDeviceManager
{
    Q_OBJECT
public:
    FakeDevice() : QZComponentBase("FakeDevice") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void SetApplicationActive(bool active) override { emit SignalActivate(active); }
    int GetNetworkState() override { return online ? NetworkStateOnline : NetworkStateOffline; }

    bool online = true;

signals:
    void SignalActivate(bool active);
};

} // namespace TestSupport
