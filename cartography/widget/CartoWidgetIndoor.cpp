// Indoor view switching of the map widget base.
#include "cartography/widget/CartoWidgetBase.h"

#include "carto/view/IndoorController.h"
#include "carto/view/Viewport.h"
#include "core/indoor/IIndoorController.h"
#include "core/indoor/IIndoorData.h"
#include "system/registry/Resolve.h"

namespace Cartography {

namespace {

bool SameBuilding(const Core::IndoorPlanDataUniqueKey& a, const Core::IndoorPlanDataUniqueKey& b)
{
    return a.layer_id == b.layer_id && a.building_map_oid == b.building_map_oid;
}

} // namespace

bool CartoWidgetBase::IsIndoorActive() const
{
    Carto::Viewport* viewport = Viewport();
    return viewport && viewport->indoor_controller() && viewport->indoor_controller()->current_plan();
}

Core::IndoorPlanDataUniqueKey CartoWidgetBase::CurrentIndoorPlan() const
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport || !viewport->indoor_controller())
        return {};
    const auto plan = viewport->indoor_controller()->current_plan();
    if (!plan)
        return {};
    return {plan->plan_id.layer, plan->plan_id.object, std::uint32_t(plan->level)};
}

bool CartoWidgetBase::IsOtherIndoorPlan(const Core::IndoorPlanDataUniqueKey& key) const
{
    return !IsIndoorActive() || key != CurrentIndoorPlan();
}

void CartoWidgetBase::ShowIndoorPlan(const Core::IndoorPlanDataUniqueKey& key, bool automatic)
{
    if (IsOtherIndoorPlan(key))
        CloseIndoorDependentOverlays(automatic);
    Carto::Viewport* viewport = Viewport();
    if (viewport && viewport->indoor_controller())
        viewport->indoor_controller()->set_plan(
            {tme::tmrender::BasePlanID(key.layer_id, key.building_map_oid), std::int32_t(key.plan_id)});
    RememberIndoorPlan(key);
}

void CartoWidgetBase::LeaveIndoorPlan()
{
    if (IsIndoorActive())
        CloseIndoorDependentOverlays(true);
    Carto::Viewport* viewport = Viewport();
    if (viewport && viewport->indoor_controller())
        viewport->indoor_controller()->reset_plan();
}

void CartoWidgetBase::CloseIndoorDependentOverlays(bool automatic)
{
    if (CalloutsNeedClosingForIndoor(automatic))
        CloseCallouts();
}

bool CartoWidgetBase::CalloutsNeedClosingForIndoor(bool automatic) const
{
    if (callouts_.isEmpty())
        return false;
    if (automatic && !Resolve<Core::IIndoorData>())
        return false;
    // Whether the callout's object belongs to the view being left is told by the map elements
    // and the city's indoor tables; without them the callout stays.
    return false;
}

void CartoWidgetBase::RememberIndoorPlan(const Core::IndoorPlanDataUniqueKey& key)
{
    if (const auto controller = Resolve<Core::IIndoorController>())
        controller->SetCurrentPlan(Core::IndoorPlanData(key.layer_id, key.building_map_oid, key.plan_id));
}

void CartoWidgetBase::EnterIndoorView(const Carto::ComplexId& building)
{
    const auto data = Resolve<Core::IIndoorData>();
    if (!data)
        return;
    const auto b = data->GetBuildingIndoorData(Core::IndoorPlanData(building.layer_id, building.object_id, 0));
    if (!b || b->GetPlans().isEmpty()) {
        ExitIndoorView();
        return;
    }
    const QList<Core::IndoorPlanData>& plans = b->GetPlans();
    int index = -1;
    if (pendingFly_ && pendingFly_->plan && SameBuilding(*pendingFly_->plan, b->GetBuildingKey()))
        index = b->IndexOf(*pendingFly_->plan);
    if (index < 0)
        if (const auto controller = Resolve<Core::IIndoorController>()) {
            const int remembered = controller->GetCurrentPlanIndex(b);
            if (remembered >= 0 && remembered < plans.size())
                index = remembered;
        }
    if (index < 0 || index >= plans.size())
        index = b->GetCurrentIndex();
    if (index < 0 || index >= plans.size())
        index = 0;
    ShowIndoorPlan(plans[index].Key(), true);
    OnIndoorModeEntered(b, index);
}

void CartoWidgetBase::ExitIndoorView()
{
    if (!Resolve<Core::IIndoorData>())
        return;
    LeaveIndoorPlan();
    OnIndoorModeLeft();
}

void CartoWidgetBase::SelectIndoorPlan(const Core::IndoorPlanDataUniqueKey& key)
{
    const auto data = Resolve<Core::IIndoorData>();
    if (!data)
        return;
    const auto b = data->GetBuildingIndoorData(Core::IndoorPlanData(key.layer_id, key.building_map_oid, 0));
    if (!b)
        return;
    const int index = b->IndexOf(key);
    if (index < 0)
        return;
    ShowIndoorPlan(b->GetPlans()[index].Key(), true);
    OnIndoorModeEntered(b, index);
}

void CartoWidgetBase::OnIndoorModeEntered(const boost::shared_ptr<Core::IBuildingIndoorData>&, int) {}
void CartoWidgetBase::OnIndoorModeLeft() {}
void CartoWidgetBase::ClearMarkedPlans() {}

} // namespace Cartography
