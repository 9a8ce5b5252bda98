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

// A render node that is one draw call over its parent vertex render node's vertices, with the
// colour at `colorIndex` of the renderer's current colour table. An indexed node owns its index
// array (freed with delete[]) and keeps it in client memory for its whole life, so its GPU
// element buffer can always be made again.
class CPrimitiveRenderNode : public CRenderNode, public CGraphicsPrimitive
{
public:
    // `count` vertices from `first`, in order.
    CPrimitiveRenderNode(std::int32_t mode, std::uint32_t first, std::uint32_t count);
    // `count` 16-bit (or 32-bit) vertex numbers: copied when `copy` is set (nothing is allocated
    // for a null or empty list, whose `data` is then null), else adopted, in which case the array
    // must come from new[] and belongs to the node from then on.
    CPrimitiveRenderNode(std::int32_t mode, const std::uint16_t* indices, std::uint32_t count, bool copy);
    CPrimitiveRenderNode(std::int32_t mode, const std::uint32_t* indices, std::uint32_t count, bool copy);
    // Copies of the vertex numbers in `indices`.
    CPrimitiveRenderNode(std::int32_t mode, const std::vector<std::uint16_t>& indices)
        : CPrimitiveRenderNode(mode, indices.data(), std::uint32_t(indices.size()), true)
    {
    }
    CPrimitiveRenderNode(std::int32_t mode, const std::vector<std::uint32_t>& indices)
        : CPrimitiveRenderNode(mode, indices.data(), std::uint32_t(indices.size()), true)
    {
    }
    // A node drawing `primitive` (all five fields), with its own copy of an index array; colour
    // index 0, no element buffer.
    explicit CPrimitiveRenderNode(const CGraphicsPrimitive& primitive);
    ~CPrimitiveRenderNode() override;

    // A new node over a copy of the source's primitive that takes the source's colour index when
    // it is not negative (else 0).
    static CPrimitiveRenderNode* copyOf(const CPrimitiveRenderNode& source);

    // Draws the primitive: a vertex range from client memory; an indexed one through its element
    // buffer, made at the first draw and kept (from client memory when none can be made; the
    // next draw tries again).
    void draw(IRender* renderer);
    // Drops the element buffer; the next indexed draw makes it again.
    void releaseElementBuffer();

    std::int32_t colorIndex = 0;
    boost::intrusive_ptr<COpenGLElementArray> elementBuffer;
};

class CPrimitiveRenderNodeList : public CRenderNodeList<CPrimitiveRenderNode>
{
};

} // namespace tmrender
} // namespace tme
