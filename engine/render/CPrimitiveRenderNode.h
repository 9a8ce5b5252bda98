#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/COpenGLElementArray.h"
#include "engine/render/CRenderNode.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class IRender;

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

    // Draws the range with the stream colour at `colorIndex`: from its vertices, or through an
    // element array made once from its index list and kept (the vertices when none can be made).
    void draw(IRender& renderer);
    // Drops the kept element array; the next indexed draw makes a new one.
    void releaseElementBuffer();

    std::int32_t colorIndex = 0;
    boost::intrusive_ptr<COpenGLElementArray> elementArray;
};

using CPrimitiveRenderNodeList = CRenderNodeList<CPrimitiveRenderNode>;

} // namespace tmrender
} // namespace tme
