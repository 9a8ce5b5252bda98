// The map widget's floor chooser over a building's indoor plans.
#include "cartography/widget/CartoWidget.h"

#include "cartography/edges/ICartoEdgeWidgets.h"

#include "core/indoor/IIndoorController.h"
#include "core/indoor/IIndoorData.h"
#include "system/registry/Resolve.h"
#include "ui/widgets/IndoorElevatorWidget.h"

#include <boost/make_shared.hpp>

namespace Cartography {

namespace {
const int floorEdgeLeft = 2;
const int floorEdgeRight = 3;
} // namespace

QRectF CartoWidget::ReferenceRect() const
{
    return mapView_ ? mapView_->geometry() : geometry();
}

void CartoWidget::OnIndoorModeEntered(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int planIndex)
{
    ShowFloorChooser(building, planIndex);
}

void CartoWidget::OnIndoorModeLeft()
{
    RemoveFloorChooser();
}

void CartoWidget::ShowFloorChooser(const boost::shared_ptr<Core::IBuildingIndoorData>& building, int floorIndex)
{
    if (!HasTouchScreen())
        return;
    if (indoorContext_)
        RemoveFloorChooser();
    if (!Resolve<ICartoEdgeWidgets>())
        return;
    indoorContext_ = boost::make_shared<IndoorContext>();
    indoorContext_->plans = building;
    indoorContext_->floorIndex = floorIndex;
    BuildFloorChooser(*indoorContext_);
}

void CartoWidget::BuildFloorChooser(IndoorContext& context)
{
    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (!edges)
        return;
    const QRectF area = ReferenceRect();
    context.portrait = area.width() < area.height() ? 1 : 0;
    auto* chooser = new IndoorElevatorWidget(context.floorIndex);
    chooser->SetBuildingIndoorData(context.plans);
    const bool leftOnly = chooser->property("disableRightLayout").toBool();
    const int edge = leftOnly || context.portrait == 0 ? floorEdgeLeft : floorEdgeRight;
    chooser->ApplyAlignment(edge == floorEdgeRight ? Qt::AlignRight : Qt::AlignLeft);
    chooser->OnSetMarkedPlans(Core::PlanDataKeysSet());
    connect(chooser, &IndoorElevatorWidget::SignalFloorChosen, this, &CartoWidget::OnChangeIndoorPlan);
    connect(this, &CartoWidget::SignalSetMarkedPlans, chooser, &IndoorElevatorWidget::OnSetMarkedPlans);
    context.edgeId = edges->AddWidget(chooser, edge, Qt::AlignTop, 0);
    if (context.edgeId >= 0)
        rightIds_.append(context.edgeId);
}

void CartoWidget::RemoveFloorChooser()
{
    const auto edges = Resolve<ICartoEdgeWidgets>();
    if (!indoorContext_ || !edges)
        return;
    edges->DeleteWidget(indoorContext_->edgeId);
    rightIds_.removeAll(indoorContext_->edgeId);
    indoorContext_.reset();
}

void CartoWidget::OnChangeIndoorPlan(Core::IndoorPlanData plan)
{
    ShowIndoorPlan(plan.Key(), false);
    // A floor picked without a chooser has no floor to keep.
    if (!indoorContext_)
        return;
    const auto controller = Resolve<Core::IIndoorController>();
    const auto data = Resolve<Core::IIndoorData>();
    if (!controller || !data)
        return;
    const auto building = data->GetBuildingIndoorData(Core::IndoorPlanData(plan.layer_id, plan.building_map_oid, 0));
    const int index = building ? controller->GetCurrentPlanIndex(building) : -1;
    if (index >= 0)
        indoorContext_->floorIndex = index;
}

void CartoWidget::OnIndoorPlansLoaded(Core::PlanDataKeysSet keys)
{
    keys.detach();
    emit SignalSetMarkedPlans(keys);
}

void CartoWidget::ClearMarkedPlans()
{
    emit SignalSetMarkedPlans(Core::PlanDataKeysSet());
}

} // namespace Cartography
