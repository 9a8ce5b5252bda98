#pragma once

#include "engine/scene/ViewGeometry.h"

namespace tme {
namespace tmrender {

// The coordinate system of a map or a project: the unit its scene coordinates count in (factor:
// metres per scene unit).
class ICoordSystem
{
public:
    virtual ~ICoordSystem() = default;
    virtual const tmmath::SpaceUnit& getUnit() const = 0;
};

} // namespace tmrender
} // namespace tme
