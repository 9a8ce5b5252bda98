#include "location/position/EffectiveAzimuth.h"

#include "location/position/LocationSettings.h"
#include "location/position/Magic.h"
#include "system/registry/Resolve.h"

#include <cmath>
#include <cstdlib>

namespace Location {

using Fix = qzLocation::Data::Location;

namespace {

bool AccurateForCompass(const Fix& location)
{
    return location.accuracy().present && location.accuracy().value <= Magic::instance().compassMaxAccuracy;
}

bool IsMoving(const Fix& location, float minSpeed)
{
    return location.speed().present && location.speed().value >= minSpeed;
}

// The turn in whole degrees between two azimuths, the short way round (0 to 180).
int Turn(float from, float to)
{
    const int h = static_cast<int>(from);
    const int c = static_cast<int>(to);
    const int d = ((h % 360) + 360 - (c % 360)) % 360;
    return d <= 180 ? d : 360 - d;
}

} // namespace

Mobility::IUserAzimuthListener* EffectiveAzimuth::Owner()
{
    return dynamic_cast<Mobility::IUserAzimuthListener*>(this);
}

void EffectiveAzimuth::ForgetCompass()
{
    compassValid_ = false;
    holding_ = false;
}

void EffectiveAzimuth::Start()
{
    const auto compass = Resolve<Mobility::IOrientation>();
    if (!compass)
        return;
    minSpeed_ = static_cast<float>(GetMinSpeedSetting());
    compass->AddAzimuthListener(Owner());
    ForgetCompass();
}

void EffectiveAzimuth::Stop()
{
    const auto compass = Resolve<Mobility::IOrientation>();
    if (!compass)
        return;
    compass->RemoveAzimuthListener(Owner());
    ForgetCompass();
}

Fix EffectiveAzimuth::Apply(const Fix& location)
{
    Fix result = location;
    if (result.IsValid()) {
        result.hasEffectiveAzimuth = false;
        if (IsMoving(result, minSpeed_)) {
            if (result.direction().present) {
                result.hasEffectiveAzimuth = true;
                result.effectiveAzimuth = {1, result.direction().value};
            }
        } else if (holding_) {
            result.hasEffectiveAzimuth = lastLocation_.hasEffectiveAzimuth;
            result.effectiveAzimuth = lastLocation_.effectiveAzimuth;
        } else if (compassValid_ && AccurateForCompass(result)) {
            result.hasEffectiveAzimuth = true;
            result.effectiveAzimuth = {2, compassAzimuth_};
        }
    }
    lastLocation_ = result;
    return result;
}

void EffectiveAzimuth::UpdateCompassSubscription(const Fix& location)
{
    const auto compass = Resolve<Mobility::IOrientation>();
    if (!compass)
        return;
    if (location.IsValid() && AccurateForCompass(location)) {
        compass->AddAzimuthListener(Owner());
        return;
    }
    compass->RemoveAzimuthListener(Owner());
    ForgetCompass();
}

void EffectiveAzimuth::OnUserAzimuthChanged(const Mobility::UserAzimuthData& data)
{
    if (data.calibrated == 0 || !std::isfinite(data.azimuth)) {
        compassValid_ = false;
    } else {
        compassAzimuth_ = data.azimuth;
        compassValid_ = true;
    }
    if (!lastLocation_.IsValid()) {
        holding_ = false;
        return;
    }
    if (IsMoving(lastLocation_, minSpeed_)) {
        heldAzimuth_ = compassAzimuth_;
        holding_ = true;
        return;
    }
    if (!compassValid_) {
        if (!holding_)
            OnEffectiveAzimuthChanged();
        return;
    }
    if (!holding_) {
        OnEffectiveAzimuthChanged();
        return;
    }
    if (Turn(heldAzimuth_, compassAzimuth_) > Magic::instance().compassReleaseAngle) {
        holding_ = false;
        OnEffectiveAzimuthChanged();
    }
}

} // namespace Location
