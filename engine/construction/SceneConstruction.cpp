#include "engine/construction/SceneConstruction.h"

#include <algorithm>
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
    const float* vertices = stream_->data();
    const std::uint32_t count = stream_->count();
    for (std::uint32_t i = 0; i < count; ++i)
        bounds.add(vertices[2 * i], vertices[2 * i + 1]);
    for (const auto& item : items) {
        for (const auto& primitive : item->primitives) {
            auto addVertex = [&](std::uint32_t index) {
                if (index < count)
                    item->bounds.add(vertices[2 * index], vertices[2 * index + 1]);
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
