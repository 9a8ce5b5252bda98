#pragma once

#include <cstdint>

namespace Carto {

// The map view's position: the centre in map units, the scale and the map's turn in radians
// (the map is turned by the negative of a heading). All zero: the view has no position yet.
struct MapPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    double scale = 0;
    float angle = 0;

    bool IsZero() const { return x == 0 && y == 0 && z == 0 && scale == 0 && angle == 0; }
};

} // namespace Carto
