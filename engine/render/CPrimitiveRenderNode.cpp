#include "engine/render/CPrimitiveRenderNode.h"

#include "engine/render/IRender.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

// A new[] copy of `count` indices; null when there is nothing to copy.
template <typename Index>
std::uintptr_t copy_primitive_indices(const Index* source, std::uint32_t count)
{
    if (!source || !count)
        return 0;
    Index* copy = new Index[count];
    std::copy(source, source + count, copy);
    return reinterpret_cast<std::uintptr_t>(copy);
}

template <typename Index>
std::uintptr_t take_primitive_indices(const Index* indices, std::uint32_t count, bool copy)
{
    return copy ? copy_primitive_indices(indices, count) : reinterpret_cast<std::uintptr_t>(indices);
}

} // namespace

CPrimitiveRenderNode::CPrimitiveRenderNode(std::int32_t primitiveMode, std::uint32_t first, std::uint32_t vertexCount)
{
    indexKind = NoIndices;
    mode = primitiveMode;
    data = first;
    count = vertexCount;
}

CPrimitiveRenderNode::CPrimitiveRenderNode(std::int32_t primitiveMode, const std::uint16_t* indices,
                                           std::uint32_t indexCount, bool copy)
{
    indexKind = Indices16;
    mode = primitiveMode;
    count = indexCount;
    data = take_primitive_indices(indices, indexCount, copy);
}

CPrimitiveRenderNode::CPrimitiveRenderNode(std::int32_t primitiveMode, const std::uint32_t* indices,
                                           std::uint32_t indexCount, bool copy)
{
    indexKind = Indices32;
    mode = primitiveMode;
    count = indexCount;
    data = take_primitive_indices(indices, indexCount, copy);
}

CPrimitiveRenderNode::CPrimitiveRenderNode(const CGraphicsPrimitive& primitive) : CGraphicsPrimitive(primitive)
{
    if (indexKind == Indices32)
        data = copy_primitive_indices(primitive.indices32(), count);
    else if (indexKind == Indices16)
        data = copy_primitive_indices(primitive.indices16(), count);
}

CPrimitiveRenderNode::~CPrimitiveRenderNode()
{
    elementBuffer.reset();
    if (indexKind == Indices32)
        delete[] indices32();
    else if (indexKind == Indices16)
        delete[] indices16();
}

CPrimitiveRenderNode* CPrimitiveRenderNode::copyOf(const CPrimitiveRenderNode& source)
{
    auto* copy = new CPrimitiveRenderNode(static_cast<const CGraphicsPrimitive&>(source));
    if (source.colorIndex >= 0)
        copy->colorIndex = source.colorIndex;
    return copy;
}

void CPrimitiveRenderNode::draw(IRender* renderer)
{
    if (indexKind != Indices32 && indexKind != Indices16) {
        renderer->drawPrimitiveWithStreamColor(this, colorIndex);
        return;
    }
    if (!elementBuffer)
        elementBuffer = indexKind == Indices16 ? renderer->createElementArray16(indices16(), count, 1)
                                               : renderer->createElementArray32(indices32(), count, 1);
    if (elementBuffer)
        renderer->drawElementsWithStreamColor(this, elementBuffer.get(), colorIndex);
    else
        renderer->drawPrimitiveWithStreamColor(this, colorIndex);
}

void CPrimitiveRenderNode::releaseElementBuffer()
{
    elementBuffer.reset();
}

} // namespace tmrender
} // namespace tme
