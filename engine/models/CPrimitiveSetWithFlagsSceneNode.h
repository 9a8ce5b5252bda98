#pragma once

#include "engine/scene/CPrimitiveSetSceneNode.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// A primitive set that also carries one list of flag values for its primitives, which morphing
// animators read (the pseudo-bold line's two ends). Its creator fills the list before the node
// is published; it does not change afterwards.
class CPrimitiveSetWithFlagsSceneNode : public CPrimitiveSetSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x4900113;

    std::uint32_t typeCode() const override { return type_code; }
    std::vector<std::uint32_t> getPrimitiveFlags() const override { return flags; }

    std::vector<std::uint32_t> flags;
};

} // namespace tmrender
} // namespace tme
