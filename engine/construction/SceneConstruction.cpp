#include "engine/construction/SceneConstruction.h"

#include "engine/construction/SceneBranchBuilders.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {

SceneNodeBuilder& scene_node_builder()
{
    static SceneNodeBuilder builder = build_scene_branch;
    return builder;
}

namespace {

// Calls keep(i) for every listed index below `count`, in the order listed.
template <typename Keep>
void for_kept_parts(const std::vector<std::uint32_t>& parts, std::size_t count, Keep keep)
{
    for (std::uint32_t i : parts)
        if (i < count)
            keep(i);
}

// A copy of the data's flags with the listed items, for the kinds whose items copy by value.
template <typename Data>
boost::shared_ptr<ISceneConstruction> filtered_by_value(const Data& data, const std::vector<std::uint32_t>& parts)
{
    auto copy = boost::make_shared<Data>();
    copy->identifiable = data.identifiable;
    copy->sublayer = data.sublayer;
    for_kept_parts(parts, data.items.size(), [&](std::uint32_t i) { copy->items.push_back(data.items[i]); });
    return copy;
}

} // namespace

boost::shared_ptr<ISceneConstruction> ISceneConstruction::createFiltered(const std::vector<std::uint32_t>&) const
{
    return {};
}

boost::shared_ptr<ISceneConstruction> RasterConstructionData::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    return filtered_by_value(*this, parts);
}

boost::shared_ptr<ISceneConstruction>
LabelableRasterConstructionData::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    return filtered_by_value(*this, parts);
}

boost::shared_ptr<ISceneConstruction> TextConstructionData::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    auto copy = boost::make_shared<TextConstructionData>();
    copy->sublayer = sublayer;
    for_kept_parts(parts, items.size(),
                   [&](std::uint32_t i) { copy->items.emplace_back(new DataItem(*items[i])); });
    return copy;
}

boost::shared_ptr<ISceneConstruction>
PoiWithTextConstructionData::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    std::vector<DataItem> kept;
    for_kept_parts(parts, items.size(), [&](std::uint32_t i) { kept.push_back(items[i]); });
    auto copy = boost::make_shared<PoiWithTextConstructionData>(0);
    copy->identifiable = identifiable;
    copy->sublayer = sublayer;
    copy->items.swap(kept);
    return copy;
}

boost::shared_ptr<ISceneConstruction>
PrimitiveSetConstructionData::createFiltered(const std::vector<std::uint32_t>& parts) const
{
    auto copy = boost::make_shared<PrimitiveSetConstructionData>();
    copy->geometryType = geometryType;
    copy->identifiable = identifiable;
    copy->sublayer = sublayer;
    copy->identifyKind = identifyKind;
    copy->setVertexStream(stream_.get());
    for_kept_parts(parts, items.size(), [&](std::uint32_t i) {
        const DataItem& item = *items[i];
        std::unique_ptr<DataItem> kept(new DataItem);
        kept->identifier = item.identifier;
        for (const auto& primitive : item.primitives)
            kept->primitives.emplace_back(new SPrimitive(*primitive));
        kept->bounds = item.bounds;
        kept->height = item.height;
        kept->level = item.level;
        kept->lineFlags[0] = item.lineFlags[0];
        kept->lineFlags[1] = item.lineFlags[1];
        if (item.bounds.v[0] <= item.bounds.v[2] && item.bounds.v[1] <= item.bounds.v[3]) {
            copy->bounds.add(item.bounds.v[0], item.bounds.v[1]);
            copy->bounds.add(item.bounds.v[2], item.bounds.v[3]);
        }
        copy->items.push_back(std::move(kept));
    });
    return copy;
}

SceneNodePtr ISceneConstruction::constructSceneNode()
{
    const SceneNodeBuilder& builder = scene_node_builder();
    return builder ? builder(*this) : SceneNodePtr();
}

SceneNodePtr PrimitiveSetConstructionData::constructSceneNode()
{
    if (!items.empty() && (geometryType < 1 || geometryType > 5))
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
