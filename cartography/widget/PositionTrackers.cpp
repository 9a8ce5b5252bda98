// Compiled on its own: the trackers' interface carries the application's map position, which the
// view engine's headers define apart.
#include "cartography/widget/PositionTrackers.h"

#include "core/common/ICartoPositionTracker.h"
#include "system/registry/Resolve.h"

namespace Cartography {

namespace {

Carto::MapPosition ToTracked(const TrackedPosition& p)
{
    Carto::MapPosition position;
    position.x = p.x;
    position.y = p.y;
    position.z = p.z;
    position.scale = p.scale;
    position.angle = p.angle;
    return position;
}

} // namespace

void NotifyTrackersMoved(const TrackedPosition& position)
{
    for (const auto& tracker : ResolveList<ICartoPositionTracker>())
        tracker->OnMapMovedByUser(ToTracked(position));
}

void NotifyTrackersUpdated(const TrackedPosition&)
{
    for (const auto& tracker : ResolveList<ICartoPositionTracker>())
        tracker->OnMapViewChanged(0);
}

void NotifyTrackersViewChanged(const TrackedPosition& position, bool byUser)
{
    for (const auto& tracker : ResolveList<ICartoPositionTracker>())
        tracker->OnMapScaleChanged(ToTracked(position), byUser);
}

} // namespace Cartography
