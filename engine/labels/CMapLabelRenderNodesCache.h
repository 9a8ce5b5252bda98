#pragma once

#include "engine/data/SharedStream.h"

#include <boost/container/flat_set.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

class CLabelRenderNode;
struct MapLabelData;
struct SRenderTreeContext;

// The placements of a frame in key order; clearing keeps its room.
using MapLabelPlacementSet = boost::container::flat_set<std::uint64_t>;

// One glyph render node with its three streams per placement of a map label. Nodes of
// placements that went away stay idle and serve the next new placements, so a label whose
// placements only move allocates nothing. Render thread only.
class CMapLabelRenderNodesCache
{
public:
    struct Entry
    {
        Entry() = default;
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
        ~Entry();

        StreamRef<SVectorStream> positions;
        StreamRef<SVectorStream> texCoords;
        StreamRef<SVectorStream> haloTexCoords;
        CLabelRenderNode* node = nullptr; // one count
        std::uint8_t built = 0;
        std::uint8_t stale = 0;
    };

    CMapLabelRenderNodesCache();

    // The nodes of `placements`, built anew for the label's current layout, in key order. A
    // label without characters gets none.
    const std::vector<CLabelRenderNode*>& update(SRenderTreeContext& context, MapLabelData& label,
                                                 const MapLabelPlacementSet& placements);
    const std::vector<CLabelRenderNode*>& activeNodes() const { return impl_->active; }
    // Drops the GL arrays of every node; streams and entries stay.
    void releaseGpuBuffers();
    std::size_t entryCount() const { return impl_->entries.size(); }

private:
    struct ImplData
    {
        std::map<std::uint64_t, Entry> entries;
        std::vector<CLabelRenderNode*> active;
        // Working lists of update, kept so that a frame allocates nothing.
        std::vector<std::uint64_t> missing;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> moves;
    };
    Entry& add(std::uint64_t key, std::uint32_t vertices);

    boost::shared_ptr<ImplData> impl_;
};

} // namespace tmrender
} // namespace tme
