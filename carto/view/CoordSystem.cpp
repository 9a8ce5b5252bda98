#include "carto/view/CoordSystem.h"

#include "carto/geometry/FixedPoint.h"
#include "carto/view/MapCoordinates.h"

#include <limits>
#include <stdexcept>

namespace Carto {

float MapCoordinates::to_meters(std::int32_t length) const
{
    return tmmath::from_fixedpoint(length) * g_mm_per_scene_unit / 1000.0f;
}

std::int32_t MapCoordinates::from_meters(float meters) const
{
    const std::int32_t length = tmmath::to_fixedpoint(meters * 1000.0f / g_mm_per_scene_unit);
    // The conversion marks the lengths it cannot hold with the opposite sign's extreme.
    if (length == std::numeric_limits<std::int32_t>::min() && meters > 0.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (length == std::numeric_limits<std::int32_t>::max() && meters < 0.0f)
        return std::numeric_limits<std::int32_t>::min();
    return length;
}

tmmath::SpaceUnit viewport_space_unit(const IMapCoordinates& coordinates)
{
    const float metres = coordinates.to_meters(65536000);
    tmmath::SpaceUnit unit;
    unit.setFactor(metres * 0.001f);
    return unit;
}

void CoordSystem::transform_to_scene() const
{
    throw std::runtime_error("Not implemented");
}

} // namespace Carto
