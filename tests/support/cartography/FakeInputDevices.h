#pragma once

#include "location/device/IInputDevices.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

namespace CartographyTest {

// The input-device service of a phone with or without a touch screen.
class FakeInputDevices : public System::QZComponentBase, public Core::IInputDevices
{
public:
    explicit FakeInputDevices(bool touch) : QZComponentBase("FakeInputDevices"), touch(touch) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IInputDevices>(this);
    }
    void SetForceNoPointingDevice(bool) override {}
    void SetKeyNavigation(bool) override {}
    bool IsNoPointingDevice() override { return !touch; }
    bool HasTouchScreen() override { return touch; }
    bool HasKeyboard() override { return true; }
    bool IsSystemKeyboardSupported() override { return false; }
    bool UseSystemKeyboard() override { return false; }
    void SetUseSystemKeyboard(bool) override {}
    void RequestSipOpening() override {}
    void ClearSipOpeningRequest() override {}
    void SetDisableSipOpening(bool) override {}

    bool touch;
};

} // namespace CartographyTest
