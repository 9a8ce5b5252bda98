#pragma once

#include "core/common/Location.h"
#include "location/position/IOrientation.h"

namespace Location {

// Chooses the azimuth shown with a fix: the direction of travel while moving, the compass while
// standing still with a fix accurate to 250 m, and right after a movement the movement's
// direction until the phone turns by more than 135 degrees. Also keeps the owner's compass
// subscription. A base of a class that is also a Mobility::IUserAzimuthListener (the owner
// registers itself with the compass). GUI thread.
class EffectiveAzimuth
{
public:
    // Subscribes the owner to the compass and reads the "MinSpeed" setting.
    void Start();
    void Stop();
    // The fix with its effective azimuth; also kept as the last location.
    qzLocation::Data::Location Apply(const qzLocation::Data::Location& location);
    // Listens to the compass while the location is valid and accurate to 250 m.
    void UpdateCompassSubscription(const qzLocation::Data::Location& location);
    // A compass reading, forwarded by the owner.
    void OnUserAzimuthChanged(const Mobility::UserAzimuthData& data);

    // Called when a compass reading changes the azimuth to show.
    virtual void OnEffectiveAzimuthChanged() = 0;

    bool IsHolding() const { return holding_; }
    float MinSpeed() const { return minSpeed_; }

protected:
    EffectiveAzimuth() = default;
    ~EffectiveAzimuth() = default;

private:
    Mobility::IUserAzimuthListener* Owner();
    void ForgetCompass();

    qzLocation::Data::Location lastLocation_;
    float minSpeed_ = 2.0f;
    bool compassValid_ = false;
    float compassAzimuth_ = 0;
    bool holding_ = false;
    float heldAzimuth_ = 0;
};

} // namespace Location
