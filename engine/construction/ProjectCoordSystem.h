#pragma once

#include "engine/scene/ICoordSystem.h"

namespace tme {
namespace tmrender {

// The coordinate system of a project: the space unit it was made with.
class ProjectCoordSystem : public ICoordSystem
{
public:
    explicit ProjectCoordSystem(const tmmath::SpaceUnit& unit) : unit_(unit) {}
    const tmmath::SpaceUnit& getUnit() const override { return unit_; }

private:
    tmmath::SpaceUnit unit_;
};

} // namespace tmrender
} // namespace tme
