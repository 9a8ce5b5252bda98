#include "carto/view/IndoorController.h"

#include "engine/data/PlanManager.h"

namespace Carto {

IndoorController::IndoorController(std::uint32_t project,
                                   const boost::shared_ptr<tme::tmrender::IPlanManager>& planManager,
                                   const boost::shared_ptr<void>& owner,
                                   const boost::shared_ptr<tme::tmrender::CView>& view,
                                   const boost::function<void()>& needUpdate)
    : project_(project), planManager_(planManager), owner_(owner), view_(view), needUpdate_(needUpdate)
{
}

boost::optional<PlanReference> IndoorController::current_plan() const
{
    if (!planManager_)
        return boost::none;
    const boost::optional<tme::tmrender::PlanID> plan = planManager_->get_plan(project_);
    if (!plan)
        return boost::none;
    return PlanReference{plan->get_base(), plan->get_ordinal()};
}

void IndoorController::set_plan(const PlanReference& plan)
{
    if (!planManager_)
        return;
    planManager_->set_plan(project_, tme::tmrender::PlanID(plan.plan_id, plan.level));
    needUpdate_();
}

void IndoorController::reset_plan()
{
    if (!planManager_)
        return;
    const bool had = bool(planManager_->get_plan(project_));
    planManager_->reset_plan(project_);
    if (had)
        needUpdate_();
}

void IndoorController::set_indoor_mode(int mode)
{
    if (!planManager_ || indoor_mode() == mode)
        return;
    planManager_->on_scene_event(project_, mode);
    needUpdate_();
}

int IndoorController::indoor_mode() const
{
    if (!planManager_)
        return 1;
    return planManager_->is_scene_absent(project_) ? 1 : 0;
}

} // namespace Carto
