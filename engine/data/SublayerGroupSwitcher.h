#pragma once

#include "engine/data/SublayerRTree.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace tme {
namespace tmrender {

// Decides which group of a sublayer-group record is shown. It follows the scale, but switches
// only when the shown group has nothing in the view or the new group has loaded what the view
// needs. Sublayers are named by their index within the city. No lock: the drawing thread only.
// Groups and thresholds that do not pair up (one threshold fewer than groups) are tolerated:
// a scale beyond the last group shows the last group, and no groups show nothing.
class SublayerGroupSwitcher
{
public:
    using Leaves = std::vector<const RTreeNode*>;

    SublayerGroupSwitcher(const std::vector<std::vector<std::uint32_t>>& groups, const std::vector<float>& thresholds,
                          const std::vector<float>& firstGroupMinScales, const std::vector<float>& lastGroupMaxScales);

    bool isSublayerInGroup(std::uint32_t id, std::size_t group) const;
    std::size_t groupIndexForScale(float scale) const;
    bool isSublayerInGroupForScale(std::uint32_t id, float scale) const;
    // A sublayer's report of its frame: its tree, view, scale and the loaded leaves in its view.
    void setSublayerState(std::uint32_t id, const boost::shared_ptr<ISublayerGeometrySource>& source,
                          const ViewTrapezium& view, const float& scale, const Leaves& loadedInView);
    // Settles the shown group; works once per report.
    void updateActiveGroup();
    bool isSublayerActive(std::uint32_t id, float scale) const;
    std::size_t currentGroup() const { return currentGroup_; }

private:
    struct SublayerEntry
    {
        boost::shared_ptr<ISublayerGeometrySource> source;
        Leaves loadedInView;
        float minScale = 0;
        float maxScale = 0;
        bool admits(float s) const { return minScale < s && (maxScale == 0 || s < maxScale); }
    };

    bool currentGroupShowsNothing() const;
    bool isGroupReady(std::size_t group);
    static bool areNeededLeavesLoaded(SublayerEntry& entry, const ViewTrapezium& view);

    std::vector<std::vector<std::uint32_t>> groups_;
    std::vector<float> thresholds_;
    std::map<std::int32_t, SublayerEntry> entries_;
    bool hasReport_ = false;
    ViewTrapezium reportedView_{};
    float reportedScale_ = 0;
    bool hasUpdatedView_ = false;
    ViewTrapezium updatedView_{};
    bool currentGroupClear_ = true;
    bool updateDone_ = true;
    std::size_t currentGroup_ = 0;
};

} // namespace tmrender
} // namespace tme
