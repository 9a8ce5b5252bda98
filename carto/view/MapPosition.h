#pragma once

#include <cstdint>

namespace Carto {

// The camera position: the point looked at (map units, z its height), the scale (map length per
// length of physical screen; larger shows more) and the rotation about the vertical (radians).
struct MapPosition
{
    std::int32_t x;
    std::int32_t y;
    std::int32_t z;
    float scale;
    float angle;

    bool operator==(const MapPosition& o) const
    {
        return x == o.x && y == o.y && z == o.z && scale == o.scale && angle == o.angle;
    }
    bool operator!=(const MapPosition& o) const { return !(*this == o); }
};

} // namespace Carto
