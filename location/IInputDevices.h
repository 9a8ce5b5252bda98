#pragma once

namespace Core {

// The input-device service. GUI thread only.
class IInputDevices
{
public:
    virtual ~IInputDevices() = default;
    // Sets the process-wide flag that suppresses opening the software input panel; true also
    // drops a pending open request, and later requests are ignored.
    virtual void SetSipOpeningDisabled(bool disabled) = 0;
};

} // namespace Core
