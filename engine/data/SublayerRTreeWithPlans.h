#pragma once

#include "engine/data/IndoorMappingSection.h"
#include "engine/data/SublayerRTree.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tme {
namespace tmrender {

using PlanFunction = boost::function<boost::optional<PlanID>(RTreeNode*)>;
using PlanLeaves = std::unordered_map<PlanID, std::vector<RTreeNode*>, PlanIDHash>;

// Every leaf of the tree under its plan, in walk order; leaves without a plan are left out.
PlanLeaves group_leaves_by_plan(RTreeNode* root, const PlanFunction& planOf);

// The tree of an indoor plan sublayer: loads, lists and unloads leaves plan by plan and keeps
// the plans' shared load counts. Kind 1 takes whole-building plans (no ordinal), kind 2 floor
// plans. A leaf counts towards its plan once while it is loaded, however often it is reported.
class SublayerSharedRTreeWithPlans : public SublayerSharedRTree
{
public:
    SublayerSharedRTreeWithPlans(const SublayerId& id, std::int32_t kind, const boost::shared_ptr<RTreeNode>& root,
                                 const PlanFunction& planOf, const boost::shared_ptr<SharedPlanLoadProgress>& progress,
                                 const std::vector<IndoorMappingSection::PlanExtent>* records);

    bool is_plan_bound() const { return kind_ == 1; }

    // One task per unloaded leaf of each requested plan of this tree's kind; a plan requested
    // twice gives its tasks once.
    std::deque<NodeLoadingTask> get_loading_tasks(const SublayerLoadingRequest& request) override;
    void add_loaded_geometry(RTreeNode* leaf, const boost::shared_ptr<ISceneConstruction>& geometry) override;
    // Keeps the plans whose building's record meets a rectangle, floors included.
    void purge_loaded_geometry(const std::vector<tmmath::rect2i>& rects) override;
    void purge_loaded_geometry() override;
    void get_loaded_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out) override;

private:
    void unload_plan(const PlanID& plan);

    std::unordered_set<PlanID, PlanIDHash> loadedPlans_; // guarded by treeMutex_
    PlanLeaves leavesByPlan_;                            // guarded by treeMutex_
    PlanFunction planOf_;
    boost::shared_ptr<SharedPlanLoadProgress> progress_;
    std::int32_t kind_;
    const std::vector<IndoorMappingSection::PlanExtent>* records_; // the indoor section's; outlives the tree
};

} // namespace tmrender
} // namespace tme
