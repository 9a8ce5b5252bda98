#pragma once

#include <boost/optional.hpp>

namespace Mobility {

// One compass reading: the azimuth in degrees as the compass reports it, and whether it may be
// used (non-zero) or the compass needs calibration (zero).
struct UserAzimuthData
{
    float azimuth = 0;
    int calibrated = 0;
};

// A consumer of compass readings; called on the GUI thread.
class IUserAzimuthListener
{
public:
    virtual ~IUserAzimuthListener() = default;
    virtual void OnUserAzimuthChanged(const UserAzimuthData& data) = 0;
};

// The compass service. The compass runs while at least one listener is registered. GUI thread.
class IOrientation
{
public:
    virtual ~IOrientation() = default;
    virtual bool IsCompassAvailable() = 0;
    // Null or already registered listeners are ignored.
    virtual void AddAzimuthListener(IUserAzimuthListener* listener) = 0;
    virtual void RemoveAzimuthListener(IUserAzimuthListener* listener) = 0;
    // The last reading handed to the listeners; empty before the first.
    virtual boost::optional<UserAzimuthData> GetLastAzimuth() = 0;
};

} // namespace Mobility
