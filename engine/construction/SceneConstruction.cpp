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

void Bounds4::add(float x, float y)
{
    v[0] = std::min(v[0], x);
    v[1] = std::min(v[1], y);
    v[2] = std::max(v[2], x);
    v[3] = std::max(v[3], y);
}

SceneNodePtr PrimitiveSetConstructionData::constructSceneNode()
{
    if (geometryType < 1 || geometryType > 5)
        throw std::runtime_error("PrimitiveSetConstructionData::constructSceneNode: unknown geometry type");
    return ISceneConstruction::constructSceneNode();
}

void PrimitiveSetConstructionData::computeBounds()
{
    if (!stream_)
        return;
    const std::uint32_t count = stream_->vertexCount;
    // The position is the first two floats of every vertex.
    auto position = [this](std::uint32_t index, float& x, float& y) {
        const std::uint8_t* vertex = stream_->data + std::size_t(index) * stream_->stride;
        std::memcpy(&x, vertex, sizeof x);
        std::memcpy(&y, vertex + sizeof x, sizeof y);
    };
    for (std::uint32_t i = 0; i < count; ++i) {
        float x, y;
        position(i, x, y);
        bounds.add(x, y);
    }
    for (const auto& item : items) {
        for (const auto& primitive : item->primitives) {
            auto addVertex = [&](std::uint32_t index) {
                float x, y;
                if (index >= count)
                    return;
                position(index, x, y);
                item->bounds.add(x, y);
            };
            if (primitive->kind == 0)
                for (std::uint64_t k = primitive->first; k < std::uint64_t(primitive->first) + primitive->count; ++k)
                    addVertex(static_cast<std::uint32_t>(k));
            else
                for (std::uint16_t index : primitive->indexes)
                    addVertex(index);
        }
    }
}

} // namespace tmrender
} // namespace tme
