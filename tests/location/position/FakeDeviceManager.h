#pragma once

#include "core/common/IDeviceManager.h"
#include "tests/location/device/NullDeviceManager.h"
#include "system/registry/ComponentRegistry.h"

namespace TestSupport {

// A device manager whose screen and activity signals the test emits.
class FakeDeviceManager : public System::QZComponentBase, public NullDeviceManager
{
    Q_OBJECT
public:
    FakeDeviceManager() : System::QZComponentBase("DeviceManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IDeviceManager>(this);
    }
    void SetApplicationActive(bool active) override { emit SignalActivate(active); }

signals:
    void SignalActivate(bool active);
    void SignalScreenStatus(bool on);
};

} // namespace TestSupport
