#pragma once

#include "engine/scene/ICoordSystem.h"

namespace tme {
namespace tmrender {

// The coordinate system of a project: the space unit it was made with.
class ProjectCoordSystem : public ICoordSystem
{
public:
    explicit ProjectCoordSystem(std::int32_t spaceUnit) : spaceUnit_(spaceUnit) {}
    std::int32_t spaceUnit() const override { return spaceUnit_; }

private:
    std::int32_t spaceUnit_;
};

} // namespace tmrender
} // namespace tme
