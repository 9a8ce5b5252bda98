// Identification, long touch, callouts and the point menu of the map widget base.
#include "cartography/widget/CartoWidgetBase.h"

#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"
#include "carto/geometry/Rounding.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ISelector.h"
#include "ui/framework/SimpleButton.h"
#include "core/common/ICartoData.h"
#include "core/common/IActiveGeocodedPoint.h"
#include "core/common/IGeocoder.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QMetaObject>

namespace Cartography {

void CartoWidgetBase::IdentifyAt(const Carto::Point2d<int>& point)
{
    Identify(point, tools_.IdentifyObjectsAt(point));
}

void CartoWidgetBase::Identify(const Carto::Point2d<int>& point, const QList<IdentifiedE3DObject>& objects)
{
    NotifyMapMoved();
    Carto::Viewport* viewport = Viewport();
    QObject* frame = Frame();
    if (!viewport || !frame)
        return;
    const Carto::Point2d<int> map = viewport->screen_coordinates().screen_to_map(point);
    const System::MapPoint mapPoint{map.x, map.y, 0};
    QMetaObject::invokeMethod(frame, "EventIdentify", Qt::QueuedConnection,
                              QGenericArgument("Cartography::ScreenPointQueued", &point),
                              QGenericArgument("Cartography::MapPointQueued", &mapPoint),
                              QGenericArgument("Cartography::IdentifiedE3DObjectsListQueued", &objects));
}

void CartoWidgetBase::LongTouch(const Carto::Point2d<int>& point, Carto::LongTouchStage stage)
{
    if (!CanShowPointMenu())
        return;
    NotifyMapMoved();
    switch (stage) {
    case Carto::LongTouchStage::Started: OnLongPressStarted(point); break;
    case Carto::LongTouchStage::Cancelled: OnLongPressCancelled(point); break;
    case Carto::LongTouchStage::Finished: OnLongPressCompleted(point); break;
    }
}

void CartoWidgetBase::OnLongPressStarted(const Carto::Point2d<int>&) {}
void CartoWidgetBase::OnLongPressCancelled(const Carto::Point2d<int>&) {}

void CartoWidgetBase::OnLongPressCompleted(const Carto::Point2d<int>& point)
{
    OnKeyboardLongTouchStopped();
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    const Carto::MapPosition current = viewport->navigator().position();
    const Carto::Point2d<int> map = viewport->screen_coordinates().screen_to_map(point);
    const Carto::MapPosition position{map.x, map.y, 0, current.scale, current.angle};
    if (const System::IActiveObjectPtr object = GeocodeAt(tools_.IdentifyObjectsAt(point), position))
        ShowPointContextMenu(object);
}

System::IActiveObjectPtr CartoWidgetBase::GeocodeAt(const QList<IdentifiedE3DObject>&,
                                                    const Carto::MapPosition& position)
{
    const auto geocoder = Resolve<IGeocoder>();
    if (!geocoder)
        return nullptr;
    const int scale = Carto::truncate_to_int(double(position.scale) + 0.5);
    return geocoder->GeocodePoint({position.x, position.y, position.z}, 2, boost::none, boost::none, scale);
}

IReferencePoint::Data CartoWidgetBase::GetReferencePoint()
{
    IReferencePoint::Data record(nullptr, 0, IReferencePoint::Data::MapArea);
    Carto::Viewport* viewport = Viewport();
    if (viewport) {
        const int w = int(viewport->size().width), h = int(viewport->size().height);
        const Carto::IScreenCoordinates& coordinates = viewport->screen_coordinates();
        const Carto::Point2d<int> p1 = coordinates.screen_to_map(Carto::Point2d<int>{0, 0});
        const Carto::Point2d<int> p2 = coordinates.screen_to_map(Carto::Point2d<int>{w - 1, h - 1});
        const double dx = double(std::int64_t(p2.x) - p1.x), dy = double(std::int64_t(p2.y) - p1.y);
        record.radius = Carto::truncate_to_int(0.5 + std::sqrt(dy * dy + dx * dx) * 0.5);
    }
    if ((record.object = GetShownObject()))
        return record;
    const auto geocoder = Resolve<IGeocoder>();
    if (!geocoder)
        return IReferencePoint::Data();
    const Carto::Point2d<int> cross = TargetCrossPoint();
    const Carto::Point2d<int> point = viewport && cross.x != 2147483647 && cross.y != 2147483647
                                          ? viewport->screen_coordinates().screen_to_map(cross)
                                          : Carto::Point2d<int>{GetMapPosition().x, GetMapPosition().y};
    const int scale = Carto::truncate_to_int(double(GetMapPosition().scale) + 0.5);
    record.object = geocoder->GeocodePoint({point.x, point.y, 0}, 2, boost::none, boost::none, scale);
    return record;
}

bool CartoWidgetBase::HasValidMapPoint(const System::IActiveObjectPtr& object)
{
    const auto spatial = object ? object->GetSpatialObject() : nullptr;
    if (!spatial || spatial->GetRect().IsUnset())
        return false;
    const auto data = Resolve<ICartoData>();
    const System::SpatialRect r = spatial->GetRect();
    return data && data->ContainsPoint({r.minX, r.minY, 0});
}

QList<boost::shared_ptr<System::ISimpleButton>> CartoWidgetBase::PointMenuItems(bool validMapPoint)
{
    using Button = boost::shared_ptr<System::ISimpleButton>;
    const std::list<Button> all = ResolveList<System::ISimpleButton>("carto_context_point");
    const std::list<Button> needValid = ResolveList<System::ISimpleButton>("carto_point_menu_required_valid_mappoint");
    QList<Button> items;
    for (const Button& item : all) {
        if (!item->IsAvailable())
            continue;
        if (!validMapPoint && std::find(needValid.begin(), needValid.end(), item) != needValid.end())
            continue;
        if (!items.isEmpty() && items.back() == item)
            continue;
        items.append(item);
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Button& a, const Button& b) { return a->GetOrderKey() < b->GetOrderKey(); });
    return items;
}

void CartoWidgetBase::ShowPointContextMenu(const System::IActiveObjectPtr& object)
{
    // The map must be on screen for its menu.
    if (!CanShowPointMenu() || !Frame() || !GraphicsWidget() || !GraphicsWidget()->isVisible())
        return;
    pointMenu_ = CreatePointContextMenu(object, PointMenuItems(HasValidMapPoint(object)), System::UIString());
    if (pointMenu_) {
        HideTargetCross();
        CloseCallouts();
    }
}

void CartoWidgetBase::ShowPointMenu(const QList<boost::shared_ptr<System::ISimpleButton>>& items,
                                    const System::UIString& caption)
{
    if (!CanShowPointMenu())
        return;
    pointMenu_ = CreatePointContextMenu(nullptr, items, caption);
    if (pointMenu_) {
        HideTargetCross();
        CloseCallouts();
    }
}

bool CartoWidgetBase::CanShowPointMenu() const
{
    // Another screen picking a point on the map holds a selector.
    const auto screens = Resolve<System::IScreenManager>();
    return !screens || !screens->GetSelector();
}

int CartoWidgetBase::GetCalloutState() const
{
    return pointMenu_ ? 2 : (callouts_.isEmpty() ? 0 : 1);
}

System::IActiveObjectPtr CartoWidgetBase::GetShownObject() const
{
    if (pointMenu_)
        return pointMenu_->GetObject();
    return callouts_.isEmpty() ? nullptr : (*callouts_.begin())->GetObject();
}

bool CartoWidgetBase::HasCallouts() const
{
    return !callouts_.isEmpty();
}

CalloutData CartoWidgetBase::GetCalloutData() const
{
    CalloutData data;
    if (callouts_.isEmpty())
        return data;
    const ICallout* first = *callouts_.begin();
    data.key = first->GetObjectKey();
    data.keys = {data.key};
    data.point = first->GetMapPoint();
    data.object = first->GetObject();
    return data;
}

ICallout* CartoWidgetBase::ShowCallout(const CalloutData& data)
{
    HideTargetCross();
    CloseCallouts();
    ICallout* callout = CreateCallout(data);
    if (callout)
        callouts_.insert(callout);
    return callout;
}

void CartoWidgetBase::ShowCalloutInView(const CalloutData& data, const FlyContext& context)
{
    ICallout* callout = ShowCallout(data);
    if (!callout || !Viewport())
        return;
    const QPoint anchor = callout->GetAnchorOffset();
    const QRect rect = callout->GetRect();
    const QRect view = MapViewRect();
    const QMargins margins = CalloutPadding();
    const int vy2 = view.top() + view.height();
    int top = view.height() / 2 - anchor.y();
    if (top + rect.height() > vy2 - margins.bottom())
        top = vy2 - margins.bottom() - rect.height();
    top = std::max(top, view.top() + margins.top());
    const Carto::Point2d<int> target{view.left() + anchor.x() + (view.width() - rect.width()) / 2, top + anchor.y()};
    const System::MapPoint point = callout->GetMapPoint();
    const Carto::MapPosition current = GetMapPosition();
    const Carto::MapPosition position = PositionPlacingAt({point.x, point.y, point.z, current.scale, current.angle},
                                                          target);
    if (context.zoomMode == 0)
        MoveTo(position, context);
    else
        FlyToShow(position, point, target, context);
}

void CartoWidgetBase::MoveToObjectAndShowCallout(const CalloutData& data, const FlyContext& context)
{
    const System::MapPoint target = data.point;
    const Carto::MapPosition hint{target.x, target.y, target.z, GetMapPosition().scale, GetMapPosition().angle};
    const float scale = FlyScale(context.zoomMode, hint, {});
    NotifyPositionTrackers(true);
    NotifyMapMoved();
    pendingCallout_ = data;
    // Another floor of the building shown: that floor first.
    if (IsIndoorActive() && context.plan) {
        const Core::IndoorPlanDataUniqueKey current = CurrentIndoorPlan();
        if (context.plan->layer_id == current.layer_id && context.plan->building_map_oid == current.building_map_oid &&
            context.plan->plan_id != current.plan_id)
            SelectIndoorPlan(*context.plan);
    }
    QObject* frame = Frame();
    FlyTo({target.x, target.y, target.z, scale, GetMapPosition().angle}, context, false, [frame] {
        if (frame)
            QMetaObject::invokeMethod(frame, "ShowCalloutAfterMoveToObjectCallback", Qt::DirectConnection);
    });
}

void CartoWidgetBase::ShowPendingCallout()
{
    if (!pendingCallout_)
        return;
    const CalloutData pending = *pendingCallout_;
    pendingCallout_.reset();
    ShowCallout(pending);
}

void CartoWidgetBase::DropPendingCallout()
{
    pendingCallout_.reset();
}

void CartoWidgetBase::CloseCallouts()
{
    const QSet<ICallout*> open = callouts_;
    for (ICallout* callout : open)
        callout->Close();
    callouts_.clear();
}

void CartoWidgetBase::RemoveCallout(ICallout* callout)
{
    callouts_.remove(callout);
}

bool CartoWidgetBase::CloseOverlays()
{
    const bool open = pointMenu_ || !callouts_.isEmpty();
    ClosePointMenu();
    CloseCallouts();
    return open;
}

void CartoWidgetBase::ClosePointMenu()
{
    if (pointMenu_)
        pointMenu_->Close();
}

void CartoWidgetBase::DismissPointMenu()
{
    if (pointMenu_)
        pointMenu_->Dismiss();
}

void CartoWidgetBase::OnPointMenuClosed()
{
    pointMenu_ = nullptr;
}

QMargins CartoWidgetBase::CalloutPadding() const
{
    const QRect view = MapViewRect();
    const int h = int(view.width() * 0.05), v = int(view.height() * 0.05);
    return QMargins(h, v, h, v);
}

} // namespace Cartography
