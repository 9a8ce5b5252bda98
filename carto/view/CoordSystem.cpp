#include "carto/view/CoordSystem.h"

#include "carto/geometry/FixedPoint.h"
#include "carto/view/MapCoordinates.h"

#include <stdexcept>

namespace Carto {

float MapCoordinates::fixedpoint_length_to_float(std::int32_t length) const
{
    return tmmath::from_fixedpoint(length) * g_mm_per_scene_unit / 1000.0f;
}

tmmath::SpaceUnit viewport_space_unit(const IMapCoordinates& coordinates)
{
    const float metres = coordinates.fixedpoint_length_to_float(65536000);
    tmmath::SpaceUnit unit;
    unit.setFactor(metres * 0.001f);
    return unit;
}

void CoordSystem::transform_to_scene() const
{
    throw std::runtime_error("Not implemented");
}

} // namespace Carto
