#include "engine/render/CPrimitiveRenderNode.h"

#include "engine/render/IRender.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

template <typename Index>
std::uintptr_t copyIndices(const Index* source, std::uint32_t count)
{
    Index* copy = new Index[count ? count : 1];
    std::copy(source, source + count, copy);
    return reinterpret_cast<std::uintptr_t>(copy);
}

} // namespace

CPrimitiveRenderNode::CPrimitiveRenderNode(PrimitiveType type, std::uint32_t first, std::uint32_t vertexCount)
{
    indexKind = NoIndices;
    primitiveType = type;
    firstOrIndices = first;
    count = vertexCount;
}

CPrimitiveRenderNode::CPrimitiveRenderNode(PrimitiveType type, const std::vector<std::uint32_t>& indices)
{
    primitiveType = type;
    count = static_cast<std::uint32_t>(indices.size());
    firstOrIndices = copyIndices(indices.data(), count);
    indexKind = Indices32;
}

CPrimitiveRenderNode::CPrimitiveRenderNode(PrimitiveType type, const std::vector<std::uint16_t>& indices)
{
    primitiveType = type;
    count = static_cast<std::uint32_t>(indices.size());
    firstOrIndices = copyIndices(indices.data(), count);
    indexKind = Indices16;
}

CPrimitiveRenderNode::CPrimitiveRenderNode(const CPrimitiveRenderNode& other)
    : CRenderNode(), CGraphicsPrimitive(other), colorIndex(other.colorIndex >= 0 ? other.colorIndex : 0)
{
    if (other.indexKind == Indices32)
        firstOrIndices = copyIndices(other.indices32(), other.count);
    else if (other.indexKind == Indices16)
        firstOrIndices = copyIndices(other.indices16(), other.count);
}

CPrimitiveRenderNode::~CPrimitiveRenderNode()
{
    if (indexKind == Indices32)
        delete[] indices32();
    else if (indexKind == Indices16)
        delete[] indices16();
}

void CPrimitiveRenderNode::draw(IRender& renderer)
{
    if (indexKind != Indices32 && indexKind != Indices16) {
        renderer.drawPrimitiveWithStreamColor(this, colorIndex);
        return;
    }
    if (!elementArray)
        elementArray = indexKind == Indices32 ? renderer.createElementArray32(indices32(), count, 1)
                                              : renderer.createElementArray16(indices16(), count, 1);
    if (elementArray)
        renderer.drawElementsWithStreamColor(this, elementArray.get(), colorIndex);
    else
        renderer.drawPrimitiveWithStreamColor(this, colorIndex);
}

void CPrimitiveRenderNode::releaseElementBuffer()
{
    elementArray.reset();
}

} // namespace tmrender
} // namespace tme
