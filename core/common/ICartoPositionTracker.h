#pragma once

#include "core/common/MapPosition.h"

namespace Cartography {

// Told by the map widget about view changes; `position` is the map's current position.
// GUI thread.
class ICartoPositionTracker
{
public:
    // The user moved the map (drag or keys).
    virtual void OnMapMovedByUser(const Carto::MapPosition& position) = 0;
    // The view changed.
    virtual void OnMapViewChanged(int change) = 0;
    // The scale changed: by the user's zoom (true) or by another view change (false).
    virtual void OnMapScaleChanged(const Carto::MapPosition& position, bool byUser) = 0;

protected:
    ~ICartoPositionTracker() = default;
};

} // namespace Cartography
