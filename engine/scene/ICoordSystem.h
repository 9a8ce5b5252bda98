#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// The coordinate system of a map or a project: the space unit its coordinates count in.
class ICoordSystem
{
public:
    virtual ~ICoordSystem() = default;
    virtual std::int32_t spaceUnit() const = 0;
};

} // namespace tmrender
} // namespace tme
