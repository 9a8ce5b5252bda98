#pragma once

#include "engine/data/MapDataFwd.h"

#include "engine/data/PlanID.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tme {
namespace tmrender {

// The "indoor" section: which plan every leaf of an indoor sublayer's tree lies on, which
// sublayers are plan or ordinal sublayers, the links and extents of the plans, and the block's
// load progress of plan parts. Read-only after construction (any thread). Must not outlive the
// tree section it was built from.
class IndoorMappingSection
{
public:
    struct PlanExtent
    {
        BasePlanID plan;
        std::int32_t minX, minY, maxX, maxY;
    };

    // Reads the section at `offset` (bounded by `size` bytes) and maps it onto the tree's
    // leaves. Throws std::runtime_error when its counts do not fit in the section. Entries that
    // name a plan or sublayer the block does not have give no plan.
    IndoorMappingSection(tml::IReadFile* file, std::uint32_t offset, std::uint32_t size,
                         const boost::shared_ptr<TreeSection>& tree);

    boost::optional<PlanID> get_plan_id(RTreeNode* node) const;
    bool is_plan_sublayer(std::uint32_t sublayer) const { return plan_sublayers_.count(sublayer) != 0; }
    bool is_ordinal_sublayer(std::uint32_t sublayer) const { return ordinal_sublayers_.count(sublayer) != 0; }
    boost::optional<std::uint32_t> get_sublayer_kind(std::uint32_t sublayer) const;
    // How many kinds get_sublayer_kind answers with (each below this count).
    std::uint32_t kind_count() const { return kind_count_; }
    // The linked plans; empty for a plan the section does not have.
    const std::vector<BasePlanID>& get_plan_links(const BasePlanID& plan) const;
    const std::vector<PlanExtent>& get_plan_extents() const { return plan_extents_; }
    boost::shared_ptr<SharedPlanLoadProgress> get_load_progress() const { return load_progress_; }
    std::unordered_map<BasePlanID, std::vector<std::int32_t>, BasePlanIDHash> get_plan_ordinals() const;

private:
    std::unordered_map<RTreeNode*, PlanID> node_plans_;
    std::vector<PlanExtent> plan_extents_;
    std::unordered_set<std::uint32_t> plan_sublayers_;
    std::unordered_set<std::uint32_t> ordinal_sublayers_;
    boost::shared_ptr<SharedPlanLoadProgress> load_progress_;
    std::unordered_map<std::uint32_t, std::uint32_t> sublayer_kinds_;
    std::uint32_t kind_count_ = 0;
    std::unordered_map<BasePlanID, std::vector<BasePlanID>, BasePlanIDHash> plan_links_;
};

} // namespace tmrender
} // namespace tme
