#pragma once

#include <QString>

namespace Mobility {

// What the phone tells about itself; implemented by the device manager component and found
// through the component registry. Calls are cheap and safe from any thread.
class IPhoneModelProvider
{
public:
    virtual ~IPhoneModelProvider() = default;

    // The device's unique id as the platform gives it (ASCII, cut at the first zero byte);
    // empty when the platform gives none.
    virtual QString UniqueDeviceId() const = 0;
    // Whether the platform offers a unique device id at all.
    virtual bool HasUniqueDeviceId() const = 0;
};

} // namespace Mobility
