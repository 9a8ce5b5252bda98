#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/CRenderNode.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// A render node that draws one range of its parent vertex render node's vertices with the
// colour at `colorIndex` of the current colour stream. Owns its index list.
class CPrimitiveRenderNode : public CRenderNode, public CGraphicsPrimitive
{
public:
    // A range of `count` vertices from `first`.
    CPrimitiveRenderNode(PrimitiveType type, std::uint32_t first, std::uint32_t count);
    // A range over a copy of 32-bit or 16-bit vertex numbers.
    CPrimitiveRenderNode(PrimitiveType type, const std::vector<std::uint32_t>& indices);
    CPrimitiveRenderNode(PrimitiveType type, const std::vector<std::uint16_t>& indices);
    // A copy of the range with its own index list; the colour index is the source's when not
    // negative, else 0; visible and held by no list.
    CPrimitiveRenderNode(const CPrimitiveRenderNode& other);
    CPrimitiveRenderNode& operator=(const CPrimitiveRenderNode&) = delete;
    ~CPrimitiveRenderNode() override;

    std::int32_t colorIndex = 0;
};

using CPrimitiveRenderNodeList = CRenderNodeList<CPrimitiveRenderNode>;

} // namespace tmrender
} // namespace tme
