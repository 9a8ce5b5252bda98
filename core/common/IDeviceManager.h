#pragma once

#include <boost/logic/tribool.hpp>

class QString;

namespace Mobility {

// The device manager's control surface used by the application shell. GUI thread only.
class IDeviceManager
{
public:
    virtual ~IDeviceManager() = default;
    // Records whether the application window is active; a change emits SignalActivate(bool)
    // and stops (active) or starts (inactive) the manager's timer.
    virtual void SetApplicationActive(bool active) = 0;
    // Marks the application as quitting: no low-memory handling from then on.
    virtual void PrepareForQuit() = 0;
    // Told the path of a city data file after it was removed, or of a package after it was
    // installed.
    virtual void NotifyFileChanged(const QString& path) = 0;
    // Whether the platform's network configuration reports the device online; asked anew
    // on every call. Undetermined where the platform cannot tell.
    virtual boost::logic::tribool IsOnline() { return boost::logic::indeterminate; }
};

} // namespace Mobility
