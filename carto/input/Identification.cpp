#include "carto/input/Identification.h"

#include "carto/view/Carto.h"
#include "carto/geometry/FixedPoint.h"
#include "carto/view/IViewport.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Navigator.h"
#include "carto/view/Rounding.h"
#include "carto/view/ScreenCoordinates.h"

#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

namespace Carto {

namespace {

tmmath::vector3r ground_point(const Point2d<int>& p)
{
    return {tmmath::from_fixedpoint(p.x), tmmath::from_fixedpoint(p.y), 0.0f};
}

} // namespace

float AbstractIdentifyProcessor::prepare(const Point2d<int>& pixel, IViewport& viewport,
                                         const tme::tmrender::CView& view, float radius,
                                         const tme::tmrender::CSceneViewPort* sceneViewport)
{
    context_ = viewport.carto();
    sceneViewport_ = sceneViewport;
    radius_ = viewport.dpi() * radius / 25.4f;
    pixel_ = pixel;
    scale_ = viewport.navigator().position().scale;

    const IScreenCoordinates& screen = viewport.screen_coordinates();
    const tmmath::vector3r c = ground_point(screen.screen_to_map(pixel));
    const tmmath::vector3r e = ground_point(
        screen.screen_to_map(Point2d<int>{pixel.x + round_to_int(radius_), pixel.y}));
    const float r = std::hypot(e.x - c.x, e.y - c.y);

    const tme::tmrender::CViewCamera& camera = view.getCamera();
    tmmath::vector3r apex = camera.eye;
    if (view.getProjection().kind == 0) {
        const float length = std::sqrt(tmmath::dot(camera.direction, camera.direction));
        const tmmath::vector3r unit = length > 0 ? camera.direction * (1.0f / length) : tmmath::vector3r{0, 0, -1};
        apex = c - unit * camera.distance;
    } else if (apex.z == 0.0f) {
        apex.z = 1.0f;
    }
    const tmmath::vector3r toGround = c - apex;
    const float d = std::sqrt(tmmath::dot(toGround, toGround));
    // An apex on the ground itself looks straight down.
    cone_.apex = apex;
    cone_.axis = d > 0 ? toGround * (1.0f / d) : tmmath::vector3r{0, 0, -1};
    float spread = d > 0 ? (r * r) / (d * d) : 0.0f;
    if (!(spread > 0))
        spread = 0;
    cone_.cosSquared = 1.0f / (1.0f + spread);
    return d;
}

tmmath::vector2i AbstractIdentifyProcessor::screen_point() const
{
    return {pixel_.x, pixel_.y};
}

float AbstractIdentifyProcessor::screen_radius(int kind) const
{
    if (kind != 0)
        throw std::runtime_error("On-screen identify is implemented for rasters only");
    return radius_;
}

const tme::tmrender::ISceneViewPort* AbstractIdentifyProcessor::getViewPort() const
{
    return sceneViewport_;
}

float MobileIdentifyProcessor::prepare(const Point2d<int>& pixel, IViewport& viewport, const tme::tmrender::CView& view,
                                       float radius, const tme::tmrender::CSceneViewPort* sceneViewport)
{
    const float d = AbstractIdentifyProcessor::prepare(pixel, viewport, view, radius, sceneViewport);
    project_.clear();
    projectRank_ = order_ = sequence_ = 0;
    results_.clear();
    regions_.clear();
    for (std::uint32_t kind : {2u, 1u, 0u})
        regions_[IdentifyiedObjectType(kind)] = cone();
    return d;
}

void MobileIdentifyProcessor::enter_project(const std::wstring& name)
{
    if (name == project_)
        return;
    ++projectRank_;
    order_ = 0;
    project_ = name;
}

bool MobileIdentifyProcessor::add_hit(std::uint32_t objectIndex, std::uint32_t sublayer, IdentifyiedObjectType,
                                      const tmmath::vector3r& hitPoint, float distance, float referenceDistance)
{
    if (!context())
        return false;
    const auto layer = context()->impl()->layer_of_sublayer(sublayer);
    const auto object = layer ? layer->object(objectIndex, false) : boost::shared_ptr<IObjectProxy>();
    if (!object)
        return false;
    const tmmath::vector3r onMap = modelMatrix().transformPoint(hitPoint);
    const Point3d<int> point{tmmath::to_fixedpoint(onMap.x), tmmath::to_fixedpoint(onMap.y),
                             tmmath::to_fixedpoint(onMap.z)};
    // The engine reports every hit as ordered.
    const std::int32_t order = order_++;
    const float ratio = referenceDistance == 0.0f ? 0.0f : distance / referenceDistance;
    results_.emplace(Key{projectRank_, order, ratio, referenceDistance, sequence_++}, IdentifiedObject{object, point});
    return false;
}

std::vector<IdentifiedObject> MobileIdentifyProcessor::results() const
{
    std::vector<IdentifiedObject> out;
    std::set<std::pair<std::uint32_t, std::uint32_t>> taken;
    for (const auto& entry : results_) {
        const IObjectProxy& object = *entry.second.object;
        const auto layer = object.layer();
        if (taken.emplace(layer ? layer->id() : 0u, object.id()).second)
            out.push_back(entry.second);
    }
    return out;
}

} // namespace Carto
