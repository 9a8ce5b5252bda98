// The map screen's requests from other screens, its record across screen switches, and taps.
#include "cartography/screen/frame/CartoFrameMap.h"

#include "cartography/objects/ICartoObjectFactory.h"
#include "cartography/widget/CartoWidgetBase.h"

#include "core/common/ICartoData.h"
#include "core/datafiles/QueryCache.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"

#include <QMetaObject>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>

namespace Cartography {

namespace {

FlyContext AnimatedFlight()
{
    FlyContext fly;
    fly.animation = 200;
    return fly;
}

// The points a show policy keeps; the position's centre and scale change for policy 2. None for
// an unknown policy.
boost::optional<QList<System::MapPoint>> PointsOfPolicy(const QList<System::MapPoint>& points, int policy,
                                                          Carto::MapPosition& position)
{
    switch (policy) {
    case 0:
        return points;
    case 1: {
        int best = 0;
        std::int64_t bestDistance = -1;
        for (int i = 0; i < points.size(); ++i) {
            const std::int64_t dx = std::int64_t(points[i].x) - position.x;
            const std::int64_t dy = std::int64_t(points[i].y) - position.y;
            const std::int64_t d = dx * dx + dy * dy;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return QList<System::MapPoint>{points[best]};
    }
    case 2: {
        std::int64_t minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (const System::MapPoint& p : points) {
            minX = std::min<std::int64_t>(minX, p.x);
            maxX = std::max<std::int64_t>(maxX, p.x);
            minY = std::min<std::int64_t>(minY, p.y);
            maxY = std::max<std::int64_t>(maxY, p.y);
        }
        // 64-bit sums: far corners do not wrap around.
        position.x = std::int32_t((minX + maxX) / 2);
        position.y = std::int32_t((minY + maxY) / 2);
        position.z = 0;
        position.scale = 0;
        return points;
    }
    default:
        QZ_LOG(1, "Show", QStringLiteral("Unrecognized show_policy value"));
        return boost::none;
    }
}

} // namespace

void CartoFrameMap::SwitchWith(const CartoFrameInternalData& data)
{
    const auto context = boost::make_shared<System::IFrameContext>(data);
    const auto frame = System::ResolveById<System::IScreenFrame>(frame_.GetId());
    const auto manager = Resolve<System::IScreenManager>();
    if (frame && manager)
        manager->ShowScreenFrame(frame, context, 1, QVariant());
}

void CartoFrameMap::ShowMap()
{
    SwitchWith(CartoFrameInternalData());
}

ViewPosition CartoFrameMap::GetMapPosition()
{
    Carto::MapPosition p{0, 0, 0, 0.0f, 0.0f};
    if (widget_)
        p = widget_->GetMapPosition();
    else if (const auto last = LoadLastPosition())
        p = *last;
    return CopyViewPosition<ViewPosition>(p);
}

void CartoFrameMap::MoveMapTo(const boost::optional<System::MapPoint>& centre, const boost::optional<float>& scale,
                              const boost::optional<float>& azimuth,
                              const boost::optional<std::pair<float, float>>& offset, bool skipIfMoving)
{
    Carto::MapPosition position{0, 0, 0, 0.0f, 0.0f};
    if (widget_)
        position = widget_->GetMapPosition();
    if (centre) {
        position.x = centre->x;
        position.y = centre->y;
        position.z = centre->z;
    }
    if (scale)
        position.scale = *scale;
    if (azimuth)
        position.angle = *azimuth;
    if (!IsShowingOrShown()) {
        CartoFrameInternalData data;
        data.position = position;
        SwitchWith(data);
        return;
    }
    if (!widget_)
        return;
    if (offset) {
        const QSize size = widget_->GetViewportSize();
        const Carto::Point2d<int> at{int(size.width() * offset->first), int(size.height() * offset->second)};
        position = widget_->PositionPlacingAt(position, at);
    }
    widget_->FlyTo(position, AnimatedFlight(), skipIfMoving, {});
}

void CartoFrameMap::ShowPoints(const QList<System::MapPoint>& points, int policy, const boost::optional<float>& scale,
                               bool skipIfMoving, const boost::optional<float>& azimuth)
{
    Carto::MapPosition position = CopyViewPosition<Carto::MapPosition>(GetMapPosition());
    if (scale)
        position.scale = *scale;
    boost::optional<QList<System::MapPoint>> shown;
    if (!points.isEmpty())
        shown = PointsOfPolicy(points, policy, position);
    if (!shown || shown->isEmpty()) {
        ShowMap();
        return;
    }
    if (!IsShowingOrShown()) {
        CartoFrameInternalData data;
        data.position = position;
        data.points = CartoFrameInternalData::Points{policy, *shown};
        SwitchWith(data);
        return;
    }
    if (widget_)
        widget_->ShowPoints(*shown, policy, position, 200, boost::none, skipIfMoving, azimuth);
}

bool CartoFrameMap::MoveToLastPoint(const QList<System::MapPoint>& points, const std::function<void()>& finished)
{
    if (points.isEmpty() || !widget_ || !IsShowingOrShown())
        return false;
    const Carto::MapPosition current = widget_->GetMapPosition();
    const Carto::MapPosition target{points.last().x, points.last().y, 0, widget_->ObjectViewScale(), current.angle};
    boost::function<void()> completion;
    if (finished)
        completion = finished;
    widget_->FlyTo(target, AnimatedFlight(), false, completion);
    return true;
}

void CartoFrameMap::SetZoomCenter(const boost::optional<System::MapPoint>& centre)
{
    if (widget_)
        widget_->SetZoomCenter(centre);
}

bool CartoFrameMap::IsIndoorShown() const
{
    return widget_ && widget_->IsIndoorActive();
}

void CartoFrameMap::ShowCallout(const CalloutData& data, const FlyContext& fly)
{
    switch (frame_.GetState()) {
    case System::IScreenFrame::Showing:
        return;
    case System::IScreenFrame::Shown:
        if (widget_) {
            widget_->CloseCallouts();
            widget_->ShowCalloutInView(data, fly);
        }
        return;
    default: {
        CartoFrameInternalData record;
        record.callout = data;
        record.fly = fly;
        record.selection = data.keys;
        SwitchWith(record);
    }
    }
}

void CartoFrameMap::MoveToObjectAndShowCallout(const CalloutData& data, const FlyContext& fly)
{
    if (IsShowingOrShown()) {
        if (widget_)
            widget_->MoveToObjectAndShowCallout(data, fly);
        return;
    }
    CartoFrameInternalData record;
    record.calloutAfterMove = data;
    record.fly = fly;
    SwitchWith(record);
}

void CartoFrameMap::OnContextTaken(const System::IFrameContextPtr& context)
{
    const auto data = GetOrCreateInternalData(context);
    data->callout = boost::none;
    if (widget_ && widget_->HasCallouts())
        data->callout = widget_->GetCalloutData();
    data->position = boost::none;
    if (widget_)
        data->position = widget_->GetMapPosition();
    data->elementStates = MapElements::SaveStates();
    data->calloutAfterMove = boost::none;
    data->points = boost::none;
    data->fly = boost::none;
}

void CartoFrameMap::OnContextSet(const System::IFrameContextPtr& context, bool active)
{
    const auto data = GetOrCreateInternalData(context);
    if (active && data->elementStates)
        MapElements::RestoreStates(*data->elementStates);
    if (!data->callout) {
        if (!active && widget_)
            widget_->CloseCallouts();
        return;
    }
    System::IActiveObjectPtr object;
    if (!GetActiveObjectByMapId(data->callout->key, object)) {
        data->callout = boost::none;
        return;
    }
    const Carto::ComplexId key = data->callout->key;
    const bool listed = std::any_of(data->selection.cbegin(), data->selection.cend(), [&key](const Carto::ComplexId& k) {
        return k.layer_id == key.layer_id && k.object_id == key.object_id;
    });
    if (!listed)
        data->selection.append(key);
}

void CartoFrameMap::Replay(const CartoFrameInternalData& data)
{
    if (!widget_)
        return;
    if (!data.points && data.position) {
        FlyContext jump;
        jump.animation = 100;
        widget_->FlyTo(*data.position, jump, false, {});
    }
    if (data.points)
        widget_->ShowPoints(data.points->points, data.points->policy,
                            data.position ? *data.position : widget_->GetMapPosition(), 200, boost::none, false);
    if (data.callout) {
        widget_->CloseCallouts();
        if (data.fly)
            widget_->ShowCalloutInView(*data.callout, *data.fly);
        else
            widget_->ShowCallout(*data.callout);
    }
    if (data.calloutAfterMove && data.fly) {
        widget_->CloseCallouts();
        widget_->MoveToObjectAndShowCallout(*data.calloutAfterMove, *data.fly);
    }
}

Carto::ComplexId CartoFrameMap::ForwardMapClick(const Carto::ComplexId& id)
{
    const auto cache = Core::GetQueryCache();
    if (!cache)
        return id;
    VortData::tbl_map_click_forw::i_query_map_to_map* query = cache->GetMapClickForwQuery();
    if (!query || !query->find(id.object_id, id.layer_id))
        return id;
    Carto::ComplexId forwarded;
    forwarded.layer_id = query->get_dst_map_layer_id();
    forwarded.object_id = query->get_dst_map_oid();
    return forwarded;
}

bool CartoFrameMap::GetActiveObjectByMapId(const Carto::ComplexId& id, System::IActiveObjectPtr& object) const
{
    object.reset();
    const auto factories = ResolveList<ICartoObjectFactory>(std::string(), 1);
    if (factories.empty())
        return false;
    ICartoObjectFactory& factory = *factories.front();
    IdentifiedMapObject hit;
    hit.layer = int(id.layer_id);
    hit.id = int(id.object_id);
    object = factory.FindLinkedObject(hit);
    if (!object && factoryLayers_.contains(id.layer_id))
        object = factory.MakeMapObject(hit, nullptr);
    return object && id.layer_id != 0 && id.object_id != 0;
}

void CartoFrameMap::EventIdentify(ScreenPointQueued, MapPointQueued point, IdentifiedE3DObjectsListQueued objects)
{
    const auto maps = ResolveList<ICartoData>(std::string(), 1);
    if (!maps.empty() && !maps.front()->ContainsPoint(point))
        return;
    for (const IdentifiedE3DObject& found : objects) {
        if (found.key.layer_id == 0 && found.key.object_id == 0)
            continue;
        const Carto::ComplexId forwarded = ForwardMapClick(found.key);
        System::IActiveObjectPtr object;
        if (!GetActiveObjectByMapId(forwarded, object))
            continue;
        if (!widget_)
            return;
        widget_->CloseCallouts();
        CalloutData data;
        data.keys = {forwarded};
        data.key = forwarded;
        data.point.x = found.point.x;
        data.point.y = found.point.y;
        data.point.z = found.point.z;
        data.object = object;
        widget_->ShowCalloutInView(data, AnimatedFlight());
        return;
    }
}

void CartoFrameMap::ShowCalloutAfterMoveToObjectCallback()
{
    QMetaObject::invokeMethod(this, "EventShowCalloutAfterMoveToObjectCallback", Qt::QueuedConnection);
}

void CartoFrameMap::EventShowCalloutAfterMoveToObjectCallback()
{
    if (widget_)
        widget_->ShowPendingCallout();
}

} // namespace Cartography
