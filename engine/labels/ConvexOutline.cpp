#include "engine/labels/ConvexOutline.h"

#include <cmath>
#include <cstring>

namespace tme {
namespace tmrender {
namespace labeling {

using tmmath::vector2r;
using real = tmmath::hardfloat::real32_t;
using outline_detail::crossing;
using outline_detail::insideAll;

namespace {

vector2r midpoint(const vector2r& p, const vector2r& q)
{
    return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f};
}

} // namespace

void SQuadRegion::build(const vector2r& p0, const vector2r& p1, const vector2r& p2, const vector2r& p3)
{
    corners[0] = p0;
    corners[1] = p1;
    corners[2] = p2;
    corners[3] = p3;
    bounds = {real::Max, real::Max, -real::Max, -real::Max};
    for (const vector2r& c : corners) {
        bounds.minX = c.x < bounds.minX ? c.x : bounds.minX;
        bounds.minY = c.y < bounds.minY ? c.y : bounds.minY;
        bounds.maxX = c.x > bounds.maxX ? c.x : bounds.maxX;
        bounds.maxY = c.y > bounds.maxY ? c.y : bounds.maxY;
    }
    for (int i = 0; i < 4; ++i)
        edges[i] = SOutlineEdge::between(corners[i], corners[(i + 1) % 4]);
    centre = midpoint(edges[0].centre, edges[2].centre);
}

vector2r SQuadRegion::size() const
{
    return {distanceBetween(edges[1].centre, edges[3].centre), distanceBetween(edges[2].centre, edges[0].centre)};
}

void SQuadRegion::quadrant(int k, vector2r out[4]) const
{
    const vector2r& m0 = edges[0].centre;
    const vector2r& m1 = edges[1].centre;
    const vector2r& m2 = edges[2].centre;
    const vector2r& m3 = edges[3].centre;
    switch (k & 3) {
    case 0:
        out[0] = corners[0], out[1] = m0, out[2] = centre, out[3] = m3;
        break;
    case 1:
        out[0] = m0, out[1] = corners[1], out[2] = m1, out[3] = centre;
        break;
    case 2:
        out[0] = centre, out[1] = m1, out[2] = corners[2], out[3] = m2;
        break;
    default:
        out[0] = m3, out[1] = centre, out[2] = m2, out[3] = corners[3];
        break;
    }
}

void SConvexOutline::viewOf(const SQuadRegion& region)
{
    view(region.corners, 4, &region.bounds, region.edges, 4);
}

void SConvexOutline::view(const vector2r* p, std::uint32_t np, const tmmath::rect2r* b, const SOutlineEdge* e,
                          std::uint32_t ne)
{
    release();
    points = p;
    pointCount = np;
    bounds = b;
    edges = e;
    edgeCount = ne;
}

void SConvexOutline::copyFrom(const SConvexOutline& other)
{
    if (&other == this)
        return;
    if (!owned_ || pointCapacity_ < other.pointCount || edgeCapacity_ < other.edgeCount) {
        release();
        points = new vector2r[other.pointCount ? other.pointCount : 1];
        edges = new SOutlineEdge[other.edgeCount ? other.edgeCount : 1];
        bounds = new tmmath::rect2r;
        pointCapacity_ = other.pointCount;
        edgeCapacity_ = other.edgeCount;
        owned_ = true;
    }
    if (other.pointCount)
        std::memcpy(const_cast<vector2r*>(points), other.points, other.pointCount * sizeof(vector2r));
    if (other.edgeCount)
        std::memcpy(const_cast<SOutlineEdge*>(edges), other.edges, other.edgeCount * sizeof(SOutlineEdge));
    *const_cast<tmmath::rect2r*>(bounds) =
        other.bounds ? *other.bounds : tmmath::rect2r{real::Max, real::Max, -real::Max, -real::Max};
    pointCount = other.pointCount;
    edgeCount = other.edgeCount;
}

void SConvexOutline::release()
{
    if (owned_) {
        delete[] points;
        delete[] edges;
        delete bounds;
        owned_ = false;
        pointCapacity_ = 0;
        edgeCapacity_ = 0;
    }
    points = nullptr;
    bounds = nullptr;
    edges = nullptr;
    pointCount = 0;
    edgeCount = 0;
}

void SConvexOutline::clear()
{
    release();
}

bool pointInside(const SConvexOutline& outline, const vector2r& p)
{
    return insideAll(outline, p);
}

bool segmentsCross(const SOutlineEdge& s, const SOutlineEdge& e, vector2r* at)
{
    return crossing(s, e, at);
}

bool contains(const SConvexOutline& a, const SConvexOutline& b)
{
    if (!a.bounds || !b.bounds)
        return false;
    const tmmath::rect2r& outer = *a.bounds;
    const tmmath::rect2r& inner = *b.bounds;
    if (inner.minX < outer.minX || inner.minY < outer.minY || inner.maxX > outer.maxX || inner.maxY > outer.maxY)
        return false;
    for (std::uint32_t i = 0; i < b.pointCount; ++i)
        if (!insideAll(a, b.points[i]))
            return false;
    return true;
}

void clipSegmentStart(const SConvexOutline& area, vector2r& p, const vector2r& q)
{
    const SOutlineEdge segment = SOutlineEdge::between(p, q);
    for (std::uint32_t i = 0; i < area.edgeCount; ++i) {
        const SOutlineEdge& edge = area.edges[i];
        vector2r at;
        if (!edge.inside(p) && crossing(segment, edge, &at)) {
            p = at;
            return;
        }
    }
}

bool clipSegment(const SConvexOutline& area, vector2r& p, vector2r& q)
{
    vector2r np = p;
    vector2r nq = q;
    SOutlineEdge segment = SOutlineEdge::between(np, nq);
    int crossings = 0;
    for (std::uint32_t i = 0; i < area.edgeCount; ++i) {
        const SOutlineEdge& edge = area.edges[i];
        vector2r at;
        if (!crossing(segment, edge, &at))
            continue;
        if (!edge.inside(np))
            np = at;
        else if (!edge.inside(nq))
            nq = at;
        else
            continue;
        segment = SOutlineEdge::between(np, nq);
        if (++crossings == 2) {
            p = np;
            q = nq;
            return true;
        }
    }
    return false;
}

} // namespace labeling
} // namespace tmrender
} // namespace tme
