// Program-driven moves and zoom of the map widget base.
#include "cartography/widget/CartoWidgetBase.h"

#include "cartography/widget/NaviEventProcessor.h"
#include "cartography/widget/PositionTrackers.h"

#include "carto/geometry/Rounding.h"
#include "carto/input/Controllers.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"
#include "carto/view/Viewport.h"
#include "system/build/IDisplayResolution.h"
#include "system/objects/SpatialObject.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Cartography {

namespace {

const float flyNearDistance = 2.0f;
const float flyNearAngle = 0.1308997f;
const float flyNearScaleRatio = 0.02f;
const float flyFarWidths = 3.0f;
// Screen density when no display component is registered as "monitor".
const float flyFallbackDpi = 250.0f;

TrackedPosition Tracked(const Carto::MapPosition& p)
{
    return {p.x, p.y, p.z, p.scale, p.angle};
}

Carto::Point3d<int> ToPoint3d(const System::MapPoint& p)
{
    return {p.x, p.y, p.z};
}

// The scale the viewport prefers for one object.
const float defaultObjectScale = 4000.0f;

} // namespace

void CartoWidgetBase::FlyTo(const Carto::MapPosition& target, const FlyContext& context, bool skipIfMoving,
                            const boost::function<void()>& completion)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    if (skipIfMoving && IsMovementRunning())
        return;
    SetPendingFly(context, completion);
    if (context.animation == 100) {
        viewport->navigator().set_position(target, false);
        OnMapPositionChanged(target);
        OnFlyFinished();
        return;
    }
    if (context.animation != 200)
        return;
    StartAnimatedFly(target);
}

void CartoWidgetBase::StartAnimatedFly(const Carto::MapPosition& target)
{
    Carto::Viewport* viewport = Viewport();
    Carto::INavigator& navigator = viewport->navigator();
    const auto monitor = System::ResolveByName<System::IDisplayResolution>("monitor");
    const float dpi = monitor ? monitor->GetDisplayResolution() : flyFallbackDpi;
    const Carto::MapPosition c = navigator.position();
    // Differences in 64 bits: far corners of the map overflow 32.
    const double dx = double(std::int64_t(target.x) - c.x), dy = double(std::int64_t(target.y) - c.y);
    const float hundredths = c.scale > 0.0f ? float(std::sqrt(dx * dx + dy * dy)) / c.scale : 0.0f;
    const float distance = float(Carto::truncate_to_int(hundredths)) / 100.0f * 1000.0f * dpi / 25.4f;
    const float turn = std::fabs(target.angle - c.angle);
    const float ratio = c.scale / (target.scale != 0.0f ? target.scale : 1.0f);
    if (distance < flyNearDistance && turn < flyNearAngle && std::fabs(ratio - 1.0f) < flyNearScaleRatio) {
        navigator.set_position(target, false);
        OnMapPositionChanged(target);
        OnFlyFinished();
        return;
    }
    if (naviProcessor_) {
        // A move that replaces a running one ends without a stop of its own: its subscription
        // goes, so that the completion runs once, at the end of the move that holds it.
        if (flySubscription_)
            naviProcessor_->UnsubscribeStopped(flySubscription_);
        flySubscription_ = naviProcessor_->SubscribeStopped(
            [this] {
                flySubscription_ = 0;
                OnFlyFinished();
            },
            0);
    }
    const float width = float(std::max(1u, viewport->size().width));
    if (distance / width >= flyFarWidths || ratio < 0.2f || ratio > 5.0f) {
        navigator.start(boost::make_shared<Carto::ParabolicNavigationController>(
            viewport->screen_coordinates(), viewport->size(), c, 1.2f, target));
        return;
    }
    const float density = dpi / 25.4f;
    const float moveTime = distance / (density * 50.0f / 200.0f);
    const float turnTime = turn / 0.0031415927f;
    const float t = std::max(moveTime, turnTime);
    const float duration = t > 2000.0f ? 2000.0f : (t > 400.0f ? t : 400.0f);
    navigator.start(boost::make_shared<Carto::LinearNavigationController>(navigator.position(), target,
                                                                          std::uint32_t(duration)));
}

void CartoWidgetBase::MoveTo(const Carto::MapPosition& position, const FlyContext& context)
{
    FlyTo(position, context, false, {});
    NotifyMapMoved();
}

void CartoWidgetBase::FlyToShow(const Carto::MapPosition& hint, const System::MapPoint& point,
                                const Carto::Point2d<int>& screenPoint, const FlyContext& context)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport || context.objects.isEmpty() || context.zoomMode == 0)
        return;
    const float scale = FlyScale(context.zoomMode, hint, context.objects);
    const Carto::MapPosition current = GetMapPosition();
    const Carto::MapPosition target =
        viewport->screen_coordinates().position_for_anchor(ToPoint3d(point), screenPoint, scale, current.angle);
    FlyTo(target, context, false, {});
    NotifyPositionTrackers(true);
    if (point.x != current.x || point.y != current.y || point.z != current.z)
        NotifyMapMoved();
}

void CartoWidgetBase::ShowPoints(const QList<System::MapPoint>& points, int mode, const Carto::MapPosition& centre,
                                 int animation, const boost::optional<float>& minScale, bool skipIfMoving,
                                 const boost::optional<float>& azimuth)
{
    const float scale = ScaleToShowPoints(centre, points, mode, minScale);
    FlyContext context;
    context.animation = animation;
    FlyTo({centre.x, centre.y, centre.z, scale, azimuth ? *azimuth : centre.angle}, context, skipIfMoving, {});
}

void CartoWidgetBase::ShowInitialView()
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    FlyContext jump;
    jump.animation = 100;
    // A start position without a usable scale counts as none.
    if (start_ && start_->start && std::isfinite(start_->start->scale) && start_->start->scale > 0.0f) {
        FlyTo(*start_->start, jump, false, {});
        return;
    }
    const Carto::Box<int>& box = viewport->map_bounds();
    const std::int64_t width = std::int64_t(box.x2) - box.x1, height = std::int64_t(box.y2) - box.y1;
    const std::int32_t cx = std::int32_t((std::int64_t(box.x2) + box.x1) / 2);
    const std::int32_t cy = std::int32_t((std::int64_t(box.y2) + box.y1) / 2);
    const Carto::MapPosition centre{cx, cy, 0, GetMapPosition().scale, 0.0f};
    const Carto::IScreenCoordinates& coordinates = viewport->screen_coordinates();
    const Carto::Point3d<int> upper{cx, std::int32_t(cy + height / 2 - 1), 0};
    const Carto::Point3d<int> right{std::int32_t(cx + width / 2 - 1), cy, 0};
    float scale = std::min(coordinates.scale_to_show_point(centre, upper, {}),
                           coordinates.scale_to_show_point(centre, right, {}));
    scale = std::max(std::min(scale, GetMaxScale()), GetMinScale());
    FlyTo({cx, cy, 0, scale, 0.0f}, jump, false, {});
}

void CartoWidgetBase::SetPendingFly(const FlyContext& context, const boost::function<void()>& completion)
{
    pendingFly_ = context;
    flyCompletion_ = completion;
}

void CartoWidgetBase::OnFlyFinished()
{
    pendingFly_.reset();
    // A copy: the callback may start the next move.
    const boost::function<void()> completion = flyCompletion_;
    if (completion)
        completion();
}

bool CartoWidgetBase::IsMovementRunning() const
{
    Carto::Viewport* viewport = Viewport();
    const auto* navigator = viewport ? dynamic_cast<const Carto::Navigator*>(&viewport->navigator()) : nullptr;
    return navigator && navigator->running_controller();
}

Carto::MapPosition CartoWidgetBase::PositionPlacingAt(const Carto::MapPosition& position,
                                                      const Carto::Point2d<int>& point) const
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return position;
    return viewport->screen_coordinates().position_for_anchor({position.x, position.y, position.z}, point,
                                                              position.scale, position.angle);
}

float CartoWidgetBase::ObjectViewScale() const
{
    return std::max(1.5f * GetMinScale(), 3000.0f);
}

float CartoWidgetBase::FlyScale(int zoomMode, const Carto::MapPosition& hint,
                                const QList<System::IActiveObjectPtr>& objects) const
{
    const float preferred = defaultObjectScale;
    switch (zoomMode) {
    case 1: return FitScaleForObjects(hint, objects);
    case 2: return 1.3f * FitScaleForObjects(hint, objects);
    case 3: return 0.95f * preferred;
    case 4: return 1.05f * preferred;
    case 5: return 2.0f * preferred;
    case 6: return GetMaxScale() + (preferred - GetMaxScale()) * 0.65f;
    case 8: return std::max(GetMinScale(), 2420.0f);
    default: return GetMinScale();
    }
}

float CartoWidgetBase::FitScaleForObjects(const Carto::MapPosition& hint,
                                          const QList<System::IActiveObjectPtr>& objects) const
{
    std::int32_t x1 = 1, y1 = 1, x2 = -1, y2 = -1;
    for (const System::IActiveObjectPtr& object : objects) {
        const auto spatial = object ? object->GetSpatialObject() : nullptr;
        if (!spatial || spatial->GetRect().IsUnset())
            continue;
        const System::SpatialRect r = spatial->GetRect();
        if (x2 < x1 || y2 < y1) {
            x1 = r.minX, y1 = r.minY, x2 = r.maxX, y2 = r.maxY;
        } else {
            x1 = std::min(x1, r.minX), y1 = std::min(y1, r.minY);
            x2 = std::max(x2, r.maxX), y2 = std::max(y2, r.maxY);
        }
    }
    const System::MapPoint centre{hint.x, hint.y, hint.z};
    if (x2 < x1 || y2 < y1)
        return std::max(hint.scale, GetMinScale()); // no geometry: keep the scale
    const QList<System::MapPoint> corners = {{x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0}};
    return std::max(FitScaleForPoints(centre, corners), GetMinScale());
}

float CartoWidgetBase::FitScaleForPoint(const System::MapPoint& centre, const System::MapPoint& point) const
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return 0.0f;
    const Carto::MapPosition position{centre.x, centre.y, centre.z, GetMapPosition().scale, GetMapPosition().angle};
    return viewport->screen_coordinates().scale_to_show_point(position, ToPoint3d(point), {});
}

float CartoWidgetBase::FitScaleForPoints(const System::MapPoint& centre, const QList<System::MapPoint>& points) const
{
    float scale = GetMinScale();
    for (const System::MapPoint& p : points)
        scale = std::max(scale, FitScaleForPoint(centre, p));
    return scale;
}

float CartoWidgetBase::ScaleToShowPoints(const Carto::MapPosition& position, const QList<System::MapPoint>& points,
                                         int mode, const boost::optional<float>& minScale) const
{
    float s = FitScaleForPoints({position.x, position.y, position.z}, points);
    if (mode == 1)
        s = std::max(1.5f * s, position.scale);
    else if (mode != 2)
        s = std::max(s, position.scale);
    s = std::max(s, minScale ? *minScale : 2000.0f);
    if (s != position.scale)
        s *= 1.3f;
    return s;
}

Carto::Point2d<int> CartoWidgetBase::ZoomPoint(const boost::optional<Carto::Point2d<int>>& point) const
{
    if (point)
        return *point;
    if (zoomCentre_)
        return Viewport()->screen_coordinates().map_to_screen(ToPoint3d(*zoomCentre_));
    const QRect rect = MapViewRect();
    const std::int64_t x1 = rect.left(), y1 = rect.top(), x2 = x1 + rect.width(), y2 = y1 + rect.height();
    return {std::int32_t((x1 + x2) / 2), std::int32_t((y1 + y2) / 2)};
}

void CartoWidgetBase::ZoomBy(const boost::optional<Carto::Point2d<int>>& point, float factor)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    const Carto::MapPosition current = GetMapPosition();
    const float target = std::max(std::min(factor * current.scale, GetMaxScale()), GetMinScale());
    if (current.scale == target)
        return;
    viewport->navigator().start(boost::make_shared<Carto::ZoomController>(
        current, viewport->screen_coordinates(), ZoomPoint(point), factor > 1.0f ? 1.0f : -1.0f, 0.0f, target));
}

void CartoWidgetBase::ZoomByOverTime(const boost::optional<Carto::Point2d<int>>& point, float factor, float seconds)
{
    Carto::Viewport* viewport = Viewport();
    if (!viewport)
        return;
    const Carto::MapPosition current = GetMapPosition();
    const std::uint32_t duration = Carto::truncate_to_unsigned(1000.0 * seconds);
    viewport->navigator().start(Carto::create_zoom_controller(current, viewport->screen_coordinates(),
                                                              ZoomPoint(point), factor * current.scale, duration,
                                                              false));
}

void CartoWidgetBase::StopMovement()
{
    if (Carto::Viewport* viewport = Viewport())
        viewport->navigator().stop();
}

void CartoWidgetBase::ZoomInStep()
{
    NotifyPositionTrackers(true);
    ZoomBy(boost::none, 0.5f);
}

void CartoWidgetBase::ZoomOutStep()
{
    NotifyPositionTrackers(true);
    ZoomBy(boost::none, 2.0f);
}

void CartoWidgetBase::StartZoomingIn()
{
    NotifyPositionTrackers(true);
    ZoomByOverTime(boost::none, 2e-6f, 5.0f);
}

void CartoWidgetBase::StartZoomingOut()
{
    NotifyPositionTrackers(true);
    ZoomByOverTime(boost::none, 500000.0f, 5.0f);
}

bool CartoWidgetBase::ZoomInAt(const Carto::Point2d<int>& point)
{
    NotifyPositionTrackers(true);
    ZoomBy(point, 0.5f);
    return true;
}

bool CartoWidgetBase::ZoomOutAt(const Carto::Point2d<int>& point)
{
    NotifyPositionTrackers(true);
    ZoomBy(point, 2.0f);
    return true;
}

void CartoWidgetBase::SetZoomCenter(const boost::optional<System::MapPoint>& centre)
{
    zoomCentre_ = centre;
}

void CartoWidgetBase::NotifyMapMoved()
{
    DropPendingCallout();
    NotifyTrackersMoved(Tracked(GetMapPosition()));
}

void CartoWidgetBase::NotifyPositionTrackers(bool byUser)
{
    if (byUser)
        DropPendingCallout();
    NotifyTrackersViewChanged(Tracked(GetMapPosition()), byUser);
}

void CartoWidgetBase::OnMapPositionChanged(const Carto::MapPosition& position)
{
    const QSet<ICallout*> open = callouts_;
    for (ICallout* callout : open)
        callout->EventMapPositionChanged();
    NotifyTrackersUpdated(Tracked(position));
    NotifyPositionTrackers(false);
}

void CartoWidgetBase::OnMapInteraction(const Carto::Shift3d<int>&, float, float)
{
    NotifyMapMoved();
}

} // namespace Cartography
