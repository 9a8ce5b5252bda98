#pragma once

#include "engine/scene/ICoordSystem.h"

namespace Carto {

class IMapCoordinates;

// The viewport's space unit: metres per scene unit from the map coordinates helper (1.0 in
// fixed point, times 1000, converted, times 0.001); the inverse is the float maximum for a zero
// factor.
tmmath::SpaceUnit viewport_space_unit(const IMapCoordinates& coordinates);

// The viewport's coordinate system over a space unit it does not own.
class CoordSystem : public tme::tmrender::ICoordSystem
{
public:
    explicit CoordSystem(const tmmath::SpaceUnit* unit) : unit_(unit) {}
    const tmmath::SpaceUnit& getUnit() const override { return *unit_; }
    // Not offered by the map view: always throws std::runtime_error "Not implemented".
    [[noreturn]] void transform_to_scene() const;

private:
    const tmmath::SpaceUnit* unit_;
};

} // namespace Carto
