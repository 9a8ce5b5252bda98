#include "engine/data/SublayerGroupSwitcher.h"

#include "engine/construction/RTreeNode.h"

#include <algorithm>
#include <set>

namespace tme {
namespace tmrender {

namespace {

float at_or_zero(const std::vector<float>& values, std::size_t i)
{
    return i < values.size() ? values[i] : 0.0f;
}

} // namespace

SublayerGroupSwitcher::SublayerGroupSwitcher(const std::vector<std::vector<std::uint32_t>>& groups,
                                             const std::vector<float>& thresholds,
                                             const std::vector<float>& firstGroupMinScales,
                                             const std::vector<float>& lastGroupMaxScales)
    : groups_(groups), thresholds_(thresholds)
{
    for (std::size_t g = 0; g < groups_.size(); ++g)
        for (std::size_t i = 0; i < groups_[g].size(); ++i) {
            const std::int32_t id = static_cast<std::int32_t>(groups_[g][i]);
            SublayerEntry entry;
            if (g == 0)
                entry.minScale = at_or_zero(firstGroupMinScales, i);
            else if (g + 1 == groups_.size())
                entry.maxScale = at_or_zero(lastGroupMaxScales, i);
            entries_.emplace(id, entry);
        }
}

bool SublayerGroupSwitcher::isSublayerInGroup(std::uint32_t id, std::size_t group) const
{
    if (group >= groups_.size())
        return false;
    const auto& members = groups_[group];
    return std::find(members.begin(), members.end(), id) != members.end();
}

std::size_t SublayerGroupSwitcher::groupIndexForScale(float scale) const
{
    std::size_t index = 0;
    while (index < thresholds_.size() && !(scale < thresholds_[index]))
        ++index;
    return groups_.empty() ? 0 : std::min(index, groups_.size() - 1);
}

bool SublayerGroupSwitcher::isSublayerInGroupForScale(std::uint32_t id, float scale) const
{
    return isSublayerInGroup(id, groupIndexForScale(scale));
}

void SublayerGroupSwitcher::setSublayerState(std::uint32_t id, const boost::shared_ptr<ISublayerGeometrySource>& source,
                                             const ViewTrapezium& view, const float& scale, const Leaves& loadedInView)
{
    updateDone_ = false;
    hasReport_ = true;
    reportedView_ = view;
    reportedScale_ = scale;
    const auto it = entries_.find(static_cast<std::int32_t>(id));
    if (it == entries_.end())
        return;
    it->second.source = source;
    it->second.loadedInView = loadedInView;
}

void SublayerGroupSwitcher::updateActiveGroup()
{
    if (!hasReport_ || updateDone_)
        return;
    updateDone_ = true;
    const std::size_t g = groupIndexForScale(reportedScale_);
    if (g != currentGroup_) {
        const bool clear = currentGroupShowsNothing();
        const bool ready = isGroupReady(g);
        if (clear || ready) {
            if (currentGroup_ < groups_.size())
                for (std::uint32_t id : groups_[currentGroup_])
                    entries_[static_cast<std::int32_t>(id)].loadedInView.clear();
            currentGroup_ = g;
        }
        currentGroupClear_ = false;
    }
    updatedView_ = reportedView_;
    hasUpdatedView_ = true;
}

bool SublayerGroupSwitcher::currentGroupShowsNothing() const
{
    if (currentGroupClear_)
        return true;
    if (currentGroup_ >= groups_.size())
        return true;
    for (std::uint32_t id : groups_[currentGroup_]) {
        const auto it = entries_.find(static_cast<std::int32_t>(id));
        if (it == entries_.end())
            continue;
        for (const RTreeNode* leaf : it->second.loadedInView)
            if (trapezium_meets_rect(reportedView_, node_bounds(*leaf)))
                return false;
    }
    return true;
}

bool SublayerGroupSwitcher::isGroupReady(std::size_t group)
{
    if (!hasUpdatedView_)
        return true;
    for (std::uint32_t id : groups_[group]) {
        SublayerEntry& entry = entries_[static_cast<std::int32_t>(id)];
        if (!entry.admits(reportedScale_))
            continue;
        if (!areNeededLeavesLoaded(entry, reportedView_) && !areNeededLeavesLoaded(entry, updatedView_))
            return false;
    }
    return true;
}

bool SublayerGroupSwitcher::areNeededLeavesLoaded(SublayerEntry& entry, const ViewTrapezium& view)
{
    if (!entry.source)
        return false;
    Leaves needed;
    entry.source->get_nodes(&view, needed);
    const std::set<const RTreeNode*> loaded(entry.loadedInView.begin(), entry.loadedInView.end());
    return std::all_of(needed.begin(), needed.end(), [&](const RTreeNode* leaf) { return loaded.count(leaf) != 0; });
}

bool SublayerGroupSwitcher::isSublayerActive(std::uint32_t id, float scale) const
{
    if (!hasUpdatedView_ || !isSublayerInGroup(id, currentGroup_))
        return false;
    const auto it = entries_.find(static_cast<std::int32_t>(id));
    return it != entries_.end() && it->second.admits(scale);
}

} // namespace tmrender
} // namespace tme
