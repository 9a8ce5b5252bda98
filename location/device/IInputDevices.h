#pragma once

namespace Core {

// The input-device service: touch screen, hardware keyboard, key navigation, the platform's
// keyboard and the software input panel. Never deleted through this interface. GUI thread only.
class IInputDevices
{
public:
    // Process-wide: treat the phone as having no pointing device.
    virtual void SetForceNoPointingDevice(bool force) = 0;
    // The user is navigating with keys (true) or by touch (false).
    virtual void SetKeyNavigation(bool on) = 0;
    // Key navigation, no touch screen, or forced.
    virtual bool IsNoPointingDevice() = 0;
    virtual bool HasTouchScreen() = 0;
    virtual bool HasKeyboard() = 0;
    virtual bool IsSystemKeyboardSupported() = 0;
    virtual bool UseSystemKeyboard() = 0;
    // Stores the user's preference; an unchanged value writes nothing.
    virtual void SetUseSystemKeyboard(bool use) = 0;
    // Asks for the software input panel; ignored while opening is disabled.
    virtual void RequestSipOpening() = 0;
    virtual void ClearSipOpeningRequest() = 0;
    // Process-wide: true suppresses opening the software input panel from then on and drops a
    // pending request.
    virtual void SetDisableSipOpening(bool disable) = 0;

protected:
    ~IInputDevices() = default;
};

} // namespace Core
