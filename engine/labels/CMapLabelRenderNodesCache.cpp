#include "engine/labels/CMapLabelRenderNodesCache.h"

#include "engine/labels/CLabelRenderNode.h"
#include "engine/labels/MapLabelData.h"
#include "engine/labels/MapLabelGeometry.h"
#include "engine/scene/RenderNodeLists.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

// Two floats a vertex.
constexpr std::uint32_t PairType = 5;

StreamRef<SVectorStream> pairStream(std::uint32_t vertices)
{
    StreamRef<SVectorStream> stream(new SVectorStream);
    stream->allocate(vertices, PairType);
    std::fill(stream->data, stream->data + 2 * std::size_t(vertices), 0.0f);
    return stream;
}

void buildEntry(MapLabelData& label, CMapLabelRenderNodesCache::Entry& entry, std::uint64_t key)
{
    buildLabelGeometry(label, entry, map_label_placement_index(key), map_label_placement_offset(key));
    entry.stale = 0;
}

} // namespace

CMapLabelRenderNodesCache::Entry::~Entry()
{
    release_render_node(node);
}

CMapLabelRenderNodesCache::CMapLabelRenderNodesCache() : impl_(boost::make_shared<ImplData>()) {}

CMapLabelRenderNodesCache::Entry& CMapLabelRenderNodesCache::add(std::uint64_t key, std::uint32_t vertices)
{
    // The entry goes in whole or not at all.
    StreamRef<SVectorStream> positions = pairStream(vertices);
    StreamRef<SVectorStream> texCoords = pairStream(vertices);
    StreamRef<SVectorStream> halo = pairStream(vertices);
    auto* node = new CLabelRenderNode;
    ++node->refCount;
    Entry& entry = impl_->entries[key];
    entry.node = node;
    entry.positions = positions;
    entry.texCoords = texCoords;
    entry.haloTexCoords = halo;
    return entry;
}

const std::vector<CLabelRenderNode*>& CMapLabelRenderNodesCache::update(SRenderTreeContext&, MapLabelData& label,
                                                                        const MapLabelPlacementSet& placements)
{
    ImplData& d = *impl_;
    d.active.clear();
    d.missing.clear();
    d.moves.clear();
    const std::size_t characters = label.characterCount();
    if (characters == 0 || characters > (std::size_t(1) << 28))
        return d.active;
    const auto vertices = std::uint32_t(8 * characters - 4);

    for (std::uint64_t key : placements) {
        auto found = d.entries.find(key);
        if (found == d.entries.end()) {
            d.missing.push_back(key);
            continue;
        }
        buildEntry(label, found->second, key);
        d.active.push_back(found->second.node);
    }
    if (d.missing.empty()) {
        if (label.textChanged && d.entries.size() != placements.size())
            for (auto& entry : d.entries)
                if (!placements.count(entry.first))
                    entry.second.stale = 1;
        return d.active;
    }

    std::size_t next = 0;
    for (auto& entry : d.entries) {
        if (next == d.missing.size())
            break;
        if (placements.count(entry.first))
            continue;
        const std::uint64_t key = d.missing[next++];
        d.moves.emplace_back(entry.first, key);
        buildEntry(label, entry.second, key);
        d.active.push_back(entry.second.node);
    }
    for (const auto& move : d.moves) {
        auto handle = d.entries.extract(move.first);
        handle.key() = move.second;
        d.entries.insert(std::move(handle));
    }
    for (; next < d.missing.size(); ++next) {
        Entry& entry = add(d.missing[next], vertices);
        buildEntry(label, entry, d.missing[next]);
        d.active.push_back(entry.node);
    }
    return d.active;
}

void CMapLabelRenderNodesCache::releaseGpuBuffers()
{
    for (auto& entry : impl_->entries)
        if (entry.second.node)
            entry.second.node->releaseGpuBuffers();
}

} // namespace tmrender
} // namespace tme
