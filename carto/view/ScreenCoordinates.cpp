#include "carto/view/ScreenCoordinates.h"

#include "carto/geometry/FixedPoint.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"

#include "engine/scene/CSceneViewPort.h"

#include <algorithm>
#include <cmath>

namespace Carto {

namespace {

using tme::tmrender::CameraPose;
using tme::tmrender::CSceneViewPort;
using tme::tmrender::CViewCamera;
using tme::tmrender::CViewProjection;
using real = tmmath::hardfloat::real32_t;

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kFitTolerance = 0.003f;
constexpr int kFitIterations = 100;

ScaleToSlope default_slope(unsigned kind)
{
    if (kind == 1)
        return ScaleToSlopeLinear(7000.0f, 250.0f, 0.0f, 0.7853982f);
    return ScaleToSlopeConstant(0.0f);
}

int engine_kind(unsigned kind)
{
    return kind == 1 ? 0 : 1;
}

tmmath::vector3r scene_point(const Point3d<int>& p)
{
    tmmath::vector3r v;
    tmmath::from_fixedpoint3(p.x, p.y, p.z, v.x, v.y, v.z);
    return v;
}

Point2d<int> map_point(const tmmath::vector3r& v)
{
    return {tmmath::to_fixedpoint(v.x), tmmath::to_fixedpoint(v.y)};
}

tmmath::vector2r screen_point(const Point2d<float>& p)
{
    return {p.x, p.y};
}

tmmath::vector2r pixel_point(const Point2d<int>& p, float shift)
{
    return {float(p.x) + shift, float(p.y) + shift};
}

Point2d<int> ground(const CSceneViewPort& view, const tmmath::vector2r& s)
{
    return map_point(view.screenToMapPlane(s));
}

boost::optional<Point3d<int>> at_height(const CSceneViewPort& view, const tmmath::vector2r& s, std::int32_t height)
{
    tmmath::vector3r out{0, 0, 0};
    if (view.screenToPlaneAtHeight(s, tmmath::from_fixedpoint(height), out))
        return boost::none;
    Point3d<int> result;
    tmmath::to_fixedpoint3(out.x, out.y, out.z, result.x, result.y, result.z);
    return result;
}

Point2d<float> projected(const CSceneViewPort& view, const Point3d<int>& point)
{
    tmmath::vector2r s{0, 0};
    view.projectToScreen(scene_point(point), s);
    return {s.x, s.y};
}

} // namespace

class ScreenCoordinates::Impl
{
public:
    std::unique_ptr<CSceneViewPort> ownedViewport;
    CSceneViewPort* viewport = nullptr;
    std::unique_ptr<CViewProjection> ownedProjection;
    const CViewProjection* projection = nullptr;
    const INavigator* navigator = nullptr;
    ScaleToSlope isometric = default_slope(0);
    ScaleToSlope perspective = default_slope(1);

    float half_height_in_scene_units() const
    {
        return viewport->metresToSpace(viewport->screenToMetres(viewport->getScreenSize().y * 0.5f));
    }
    float tan_half_fov() const { return std::tan(viewport->getFieldOfView() * 0.5f * real::DegToRadMultiplyer); }

    float distance_for_scale(float scale) const
    {
        const float h = half_height_in_scene_units();
        const float t = tan_half_fov();
        return t != 0.0f ? scale * h / t : scale * h * real::Max;
    }
    float scale_for_distance(float distance) const
    {
        const float h = half_height_in_scene_units();
        return h != 0.0f ? distance * tan_half_fov() / h : distance * tan_half_fov() * real::Max;
    }

    CameraPose camera_for(const MapPosition& position) const
    {
        const ScaleToSlope& function = viewport->getProjectionMode() == 0 ? perspective : isometric;
        const float slope = function(position.scale);
        const tmmath::vector3r target = scene_point({position.x, position.y, position.z});
        const float d = distance_for_scale(position.scale);
        tmmath::vector3r o{0.0f, 0.0f, d};
        if (slope != 0.0f)
            o = {0.0f, -d * std::sin(slope), d * std::cos(slope)};
        if (position.angle != 0.0f) {
            const float y = o.y;
            o.x = -std::sin(position.angle) * y;
            o.y = std::cos(position.angle) * y;
        }
        CameraPose pose;
        pose.target = target;
        // A raised target keeps the same offset: the eye stays above it.
        pose.eye = target + o;
        if (slope == 0.0f) {
            pose.up = {-std::sin(position.angle), std::cos(position.angle), 0.0f};
        } else {
            const tmmath::vector3r v = target - pose.eye;
            pose.up = tmmath::cross(tmmath::cross(v, tmmath::ZAxis), v);
        }
        return pose;
    }

    // A copy of the current view placed for the position.
    CSceneViewPort view_for(const MapPosition& position) const
    {
        const CameraPose pose = camera_for(position);
        CViewProjection record = *projection;
        record.setDistance(tmmath::length(pose.target - pose.eye));
        CSceneViewPort copy = *viewport;
        copy.setProjectionAndCamera(pose, record);
        return copy;
    }

    float min_scale() const { return navigator ? navigator->min_scale() : 0.0f; }

    float isometric_fit(const MapPosition& p, const Point3d<int>& point, const Margins& margins, float s) const;
    float perspective_fit(const MapPosition& p, const Point3d<int>& point, const Margins& margins, float s) const;
};

float ScreenCoordinates::Impl::isometric_fit(const MapPosition& p, const Point3d<int>& point, const Margins& margins,
                                             float s) const
{
    const int w = projection->widthDots;
    const int h = projection->heightDots;
    const int hw = int(w * 0.5f);
    const int hh = int(h * 0.5f);
    const float xMin = float(int(margins.left) - hw);
    const float yMin = float(int(margins.top) - hh);
    const float xMax = float(w - int(margins.right) - hw);
    const float yMax = float(h - int(margins.bottom) - hh);
    for (int i = 0; i < kFitIterations; ++i) {
        MapPosition at = p;
        at.scale = s;
        const Point2d<float> screen = projected(view_for(at), point);
        const float X = screen.x - w * 0.5f;
        const float Y = screen.y - h * 0.5f;
        float k = real::Max;
        const struct
        {
            float coordinate;
            float edge;
        } edges[] = {{Y, yMin}, {Y, yMax}, {X, xMin}, {X, xMax}};
        for (const auto& e : edges) {
            const float r = e.edge != 0.0f ? e.coordinate / e.edge : 0.0f;
            if (r < 0.0f)
                continue;
            if (xMin * r - 0.5f <= X && X <= xMax * r + 0.5f && yMin * r - 0.5f <= Y && Y <= yMax * r + 0.5f)
                k = std::min(k, r);
        }
        if (std::fabs(k - 1.0f) < kFitTolerance)
            break;
        // No edge gives a usable ratio: no further step can bring the point onto the margin.
        if (!(k > 0.0f) || k == real::Max)
            break;
        s *= k;
    }
    return s;
}

float ScreenCoordinates::Impl::perspective_fit(const MapPosition& p, const Point3d<int>& point, const Margins& margins,
                                               float s) const
{
    const tmmath::vector3r target = scene_point({p.x, p.y, p.z});
    const tmmath::vector3r q = scene_point(point);
    const float w = float(projection->widthDots);
    const float h = float(projection->heightDots);
    for (int i = 0; i < kFitIterations; ++i) {
        MapPosition at = p;
        at.scale = s;
        const CameraPose pose = camera_for(at);
        const CSceneViewPort view = view_for(at);
        const tmmath::vector3r d = tmmath::normalise(pose.target - pose.eye);
        // Each margin line as two screen points; its plane holds both rays through them.
        const tmmath::vector2r lines[4][2] = {
            {{0.0f, float(margins.top)}, {w, float(margins.top)}},
            {{0.0f, h - float(margins.bottom)}, {w, h - float(margins.bottom)}},
            {{float(margins.left), 0.0f}, {float(margins.left), h}},
            {{w - float(margins.right), 0.0f}, {w - float(margins.right), h}},
        };
        float tMax = -real::Max;
        for (const auto& line : lines) {
            const tmmath::ray3r a = view.screenToRay(line[0]);
            const tmmath::ray3r b = view.screenToRay(line[1]);
            const tmmath::vector3r n = tmmath::normalise(tmmath::cross(a.direction, (b.origin + b.direction) - a.origin));
            const float c = -tmmath::dot(n, a.origin);
            const float nd = tmmath::dot(n, d);
            if (nd == 0.0f)
                continue;
            tMax = std::max(tMax, -(tmmath::dot(n, q) + c) / nd);
        }
        const float eyeDistance = tmmath::length(pose.eye - pose.target);
        if (tMax == -real::Max || !std::isfinite(tMax))
            break;
        if (std::fabs(tMax) < kFitTolerance || std::fabs(tMax) < kFitTolerance * eyeDistance)
            break;
        const tmmath::vector3r eye = pose.eye - d * tMax;
        s = scale_for_distance(tmmath::length(eye - target));
    }
    return s;
}

ScreenCoordinates::ScreenCoordinates() : impl_(new Impl) {}

ScreenCoordinates::ScreenCoordinates(const MapPosition& position, std::int32_t width, std::int32_t height,
                                     unsigned projectionKind, float dotsPerInch, float fieldOfView, float mmPerSceneUnit,
                                     const ScaleToSlope& slope)
    : impl_(new Impl)
{
    impl_->ownedViewport.reset(new CSceneViewPort(mmPerSceneUnit, dotsPerInch));
    impl_->viewport = impl_->ownedViewport.get();
    impl_->ownedProjection.reset(new CViewProjection());
    impl_->projection = impl_->ownedProjection.get();
    set_scale_to_slope(projectionKind, slope);
    const int kind = engine_kind(projectionKind);
    impl_->viewport->setParameters(kind, fieldOfView, dotsPerInch, {width, height});
    const CameraPose pose = impl_->camera_for(position);
    CViewCamera camera;
    camera.set(pose);
    float nearPlane = 0.0f, farPlane = 0.0f;
    tme::tmrender::CView::computeNearFar(fieldOfView, camera, tmmath::MapPlane, nearPlane, farPlane);
    impl_->ownedProjection->set({width, height}, dotsPerInch, fieldOfView, nearPlane, farPlane, kind,
                                impl_->distance_for_scale(position.scale), false);
    impl_->viewport->updateFromSpaceUnit(mmPerSceneUnit, *impl_->projection, camera, tmmath::IdentityMatrix);
}

ScreenCoordinates::~ScreenCoordinates() = default;

void ScreenCoordinates::attach(CSceneViewPort* viewport, const CViewProjection* projection, const INavigator* navigator)
{
    impl_->projection = projection;
    impl_->navigator = navigator;
    impl_->viewport = viewport;
}

void ScreenCoordinates::set_scene_viewport(CSceneViewPort* viewport)
{
    impl_->viewport = viewport;
}

void ScreenCoordinates::set_navigator(const INavigator* navigator)
{
    impl_->navigator = navigator;
}

CameraPose ScreenCoordinates::camera_for(const MapPosition& position) const
{
    return impl_->camera_for(position);
}

ScaleToSlope ScreenCoordinates::scale_to_slope(unsigned projectionKind) const
{
    return projectionKind == 1 ? impl_->perspective : impl_->isometric;
}

void ScreenCoordinates::set_scale_to_slope(unsigned projectionKind, const ScaleToSlope& slope)
{
    (projectionKind == 1 ? impl_->perspective : impl_->isometric) = slope ? slope : default_slope(projectionKind);
}

float ScreenCoordinates::distance_for_scale(float scale) const
{
    return impl_->distance_for_scale(scale);
}

float ScreenCoordinates::scale_for_distance(float distance) const
{
    return impl_->scale_for_distance(distance);
}

Point2d<int> ScreenCoordinates::screen_to_map(const Point2d<int>& pixel) const
{
    return ground(*impl_->viewport, pixel_point(pixel, 0.5f));
}

boost::optional<Point3d<int>> ScreenCoordinates::screen_to_map_at_height(const Point2d<int>& pixel,
                                                                         std::int32_t height) const
{
    return at_height(*impl_->viewport, pixel_point(pixel, 0.5f), height);
}

Point2d<int> ScreenCoordinates::map_to_screen(const Point3d<int>& point) const
{
    const Point2d<float> s = projected(*impl_->viewport, point);
    return {truncate_to_int(std::floor(s.x)), truncate_to_int(std::floor(s.y))};
}

Point2d<int> ScreenCoordinates::screen_to_map(const Point2d<float>& point) const
{
    return ground(*impl_->viewport, screen_point(point));
}

boost::optional<Point3d<int>> ScreenCoordinates::screen_to_map_at_height(const Point2d<float>& point,
                                                                         std::int32_t height) const
{
    return at_height(*impl_->viewport, screen_point(point), height);
}

Point2d<float> ScreenCoordinates::map_to_screen_f(const Point3d<int>& point) const
{
    return projected(*impl_->viewport, point);
}

Point2d<int> ScreenCoordinates::screen_to_map(const MapPosition& position, const Point2d<int>& pixel) const
{
    return ground(impl_->view_for(position), pixel_point(pixel, 0.0f));
}

boost::optional<Point3d<int>> ScreenCoordinates::screen_to_map_at_height(const MapPosition& position,
                                                                         const Point2d<int>& pixel,
                                                                         std::int32_t height) const
{
    return at_height(impl_->view_for(position), pixel_point(pixel, 0.0f), height);
}

Point2d<int> ScreenCoordinates::map_to_screen(const MapPosition& position, const Point3d<int>& point) const
{
    const Point2d<float> s = projected(impl_->view_for(position), point);
    return {round_to_int(s.x), round_to_int(s.y)};
}

Point2d<int> ScreenCoordinates::screen_to_map(const MapPosition& position, const Point2d<float>& point) const
{
    return ground(impl_->view_for(position), screen_point(point));
}

boost::optional<Point3d<int>> ScreenCoordinates::screen_to_map_at_height(const MapPosition& position,
                                                                         const Point2d<float>& point,
                                                                         std::int32_t height) const
{
    return at_height(impl_->view_for(position), screen_point(point), height);
}

Point2d<float> ScreenCoordinates::map_to_screen_f(const MapPosition& position, const Point3d<int>& point) const
{
    return projected(impl_->view_for(position), point);
}

MapPosition ScreenCoordinates::position_for_anchor(const Point3d<int>& anchor, const Point2d<int>& pixel, float scale,
                                                   float angle) const
{
    const MapPosition origin{0, 0, 0, scale, angle};
    const tmmath::vector3r q = impl_->view_for(origin).screenToMapPlane(pixel_point(pixel, 0.0f));
    const tmmath::vector3r e = impl_->camera_for(origin).eye;
    const float height = tmmath::from_fixedpoint(anchor.z);
    const float k = e.z != 0.0f ? height / e.z : 0.0f;
    const Point2d<int> under = map_point(q + (e - q) * k);
    return {truncate_to_int(double(anchor.x) - under.x), truncate_to_int(double(anchor.y) - under.y), 0, scale, angle};
}

float ScreenCoordinates::scale_to_show_point(const MapPosition& position, const Point3d<int>& point,
                                             const Margins& margins) const
{
    MapPosition p = position;
    p.z = 0;
    const float m = impl_->min_scale();
    if (point.x == p.x && point.y == p.y && point.z == 0)
        return m;
    const float d = tmmath::length(scene_point(point) - scene_point({p.x, p.y, 0}));
    float s = impl_->scale_for_distance(d / impl_->tan_half_fov());
    if (s <= m)
        return m;
    s = impl_->projection->kind != 0 ? impl_->isometric_fit(p, point, margins, s)
                                     : impl_->perspective_fit(p, point, margins, s);
    return std::max(s, m);
}

float ScreenCoordinates::scale_to_show_box(const MapPosition& position, const Box<int>& box, const Margins& margins) const
{
    float r = impl_->min_scale();
    const Point3d<int> corners[] = {
        {box.x1, box.y1, box.z1}, {box.x2, box.y1, box.z1}, {box.x1, box.y2, box.z1}, {box.x2, box.y2, box.z1},
        {box.x1, box.y1, box.z2}, {box.x2, box.y1, box.z2}, {box.x1, box.y2, box.z2}, {box.x2, box.y2, box.z2},
    };
    for (const Point3d<int>& corner : corners)
        r = std::max(r, scale_to_show_point(position, corner, margins));
    return r;
}

int map_length_to_pixels(int length, float scale, float dotsPerInch)
{
    return truncate_to_int(float(length) * dotsPerInch / (scale * 2.54f));
}

float normalize_angle(float angle)
{
    const float d = std::fmod(angle - kPi, kTwoPi);
    const float r = kPi + d;
    return r > kPi ? r - kTwoPi : r;
}

} // namespace Carto
