// Moving the city map onto a fix by the follow mode.
#include "location/position/FollowModeDriver.h"

#include "core/common/ICartoData.h"
#include "core/common/ICartoFrame.h"
#include "location/position/CurrentFix.h"
#include "location/position/Magic.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <cmath>

namespace Location {

namespace {

constexpr float kPiFloat = 3.1415927f;

// The fractions of the view at which the position sits in mode 4: centred, with the road ahead
// above it.
std::pair<float, float> LookAheadAnchor()
{
    static const float y = static_cast<float>(Magic::instance().followLookAheadSec)
        / static_cast<float>(Magic::instance().followLookAheadSec + Magic::instance().followLookBehindSec);
    return {0.5f, y};
}

System::MapPoint Offset(const System::MapPoint& p, double east, double north)
{
    System::MapPoint moved = p;
    moved.x = p.x + static_cast<std::int32_t>(100.0f * static_cast<float>(east));
    moved.y = p.y + static_cast<std::int32_t>(100.0f * static_cast<float>(north));
    return moved;
}

} // namespace

int FollowModeDriver::MoveMapToLocation(const qzLocation::Data::Location& fix, bool restoreNorth, int updateFlag)
{
    if (!IsFollowing())
        return 0;
    const auto point = MapPointOfFix(fix);
    if (!point)
        return 2;
    const System::MapPoint p = *point;
    const auto carto = Resolve<Cartography::ICartoData>();
    if (!carto)
        return 2;
    if (!carto->ContainsPoint(p))
        return 1;
    const auto frame = Resolve<Cartography::ICartoFrame>();
    if (!frame)
        return 0;
    frame->SetRotationPivot(boost::none);
    if (!frame->IsMapShown())
        return 0;
    boost::optional<float> azimuth;
    if (restoreNorth)
        azimuth = 0.0f;
    else if (IsFollowingDirection() && fix.hasEffectiveAzimuth)
        azimuth = -static_cast<float>(fix.effectiveAzimuth.azimuth) * kPiFloat / 180.0f;

    if (mode_ == FollowModeLocationAndDirection) {
        // The speed is in metres per second.
        double speed = Magic::instance().followMinSpeed;
        if (fix.speed().present && std::isfinite(fix.speed().value))
            speed = std::max(speed, fix.speed().value);
        const float angle = azimuth ? *azimuth : frame->GetMapPosition().angle;
        const double ahead = Magic::instance().followLookAheadSec * speed;
        const double behind = Magic::instance().followLookBehindSec * speed;
        const double s = std::sin(static_cast<double>(angle));
        const double c = std::cos(static_cast<double>(angle));
        const System::MapPoint a = Offset(p, -s * ahead, c * ahead);
        const System::MapPoint b = Offset(p, s * behind, -c * behind);
        frame->SetRotationPivot(p);
        frame->ShowMapPoints({a, p, b}, 2, azimuth, boost::none, updateFlag);
    } else {
        boost::optional<std::pair<float, float>> anchor;
        if (mode_ == FollowModeLocationAndDirectionNoScaling) {
            anchor = LookAheadAnchor();
            frame->SetRotationPivot(p);
        }
        frame->MoveMap(p, boost::none, azimuth, anchor, {}, updateFlag);
    }
    if (restoreNorth)
        emit SignalBeforeRestoringZeroAzimuth();
    return 0;
}

void FollowModeDriver::RestoreZeroAzimuth()
{
    const auto frame = Resolve<Cartography::ICartoFrame>();
    if (!frame)
        return;
    frame->MoveMap(boost::none, boost::none, 0.0f, boost::none, {}, 0);
    emit SignalBeforeRestoringZeroAzimuth();
}

} // namespace Location
