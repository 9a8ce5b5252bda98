#pragma once

#include "engine/io/tmMath.h"

#include <cmath>
#include <cstdint>

namespace tme {
namespace tmrender {
namespace labeling {

// Euclidean distance of two map-plane points.
inline float distanceBetween(const tmmath::vector2r& p, const tmmath::vector2r& q)
{
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

// One edge of a convex outline: centre, half vector and the line a·x + b·y + c = 0, whose
// inner side (a·x + b·y + c >= 0) lies to the right of the edge's direction, so outlines run
// clockwise with y up.
struct SOutlineEdge
{
    tmmath::vector2r centre;
    tmmath::vector2r half;
    float a, b, c;

    // The edge from p to q.
    static SOutlineEdge between(const tmmath::vector2r& p, const tmmath::vector2r& q)
    {
        SOutlineEdge e;
        e.centre = {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f};
        e.half = {(q.x - p.x) * 0.5f, (q.y - p.y) * 0.5f};
        e.a = e.half.y;
        e.b = -e.half.x;
        e.c = -(e.a * e.centre.x + e.b * e.centre.y);
        return e;
    }
    // True when (x, y) lies on the inner side or on the line.
    bool inside(const tmmath::vector2r& p) const { return a * p.x + b * p.y + c >= 0.0f; }
};

// A quadrilateral given by four corners in clockwise order (y up): its bounds, four edges
// (P0 to P1, ..., P3 to P0) and its centre, the midpoint of the centres of edges 0 and 2.
struct SQuadRegion
{
    tmmath::vector2r corners[4];
    tmmath::rect2r bounds;
    SOutlineEdge edges[4];
    tmmath::vector2r centre;

    void build(const tmmath::vector2r& p0, const tmmath::vector2r& p1, const tmmath::vector2r& p2,
               const tmmath::vector2r& p3);
    // Width: distance of the centres of edges 1 and 3; height: of edges 2 and 0.
    tmmath::vector2r size() const;
    // Quadrant k (0..3) in the parent's corner order: 0 at P0, 1 at P1, 2 at P2, 3 at P3.
    void quadrant(int k, tmmath::vector2r out[4]) const;
};

// A convex outline: points, bounds and edges. Either a view into the arrays of what it was made
// from (a region or a path band) or an owned copy; only copies free their arrays. Not copyable;
// a cleared outline has null arrays and zero counts.
class SConvexOutline
{
public:
    SConvexOutline() = default;
    SConvexOutline(const SConvexOutline&) = delete;
    SConvexOutline& operator=(const SConvexOutline&) = delete;
    ~SConvexOutline() { release(); }

    // A view of the region; allocates nothing.
    void viewOf(const SQuadRegion& region);
    // A view of arbitrary arrays (a path band).
    void view(const tmmath::vector2r* points, std::uint32_t pointCount, const tmmath::rect2r* bounds,
              const SOutlineEdge* edges, std::uint32_t edgeCount);
    // An owned copy of `other`; an owned outline reuses its arrays when they are large enough.
    void copyFrom(const SConvexOutline& other);
    // Frees an owned copy's arrays and clears the outline.
    void release();
    void clear();

    const tmmath::vector2r* points = nullptr;
    const tmmath::rect2r* bounds = nullptr;
    const SOutlineEdge* edges = nullptr;
    std::uint32_t pointCount = 0;
    std::uint32_t edgeCount = 0;

private:
    bool owned_ = false;
    std::uint32_t pointCapacity_ = 0;
    std::uint32_t edgeCapacity_ = 0;
};

// True when the point lies on the inner side of every edge; an outline without edges holds
// every point.
bool pointInside(const SConvexOutline& outline, const tmmath::vector2r& p);
// Whether the two outlines overlap; touching counts. A cleared outline (no bounds) meets
// nothing.
inline bool intersects(const SConvexOutline& a, const SConvexOutline& b);
// True when b's bounds lie within a's and every point of b is inside a.
bool contains(const SConvexOutline& a, const SConvexOutline& b);
// Whether the two edge segments cross; writes the crossing point when they do. Parallel
// segments never cross.
bool segmentsCross(const SOutlineEdge& s, const SOutlineEdge& e, tmmath::vector2r* at);
// For a segment entering the area from the outside point p: p moves to where the segment
// crosses the first edge it lies outside of; unchanged when none qualifies.
void clipSegmentStart(const SConvexOutline& area, tmmath::vector2r& p, const tmmath::vector2r& q);
// For a segment whose ends both lie outside: both move onto the area's boundary and the result
// is true when the segment crosses it twice; otherwise false and both stay.
bool clipSegment(const SConvexOutline& area, tmmath::vector2r& p, tmmath::vector2r& q);

namespace outline_detail {

inline float cross(const tmmath::vector2r& u, const tmmath::vector2r& v)
{
    return u.x * v.y - u.y * v.x;
}

inline bool insideAll(const SConvexOutline& outline, const tmmath::vector2r& p)
{
    for (std::uint32_t i = 0; i < outline.edgeCount; ++i)
        if (!outline.edges[i].inside(p))
            return false;
    return true;
}

inline bool crossing(const SOutlineEdge& s, const SOutlineEdge& e, tmmath::vector2r* at)
{
    const tmmath::vector2r d = {e.centre.x - s.centre.x, e.centre.y - s.centre.y};
    const float signedDen = cross(s.half, e.half);
    const float den = std::fabs(signedDen);
    if (!(den > tmmath::hardfloat::real32_t::Min) || !(std::fabs(cross(d, s.half)) <= den) ||
        !(std::fabs(cross(d, e.half)) <= den))
        return false;
    if (at) {
        const float t = signedDen == 0.0f ? 0.0f : cross(d, e.half) / signedDen;
        *at = {s.centre.x + t * s.half.x, s.centre.y + t * s.half.y};
    }
    return true;
}

} // namespace outline_detail

// Inline: the placement tests it for every cell and every pair of neighbouring labels.
inline bool intersects(const SConvexOutline& a, const SConvexOutline& b)
{
    using outline_detail::crossing;
    using outline_detail::insideAll;
    if (!a.bounds || !b.bounds)
        return false;
    const tmmath::rect2r& ab = *a.bounds;
    const tmmath::rect2r& bb = *b.bounds;
    if (ab.maxX < bb.minX || ab.maxY < bb.minY || bb.maxX < ab.minX || bb.maxY < ab.minY)
        return false;
    if (b.pointCount == 0)
        return true;
    for (std::uint32_t i = 0; i < b.pointCount; ++i)
        if (insideAll(a, b.points[i]))
            return true;
    if (a.pointCount) {
        if (b.edgeCount == 0)
            return true;
        for (std::uint32_t i = 0; i < a.pointCount; ++i)
            if (insideAll(b, a.points[i]))
                return true;
    }
    for (std::uint32_t i = 0; i < a.edgeCount; ++i)
        for (std::uint32_t j = 0; j < b.edgeCount; ++j)
            if (crossing(a.edges[i], b.edges[j], nullptr))
                return true;
    return false;
}

} // namespace labeling
} // namespace tmrender
} // namespace tme
