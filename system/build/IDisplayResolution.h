#pragma once

namespace System {

// The screen density component (component name "monitor"). Safe from any thread.
class IDisplayResolution
{
public:
    virtual ~IDisplayResolution() = default;
    // Dots per inch: the forced value when one is set, else the measured one.
    virtual float GetDisplayResolution() = 0;
};

} // namespace System
