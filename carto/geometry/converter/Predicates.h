#pragma once

#include "carto/geometry/Types.h"

#include <cstdint>
#include <vector>

// The exact tests the polygon converter decides everything with: coordinate differences in 32
// bits, products and sums in 64. Doubles appear only in turning angles, in comparing two
// directions on one side of a sector and in the place of a crossing that is not a vertex.
namespace MapGeometryConverter {

using Point = Carto::Point2d<int>;
// One closed boundary: edge i runs from point i to point (i + 1) mod n, the first point is not
// repeated at the end.
using Area = std::vector<Point>;
// The exterior (counter-clockwise) first, then its holes (clockwise).
using Polygon = std::vector<Area>;

struct SegmentIntersection
{
    bool hit = false;
    // The meeting point is one of the four ends; x, y then hold its integer coordinates.
    bool exact = false;
    double x = 0;
    double y = 0;
};

struct OverlapTest
{
    bool overlap = false;
    bool same_direction = false;
};

// Differences wrap in 32 bits and sums of products in 64 (only coordinates near the ends of the
// range get there) instead of overflowing.
inline Point sub(const Point& a, const Point& b)
{
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(a.x) - static_cast<std::uint32_t>(b.x)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(a.y) - static_cast<std::uint32_t>(b.y))};
}
inline std::int64_t cross(const Point& a, const Point& b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(std::int64_t(a.x) * b.y) -
                                     static_cast<std::uint64_t>(std::int64_t(a.y) * b.x));
}
inline std::int64_t dot(const Point& a, const Point& b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(std::int64_t(a.x) * b.x) +
                                     static_cast<std::uint64_t>(std::int64_t(a.y) * b.y));
}
inline std::int64_t squared_distance(const Point& a, const Point& b)
{
    return dot(sub(b, a), sub(b, a));
}
// Steps from a forward to b around n points; n when a = b.
std::size_t cyclic_steps(std::size_t a, std::size_t b, std::size_t n);

// The closed segments a-b and c-d; parallel and collinear segments never hit.
SegmentIntersection intersect_segments(const Point& a, const Point& b, const Point& c, const Point& d);
// Throws std::runtime_error "Intersection point coordinates are not integer" unless exact.
Point exact_point(const SegmentIntersection& r);
// The meeting point rounded half up in each coordinate.
Point rounded_point(const SegmentIntersection& r);

// On an edge or vertex of the area; `edge` receives the first edge found.
bool on_boundary(const Area& area, const Point& p, std::size_t& edge);
bool ray_cast_inside(const Area& area, const Point& p);
bool inside_or_on(const Area& area, const Point& p);
bool inside_polygon(const Polygon& polygon, const Point& p);
// v lies strictly inside the region swept counter-clockwise from direction a to direction b.
bool strictly_inside_sector(const Point& v, const Point& a, const Point& b);
// Whether the turning angles sum to +2π (counter-clockwise) or −2π; throws std::runtime_error
// "Internal error: calculation" when they sum to neither.
bool has_orientation(const Area& area, bool counterClockwise);
// True when no edge of b crosses a (a = b for the self-test); with `seamOnly` only b's first and
// last two edges are tried; with `allowOverlap` stretches along each other are left to the
// overlap tests. `point`, when given, receives the place of the crossing found.
bool no_crossing(const Area& a, const Area& b, bool seamOnly, bool allowOverlap, Point* point);
OverlapTest collinear_overlap(const Point& p1, const Point& p2, const Point& q1, const Point& q2);
// +1 when b, running along a from edges i and j on, leaves to the right of a, −1 to the left,
// 0 when they run together all the way round.
int exit_side(const Area& a, const Area& b, std::size_t i, std::size_t j);
// Whether b crosses a along the stretch where edge j of b overlaps edge i of a; throws
// OverlapOrientationCheckError when the side cannot be told.
bool crosses_along_overlap(const Area& a, const Area& b, std::size_t i, std::size_t j, Point* point);
bool no_overlap_crossing_in_area(const Area& area, bool seamOnly, Point* point);
bool no_overlap_crossing(const Area& a, const Area& b, bool& ambiguous, Point* point);
// False when the boundary stops or turns straight back at a vertex.
bool has_no_spikes(const Area& area, Point* point);
bool is_unique_vertex(const Area& area, std::size_t k);
// Points from .. to−1 (the whole area when from = to) with the area's vertices lying on its
// edges inserted and spikes removed; empty when at most two points are left.
Area extract_chain(const Area& area, std::size_t from, std::size_t to);
void insert_boundary_vertices(Area& chain, const Area& area);
bool is_degenerate(const Area& area);

} // namespace MapGeometryConverter
