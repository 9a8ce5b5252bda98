#include "engine/construction/SceneConstruction.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {

SceneNodeBuilder& scene_node_builder()
{
    static SceneNodeBuilder builder;
    return builder;
}

SceneNodePtr ISceneConstruction::constructSceneNode()
{
    const SceneNodeBuilder& builder = scene_node_builder();
    return builder ? builder(*this) : SceneNodePtr();
}

SceneNodePtr PrimitiveSetConstructionData::constructSceneNode()
{
    if (geometryType < 1 || geometryType > 5)
        throw std::runtime_error("PrimitiveSetConstructionData::constructSceneNode: unknown geometry type");
    return ISceneConstruction::constructSceneNode();
}

void PrimitiveSetConstructionData::computeBounds()
{
    if (!stream_ || !stream_->data)
        return;
    const std::uint32_t count = stream_->vertexCount;
    const std::uint8_t* base = stream_->data;
    const std::size_t stride = stream_->stride;
    // The position is the first two floats of every vertex.
    auto addVertex = [&](Bounds4& into, std::uint32_t index) {
        float xy[2];
        std::memcpy(xy, base + index * stride, sizeof xy);
        into.add(xy[0], xy[1]);
    };
    for (std::uint32_t i = 0; i < count; ++i)
        addVertex(bounds, i);
    for (const auto& item : items) {
        for (const auto& primitive : item->primitives) {
            if (primitive->kind == 0) {
                const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t(primitive->first) + primitive->count, count);
                for (std::uint64_t k = primitive->first; k < end; ++k)
                    addVertex(item->bounds, static_cast<std::uint32_t>(k));
            } else {
                for (std::uint16_t index : primitive->indexes)
                    if (index < count)
                        addVertex(item->bounds, index);
            }
        }
    }
}

} // namespace tmrender
} // namespace tme
