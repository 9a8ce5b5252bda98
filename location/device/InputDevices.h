#pragma once

#include "location/device/IInputDevices.h"
#include "system/registry/QZComponentBase.h"

namespace Mobility {

// The input-device component ("InputDevices"). Reads the settings group "InputDevices" once,
// at construction, where it also looks up the device manager. GUI thread only.
class InputDevices : public System::QZComponentBase, public Core::IInputDevices
{
    Q_OBJECT
public:
    InputDevices();

    void Initialize() override {}
    void Register() override;

    void SetForceNoPointingDevice(bool force) override { force_no_pointing_device_ = force; }
    void SetKeyNavigation(bool on) override { keyNavigation_ = on; }
    bool IsNoPointingDevice() override;
    bool HasTouchScreen() override;
    bool HasKeyboard() override { return keyboard_; }
    bool IsSystemKeyboardSupported() override { return false; }
    bool UseSystemKeyboard() override { return useSystemKeyboard_; }
    void SetUseSystemKeyboard(bool use) override;
    void RequestSipOpening() override;
    void ClearSipOpeningRequest() override { sipOpeningRequested_ = false; }
    void SetDisableSipOpening(bool disable) override;

    bool IsSipOpeningRequested() const { return sipOpeningRequested_; }

    // Process-wide flags, written on the GUI thread only.
    static bool force_no_pointing_device_;
    static bool disable_sip_opening_;

private:
    bool touchScreen_ = true;
    bool keyboard_ = true;
    bool keyNavigation_ = false;
    bool useSystemKeyboard_ = false;
    bool sipOpeningRequested_ = false;
};

} // namespace Mobility
