#include "engine/data/SceneHelpers.h"

#include "engine/data/SublayerRTree.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

using PlanePoint = tmmath::vector2r;

PlanePoint minus(const PlanePoint& a, const PlanePoint& b)
{
    return {a.x - b.x, a.y - b.y};
}

// The point of segment [s, e] nearest p.
PlanePoint nearest_on_segment(const PlanePoint& p, const PlanePoint& s, const PlanePoint& e)
{
    const PlanePoint d = minus(e, s);
    const float t = (p.x - s.x) * d.x + (p.y - s.y) * d.y;
    const float length2 = d.x * d.x + d.y * d.y;
    if (t <= 0)
        return s;
    if (t >= length2)
        return e;
    return {s.x + t / length2 * d.x, s.y + t / length2 * d.y};
}

} // namespace

RasterChoice chooseRasterBySize(const std::map<std::uint32_t, std::uint32_t>& sizes, float wanted)
{
    RasterChoice choice;
    if (sizes.empty())
        return choice;
    const std::uint32_t s = static_cast<std::uint32_t>(round_to_int32(wanted));
    auto it = sizes.lower_bound(s);
    if (it == sizes.end())
        it = std::prev(sizes.end());
    if (it->first != s && it != sizes.begin()) {
        const auto before = std::prev(it);
        const auto distance = [s](std::uint32_t size) { return size > s ? size - s : s - size; };
        if (distance(before->first) <= distance(it->first))
            it = before;
    }
    choice.raster = it->second;
    const std::uint32_t largest = sizes.rbegin()->first;
    if (!(float(largest) < wanted))
        choice.multiplier = 1;
    else if (largest != 0)
        choice.multiplier = static_cast<std::uint32_t>(std::min(std::max(round_to_int32(wanted / float(largest)), 0), 0xFFFF));
    return choice;
}

void appendRasterQuad(float x, float y, float w, float h, float hx, float hy, std::vector<tmmath::vector2r>& quad)
{
    quad.push_back({x - hx * w, y - hy * h});
    quad.push_back({x + (1 - hx) * w, y - hy * h});
    quad.push_back({x + (1 - hx) * w, y + (1 - hy) * h});
    quad.push_back({x - hx * w, y + (1 - hy) * h});
}

void appendScaledRasterQuad(float x, float y, const ITexture2d& texture, float scale,
                            std::vector<tmmath::vector2r>& quad)
{
    const IRaster* raster = dynamic_cast<const IRaster*>(&texture);
    if (!raster)
        throw std::invalid_argument("appendScaledRasterQuad: the texture is not a raster");
    const std::int32_t* size = texture.size();
    const float* hotspot = raster->hotspot();
    appendRasterQuad(x, y, float(size[0]) * scale, float(size[1]) * scale, hotspot[0], hotspot[1], quad);
}

namespace {

// Whether `point` lies in the viewport's visible area widened by half its width and half its
// height on every side, edges included.
bool in_widened_visible_area(const ISceneViewPort& viewport, const tmmath::vector3r& point)
{
    const tmmath::rect2r& area = viewport.getVisibleArea().bounds;
    const float halfWidth = (area.maxX - area.minX) * 0.5f, halfHeight = (area.maxY - area.minY) * 0.5f;
    return point.x >= area.minX - halfWidth && point.x <= area.maxX + halfWidth && point.y >= area.minY - halfHeight &&
           point.y <= area.maxY + halfHeight;
}

} // namespace

bool projectScenePointToScreen(const ISceneViewPort& viewport, const tmmath::vector3r& p, tmmath::vector2r& screen)
{
    return in_widened_visible_area(viewport, p) && viewport.projectToScreen(p, screen) != 2;
}

bool projectToScreen(const IIdentifyProcessor& processor, const ISceneViewPort& passViewport,
                     const ISceneViewPort* given, const tmmath::vector3r& point, tmmath::vector2r& screen)
{
    if (given)
        return projectScenePointToScreen(*given, point, screen);
    return in_widened_visible_area(passViewport, point) &&
           passViewport.projectToScreen(processor.modelMatrix().transformPoint(point), screen) != 2;
}

bool projectToScreen(const IIdentifyProcessor& processor, const ISceneViewPort& passViewport,
                     const ISceneViewPort* given, float x, float y, tmmath::vector2r& screen)
{
    return projectToScreen(processor, passViewport, given, tmmath::vector3r{x, y, 0.0f}, screen);
}

bool identifyRaster(IIdentifyProcessor& processor, const ISceneViewPort& passViewport, const tmmath::vector3r& anchor,
                    const ITexture2d& texture, float scale, std::uint32_t objectSubId, std::uint32_t objectId)
{
    tmmath::vector2r onScreen{0, 0};
    if (!projectToScreen(processor, passViewport, nullptr, anchor, onScreen))
        return false;
    std::vector<tmmath::vector2r> quad;
    appendScaledRasterQuad(onScreen.x, onScreen.y, texture, scale, quad);
    const tmmath::vector2i tap = processor.screen_point();
    const TestPoint p{float(tap.x) + 0.5f, float(tap.y) + 0.5f, processor.screen_radius(0)};
    bool found = false;
    float best = std::numeric_limits<float>::max();
    tmmath::vector2r closest{0, 0};
    testPointNearTriangle(p, quad[0], quad[1], quad[2], found, best, closest);
    testPointNearTriangle(p, quad[2], quad[3], quad[0], found, best, closest);
    if (!found)
        return false;
    const float distance = std::sqrt(best);
    const SIdentifyShape* ray = processor.currentShape(IIdentifyProcessor::identified_geometry);
    if (!ray)
        return false;
    tmmath::vector3r hit = anchor;
    if (distance == 0) {
        const tmmath::plane3r& plane = tmmath::MapPlane;
        const float along = tmmath::dot(plane.normal, ray->axis);
        // A pick ray parallel to the map plane never meets it: the anchor stands in.
        if (along != 0)
            hit = ray->apex + ray->axis * (-(tmmath::dot(plane.normal, ray->apex) + plane.d) / along);
    } else {
        hit = processor.inverseModelMatrix().transformPoint(passViewport.screenToMapPlane(closest));
    }
    const tmmath::vector3r d = hit - ray->apex;
    const float depth = std::sqrt(tmmath::dot(d, d));
    return processor.add_hit(objectId, objectSubId, IIdentifyProcessor::identified_geometry, anchor, distance,
                                  depth);
}

bool identifyRaster(IIdentifyProcessor& processor, const ISceneViewPort& passViewport, float x, float y,
                    const ITexture2d& texture, float scale, std::uint32_t objectSubId, std::uint32_t objectId)
{
    return identifyRaster(processor, passViewport, tmmath::vector3r{x, y, 0.0f}, texture, scale, objectSubId, objectId);
}

void testPointNearTriangle(const TestPoint& tap, const tmmath::vector2r& a, const tmmath::vector2r& b,
                           const tmmath::vector2r& c, bool& found, float& best, tmmath::vector2r& closest)
{
    const PlanePoint p{tap.x, tap.y};
    float distance = 0;
    PlanePoint nearest = p;
    if (!point_in_triangle(p, a, b, c)) {
        bool hit = false;
        const PlanePoint edges[3][2] = {{a, b}, {b, c}, {c, a}};
        for (const auto& edge : edges) {
            const PlanePoint q = nearest_on_segment(p, edge[0], edge[1]);
            const PlanePoint d = minus(p, q);
            const float d2 = d.x * d.x + d.y * d.y;
            if (d2 < tap.r * tap.r && (!hit || d2 < distance)) {
                hit = true;
                distance = d2;
                nearest = q;
            }
        }
        if (!hit)
            return;
    }
    if (distance < best) {
        best = distance;
        closest = nearest;
    }
    found = true;
}

void visitSceneNodes(ISceneNode* node, const boost::function<bool(ISceneNode*)>& predicate)
{
    if (!predicate(node))
        return;
    for (SceneNodePtr child(node->getFirstChild()); child; child = child->getNextSibling())
        visitSceneNodes(child.get(), predicate);
}

void visitSceneNodes(const ISceneNode* node, const boost::function<bool(const ISceneNode*)>& predicate)
{
    if (!predicate(node))
        return;
    const boost::function<bool(ISceneNode*)> wrapped = [&predicate](ISceneNode* n) { return predicate(n); };
    for (SceneNodePtr child(node->getFirstChild()); child; child = child->getNextSibling())
        visitSceneNodes(child.get(), wrapped);
}

void visitSceneNodes(const boost::intrusive_ptr<ISceneNode>& node, const boost::function<bool(ISceneNode*)>& predicate)
{
    visitSceneNodes(node.get(), predicate);
}

} // namespace tmrender
} // namespace tme
