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
    static SOutlineEdge between(const tmmath::vector2r& p, const tmmath::vector2r& q);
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
bool intersects(const SConvexOutline& a, const SConvexOutline& b);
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

} // namespace labeling
} // namespace tmrender
} // namespace tme
