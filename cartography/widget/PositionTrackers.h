#pragma once

#include <cstdint>

namespace Cartography {

// The map's position as the components that follow the map receive it.
struct TrackedPosition
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    float scale;
    float angle;
};

// Every registered position tracker, in registry order, looked up at each call; none: nothing.
// GUI thread.
// The user moved the map.
void NotifyTrackersMoved(const TrackedPosition& position);
// Any change of the position.
void NotifyTrackersUpdated(const TrackedPosition& position);
// The view changed, by the user's zoom when `byUser`.
void NotifyTrackersViewChanged(const TrackedPosition& position, bool byUser);

} // namespace Cartography
