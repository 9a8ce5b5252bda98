#include "engine/data/SceneHelpers.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"

#include <cmath>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

float eye_to_hit_distance(const tmmath::vector3r& a, const tmmath::vector3r& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Where the ray from `origin` along `direction` meets the map plane; `fallback` when it runs
// parallel to it.
tmmath::vector3r tap_ray_on_map_plane(const tmmath::vector3r& origin, const tmmath::vector3r& direction,
                                  const tmmath::vector3r& fallback)
{
    if (direction.z == 0.0f)
        return fallback;
    const float t = -origin.z / direction.z;
    return {origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z};
}

} // namespace

bool IIdentifyProcessor::projectToScreen(const ISceneViewPort* viewport, const tmmath::vector3r& p,
                                         tmmath::vector2r& screen) const
{
    if (viewport)
        return projectScenePointToScreen(*viewport, p, screen);
    const ISceneViewPort* own = getViewPort();
    if (!own)
        return false;
    tmmath::vector2r unused{0, 0};
    // The area test reads the point as given; the projection sees it through the model matrix.
    if (!projectScenePointToScreen(*own, p, unused))
        return false;
    return own->projectToScreen(modelMatrix().transformPoint(p), screen) != 2;
}

bool IIdentifyProcessor::identifyRaster(const tmmath::vector3r& anchor, const ITexture2d& texture, float scale,
                                        std::uint32_t objectSubId, std::uint32_t objectId)
{
    tmmath::vector2r at{0, 0};
    if (!projectToScreen(nullptr, anchor, at))
        return false;
    const SIdentifyShape* shape = currentShape(identified_geometry);
    if (!shape)
        return false;
    std::vector<tmmath::vector2r> quad;
    quad.reserve(4);
    appendScaledRasterQuad(at.x, at.y, texture, scale, quad);
    const tmmath::vector2i tap = getTapPoint();
    const TestPoint centre{float(tap.x) + 0.5f, float(tap.y) + 0.5f, getOnScreenTolerance(0)};
    bool found = false;
    float best = tmmath::hardfloat::real32_t::Max;
    tmmath::vector2r closest{centre.x, centre.y};
    testPointNearTriangle(centre, quad[0], quad[1], quad[2], found, best, closest);
    testPointNearTriangle(centre, quad[2], quad[3], quad[0], found, best, closest);
    if (!found)
        return false;
    const float distance = std::sqrt(best);
    tmmath::vector3r hit = anchor;
    if (distance == 0.0f)
        hit = tap_ray_on_map_plane(shape->apex, shape->axis, anchor);
    else
        hit = inverseModelMatrix().transformPoint(getViewPort()->screenToMapPlane(closest));
    return reportObject(objectId, objectSubId, identified_geometry, anchor, distance, eye_to_hit_distance(shape->apex, hit));
}

} // namespace tmrender
} // namespace tme
