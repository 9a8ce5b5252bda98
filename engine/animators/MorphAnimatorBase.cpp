#include "engine/animators/MorphAnimatorBase.h"

#include "engine/data/RenderObjectArena.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cstring>
#include <memory>

namespace tme {

using namespace tmrender;

void releaseRenderNode(CPrimitiveRenderNode* node)
{
    if (node && --node->refCount <= 0)
        delete node;
}

LastFirstPrimitiveProvider::~LastFirstPrimitiveProvider()
{
    for (CPrimitiveRenderNode* node : renderNodes) {
        ++node->refCount;
        releaseRenderNode(node);
    }
}

bool LastFirstPrimitiveProvider::nextPrimitive(CPrimitiveRenderNode*& node)
{
    if (renderNodes.empty())
        return false;
    node = renderNodes.back();
    renderNodes.pop_back();
    return true;
}

IMorphAnimatedSceneNode* morphNodeOf(IAnimatedSceneNode* node)
{
    return dynamic_cast<IMorphAnimatedSceneNode*>(node);
}

SVertexStream* newPointStream(const std::vector<tmmath::vector2r>& points)
{
    std::unique_ptr<SVertexStream> stream(new SVertexStream);
    stream->allocate(static_cast<std::uint32_t>(points.size()), 0);
    if (!points.empty())
        std::memcpy(stream->data, points.data(), points.size() * sizeof(tmmath::vector2r));
    return stream.release();
}

CPrimitiveRenderNode* newIndexedNode(std::int32_t type, const std::vector<std::uint16_t>& indices,
                                     std::int32_t colorIndex, std::uint32_t flags)
{
    auto* node = new CPrimitiveRenderNode(PrimitiveType(type), indices);
    node->colorIndex = colorIndex;
    node->flags = flags;
    return node;
}

CPrimitiveRenderNode* newRangeNode(std::int32_t type, std::uint32_t first, std::uint32_t count,
                                   std::int32_t colorIndex, std::uint32_t flags)
{
    auto* node = new CPrimitiveRenderNode(PrimitiveType(type), first, count);
    node->colorIndex = colorIndex;
    node->flags = flags;
    return node;
}

CPrimitiveRenderNode* makeRangeNode(RenderObjectArena* arena, std::int32_t type, std::uint32_t first,
                                    std::uint32_t count)
{
    if (arena)
        return arena->newPrimitiveNode(PrimitiveType(type), first, count);
    return new CPrimitiveRenderNode(PrimitiveType(type), first, count);
}

CPrimitiveRenderNode* makeIndexedNode(RenderObjectArena* arena, std::int32_t type, const std::uint16_t* indices,
                                      std::uint32_t count)
{
    if (!arena)
        return new CPrimitiveRenderNode(PrimitiveType(type), indices, count, true);
    auto* array = static_cast<std::uint16_t*>(arena->newArray(count, sizeof(std::uint16_t)));
    if (count != 0)
        std::memcpy(array, indices, count * sizeof(std::uint16_t));
    return arena->newIndexedPrimitiveNode(PrimitiveType(type), array, count);
}

CPrimitiveRenderNode* copyPrimitiveNode(const CGraphicsPrimitive& primitive, std::int32_t colorIndex)
{
    auto* node = new CPrimitiveRenderNode(primitive);
    node->colorIndex = colorIndex;
    return node;
}

} // namespace tme
