#include "engine/data/SublayerRTreeWithPlans.h"

#include "engine/construction/RTreeNode.h"
#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/LoadingTaskManager.h"

#include <algorithm>

namespace tme {
namespace tmrender {

PlanLeaves group_leaves_by_plan(RTreeNode* root, const PlanFunction& planOf)
{
    PlanLeaves leaves;
    for (RTreeNode* leaf : collect_leaves(root, nullptr))
        if (const boost::optional<PlanID> plan = planOf(leaf))
            leaves[*plan].push_back(leaf);
    return leaves;
}

SublayerSharedRTreeWithPlans::SublayerSharedRTreeWithPlans(
    const SublayerId& id, std::int32_t kind, const boost::shared_ptr<RTreeNode>& root, const PlanFunction& planOf,
    const boost::shared_ptr<SharedPlanLoadProgress>& progress,
    const std::vector<IndoorMappingSection::PlanExtent>* records)
    : SublayerSharedRTree(id, root), leavesByPlan_(group_leaves_by_plan(root.get(), planOf)), planOf_(planOf),
      progress_(progress), kind_(kind), records_(records)
{
}

std::deque<NodeLoadingTask> SublayerSharedRTreeWithPlans::get_loading_tasks(const SublayerLoadingRequest& request)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    std::deque<NodeLoadingTask> tasks;
    std::unordered_set<PlanID, PlanIDHash> seen;
    for (const PlanID& plan : request.plans) {
        if ((kind_ == 1) != plan.has_default_ordinal() || !seen.insert(plan).second)
            continue;
        for (RTreeNode* leaf : leavesByPlan_[plan])
            if (!is_leaf_loaded(leaf))
                tasks.emplace_back(id_.data_source, id_.sublayer, leaf, plan);
    }
    return tasks;
}

void SublayerSharedRTreeWithPlans::add_loaded_geometry(RTreeNode* leaf,
                                                       const boost::shared_ptr<ISceneConstruction>& geometry)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    const boost::optional<PlanID> plan = planOf_(leaf);
    if (!plan)
        return; // not a leaf of any plan: nothing asks for it
    const bool wasLoaded = is_leaf_loaded(leaf);
    set_leaf_loaded(leaf, true, geometry);
    loadedPlans_.insert(*plan);
    if (!wasLoaded && progress_)
        progress_->add_loaded_part(id_.sublayer, *plan);
}

void SublayerSharedRTreeWithPlans::unload_plan(const PlanID& plan)
{
    for (RTreeNode* leaf : leavesByPlan_[plan]) {
        if (!is_leaf_loaded(leaf))
            continue;
        set_leaf_loaded(leaf, false, {});
        if (progress_)
            progress_->remove_loaded_part(id_.sublayer, plan);
    }
}

void SublayerSharedRTreeWithPlans::purge_loaded_geometry(const std::vector<tmmath::rect2i>& rects)
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    const std::vector<BasePlanID> keep =
        records_ ? select_plans_in_rects(*records_, rects) : std::vector<BasePlanID>();
    for (auto it = loadedPlans_.begin(); it != loadedPlans_.end();) {
        if (std::find(keep.begin(), keep.end(), it->get_base()) != keep.end()) {
            ++it;
            continue;
        }
        unload_plan(*it);
        it = loadedPlans_.erase(it);
    }
}

void SublayerSharedRTreeWithPlans::purge_loaded_geometry()
{
    std::lock_guard<std::mutex> lock(treeMutex_);
    for (const PlanID& plan : loadedPlans_)
        unload_plan(plan);
    loadedPlans_.clear();
}

void SublayerSharedRTreeWithPlans::get_loaded_nodes(const ViewTrapezium* view, std::vector<const RTreeNode*>& out)
{
    out.clear();
    std::lock_guard<std::mutex> lock(treeMutex_);
    if (!view)
        return;
    for (const PlanID& plan : loadedPlans_)
        for (RTreeNode* leaf : leavesByPlan_[plan])
            if (is_leaf_loaded(leaf) && trapezium_meets_rect(*view, node_bounds(*leaf)))
                out.push_back(leaf);
}

} // namespace tmrender
} // namespace tme
