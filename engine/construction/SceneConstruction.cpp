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
    const std::uint32_t count = stream_->count;
    // The stream's bytes hold the vertices as floats, the position first in every vertex.
    const float* base = reinterpret_cast<const float*>(stream_->data);
    const std::size_t step = stream_->stride / sizeof(float);
    auto addRange = [&](Bounds4& into, std::uint64_t first, std::uint64_t end) {
        float b[4] = {into.v[0], into.v[1], into.v[2], into.v[3]};
        for (std::uint64_t i = first; i < end; ++i) {
            const float x = base[i * step], y = base[i * step + 1];
            b[0] = x < b[0] ? x : b[0];
            b[1] = y < b[1] ? y : b[1];
            b[2] = x > b[2] ? x : b[2];
            b[3] = y > b[3] ? y : b[3];
        }
        std::copy(b, b + 4, into.v);
    };
    addRange(bounds, 0, count);
    for (const auto& item : items) {
        for (const auto& primitive : item->primitives) {
            if (primitive->kind == 0) {
                addRange(item->bounds, primitive->first,
                         std::min<std::uint64_t>(std::uint64_t(primitive->first) + primitive->count, count));
            } else {
                for (std::uint16_t index : primitive->indexes)
                    if (index < count)
                        addRange(item->bounds, index, index + 1);
            }
        }
    }
}

} // namespace tmrender
} // namespace tme
