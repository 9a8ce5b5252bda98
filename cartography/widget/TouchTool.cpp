#include "cartography/widget/TouchTool.h"

#include "cartography/screen/FlickVelocityEstimator.h"

#include "carto/input/Controllers.h"
#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"
#include "carto/view/ScreenCoordinates.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Cartography {

namespace {

constexpr float kZoomThreshold = 1.15f;
constexpr float kZoomOutThreshold = 0.8695652f; // 1 / 1.15
constexpr float kRotateThreshold = 0.0872665f;  // 5 degrees

// The counted (not released) points of one event and the states of all of them.
struct TouchSummary
{
    Carto::Point2d<int> centroid{0, 0};
    float spread = 0.0f;
    float angle = 0.0f;
    int count = 0;
    std::int32_t states = 0;
};

TouchSummary summarise(const Carto::TouchEvent& event)
{
    TouchSummary s;
    std::int64_t sumX = 0, sumY = 0;
    std::int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
    Carto::Point2d<int> first{0, 0}, last{0, 0};
    for (const Carto::TouchPoint& point : event.touch_points()) {
        s.states |= point.state;
        if (point.state == Carto::Released)
            continue;
        const Carto::Point2d<int>& p = point.position;
        if (s.count == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
            first = p;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
            last = p;
        }
        sumX += p.x;
        sumY += p.y;
        ++s.count;
    }
    if (s.count == 0)
        return s;
    s.centroid = {std::int32_t(sumX / s.count), std::int32_t(sumY / s.count)};
    const float w = float(maxX - minX), h = float(maxY - minY);
    s.spread = std::sqrt(w * w + h * h);
    if (s.count >= 2) {
        float vx = float(first.x - last.x), vy = float(first.y - last.y);
        const float length = std::sqrt(vx * vx + vy * vy);
        const float scale = length != 0.0f ? 1.0f / length : std::numeric_limits<float>::max();
        vx *= scale;
        vy *= scale;
        s.angle = vy < 0.0f ? std::acos(vx) : -std::acos(vx);
    }
    return s;
}

} // namespace

class TouchTool::Impl
{
public:
    enum class GestureMode
    {
        Undecided = 0,
        Zoom = 1,
        Rotate = 2,
    };

    Impl(Carto::IViewport* viewport, const MoveCallback& onMove)
        : viewport(viewport), onMove(onMove), estimator(viewport)
    {
    }

    void step(const TouchSummary& now);
    void release();

    Carto::IViewport* viewport;
    Carto::Point2d<int> lastCentroid{0, 0};
    float lastSpread = 0.0f;
    float lastAngle = 0.0f;
    MoveCallback onMove;
    GestureMode mode = GestureMode::Undecided;
    float pendingAngle = 0.0f;
    float pendingScale = 1.0f;
    bool rotationEnabled = true;
    std::vector<TouchTrackSample> samples;
    FlickVelocityEstimator estimator;
};

void TouchTool::Impl::step(const TouchSummary& now)
{
    Carto::INavigator& navigator = viewport->navigator();
    const Carto::MapPosition pos = navigator.position();
    Carto::MapPosition next = pos;
    const int kind = viewport->projection_kind();
    const auto converter = viewport->create_screen_coordinates(pos, viewport->size(), kind, viewport->dpi(),
                                                               navigator.scale_to_slope(unsigned(kind)));
    const Carto::Point2d<int> a = converter->screen_to_map(lastCentroid);
    const Carto::Point2d<int> b = converter->screen_to_map(now.centroid);
    if (now.count == 1) {
        next.x = Carto::truncate_to_int(double(next.x) + a.x - b.x);
        next.y = Carto::truncate_to_int(double(next.y) + a.y - b.y);
    } else {
        // Fingers on one pixel, now or before, give no measure of a pinch.
        const float change = now.spread != 0.0f && lastSpread != 0.0f ? lastSpread / now.spread : 1.0f;
        const float ratio = change * pendingScale;
        // The angles jump by 2π where the finger pair passes the horizontal: the turn between two
        // events is the short one.
        const float rotation = Carto::normalize_angle(lastAngle - now.angle) + pendingAngle;
        pendingAngle = 0.0f;
        pendingScale = 1.0f;
        if (mode == GestureMode::Undecided) {
            if (ratio >= kZoomThreshold || ratio <= kZoomOutThreshold)
                mode = GestureMode::Zoom;
            else if (std::fabs(rotation) > kRotateThreshold && rotationEnabled)
                mode = GestureMode::Rotate;
            else {
                pendingScale = ratio;
                pendingAngle = rotation;
            }
        }
        if (mode != GestureMode::Undecided) {
            next.x = Carto::round_to_int(float(b.x) + ratio * float(next.x - b.x));
            next.y = Carto::round_to_int(float(b.y) + ratio * float(next.y - b.y));
            next.z = Carto::round_to_int(ratio * float(next.z));
            next.scale = next.scale * ratio;
            samples.clear();
            if (mode == GestureMode::Rotate)
                next.angle += rotation;
        }
    }
    navigator.set_position(next, true);
    if (onMove)
        onMove(Carto::Shift3d<int>{Carto::truncate_to_int(double(next.x) - pos.x),
                                   Carto::truncate_to_int(double(next.y) - pos.y),
                                   Carto::truncate_to_int(double(next.z) - pos.z)},
               next.angle - pos.angle, next.scale / pos.scale);
}

void TouchTool::Impl::release()
{
    const FlickVelocity v = estimator.Estimate(samples);
    if (v.vx == 0 && v.vy == 0) {
        viewport->set_motion_state(0);
    } else {
        Carto::INavigator& navigator = viewport->navigator();
        const float dpi = viewport->dpi();
        const std::uint32_t duration =
            Carto::kinematic_movement_duration(navigator.position(), float(v.vx), float(v.vy), dpi);
        const std::int64_t squares = std::int64_t(v.vx) * v.vx + std::int64_t(v.vy) * v.vy;
        const std::int32_t speed = Carto::round_to_int(std::sqrt(float(squares)));
        if (speed > 0 && duration > 0)
            navigator.start(boost::make_shared<Carto::KinematicMovementController>(navigator.position(), float(v.vx),
                                                                                   float(v.vy), dpi));
    }
    samples.clear();
}

TouchTool::TouchTool(Carto::IViewport* viewport, const MoveCallback& onMove) : impl_(new Impl(viewport, onMove)) {}

TouchTool::~TouchTool() = default;

void TouchTool::on_touch(Carto::TouchEvent& event)
{
    if (event.accepted())
        return;
    event.accept();
    Impl& d = *impl_;
    if (event.touch_points().empty()) {
        d.viewport->set_motion_state(0);
        return;
    }
    const Carto::MapPosition pos = d.viewport->navigator().position();
    for (const Carto::TouchPoint& point : event.touch_points())
        d.samples.push_back({point.position.x, point.position.y, pos.x, pos.y, pos.z, std::uint32_t(event.timestamp())});
    const TouchSummary now = summarise(event);
    if (now.states == Carto::Moved) {
        d.step(now);
    } else if (now.states & Carto::Pressed) {
        d.mode = Impl::GestureMode::Undecided;
        d.viewport->navigator().stop();
        d.viewport->set_motion_state(1);
        d.pendingAngle = 0.0f;
        d.pendingScale = 1.0f;
    } else if (now.states == Carto::Released) {
        d.release();
        d.pendingAngle = 0.0f;
        d.mode = Impl::GestureMode::Undecided;
        d.pendingScale = 1.0f;
    }
    d.lastCentroid = now.centroid;
    d.lastSpread = now.spread;
    d.lastAngle = now.angle;
}

void TouchTool::on_cancel(Carto::CancelEvent&)
{
    impl_->viewport->set_motion_state(0);
}

void TouchTool::SetRotationEnabled(bool enabled)
{
    impl_->rotationEnabled = enabled;
}

void TouchTool::SetOnMove(const MoveCallback& onMove)
{
    impl_->onMove = onMove;
}

} // namespace Cartography
