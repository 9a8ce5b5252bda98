#include "carto/geometry/ShapeRelations.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Carto {

namespace {

// A chain of fewer than two points holds no point.
bool holds_nothing(const Shape& s)
{
    return s.family == Shape::Chain && s.count < 2;
}

std::size_t shape_segment_count(const Shape& s)
{
    if (s.count == 0)
        return 0;
    if (s.family == Shape::Point || s.count == 1)
        return 1;
    return s.family == Shape::Ring ? s.count : s.count - 1;
}

// A ring's edges start with the closing one; a lone point is a segment of no length.
Segment2d<int> shape_segment(const Shape& s, std::size_t i)
{
    if (s.family == Shape::Point || s.count == 1)
        return {s.points[0], s.points[0]};
    if (s.family == Shape::Ring)
        return i == 0 ? Segment2d<int>{s.points[s.count - 1], s.points[0]}
                      : Segment2d<int>{s.points[i - 1], s.points[i]};
    return {s.points[i], s.points[i + 1]};
}

long long edge_side(const Segment2d<int>& e, const Point2d<int>& p)
{
    const long long dx = (long long)e.b.x - e.a.x, dy = (long long)e.b.y - e.a.y;
    return dx * ((long long)p.y - e.a.y) - dy * ((long long)p.x - e.a.x);
}

// Inside or on a convex counter-clockwise ring; a ring without points holds everything.
bool ring_holds(const Shape& ring, const Point2d<int>& p)
{
    for (std::size_t i = 0; i < shape_segment_count(ring); ++i)
        if (edge_side(shape_segment(ring, i), p) < 0)
            return false;
    return true;
}

// Whether the shape holds the point: on a segment, or inside a ring.
bool shape_holds(const Shape& s, const Point2d<int>& p)
{
    if (holds_nothing(s))
        return false;
    if (s.family == Shape::Ring)
        return ring_holds(s, p);
    for (std::size_t i = 0; i < shape_segment_count(s); ++i)
        if (point_on_segment(shape_segment(s, i), p))
            return true;
    return false;
}

// Whether the parts of the chain on the segment's line cover the whole segment.
bool chain_covers(const Shape& chain, const Segment2d<int>& seg)
{
    if (seg.a == seg.b)
        return shape_holds(chain, seg.a);
    // Collinear points are ordered along the axis where the segment moves.
    const bool alongX = seg.a.x != seg.b.x;
    const auto coord = [alongX](const Point2d<int>& p) { return alongX ? p.x : p.y; };
    const int from = std::min(coord(seg.a), coord(seg.b)), to = std::max(coord(seg.a), coord(seg.b));
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i < shape_segment_count(chain); ++i) {
        const Segment2d<int> e = shape_segment(chain, i);
        if (edge_side(seg, e.a) == 0 && edge_side(seg, e.b) == 0)
            spans.emplace_back(std::min(coord(e.a), coord(e.b)), std::max(coord(e.a), coord(e.b)));
    }
    std::sort(spans.begin(), spans.end());
    int reached = from;
    for (const auto& span : spans) {
        if (span.first > reached)
            break;
        reached = std::max(reached, span.second);
        if (reached >= to)
            return true;
    }
    return false;
}

// A point where the two shapes meet, when they do.
bool meeting_point(const Shape& a, const Shape& b, Point2d<int>& at)
{
    if (holds_nothing(a) || holds_nothing(b))
        return false;
    for (std::size_t i = 0; i < a.count; ++i)
        if (shape_holds(b, a.points[i]))
            return at = a.points[i], true;
    for (std::size_t i = 0; i < b.count; ++i)
        if (shape_holds(a, b.points[i]))
            return at = b.points[i], true;
    // No point of one lies on the other: two segments can still cross properly.
    for (std::size_t i = 0; i < shape_segment_count(a); ++i)
        for (std::size_t j = 0; j < shape_segment_count(b); ++j) {
            const Segment2d<int> s = shape_segment(a, i), t = shape_segment(b, j);
            if (segments_intersect(s, t)) {
                at = intersect_lines(s.a, {s.b.x - s.a.x, s.b.y - s.a.y}, t.a, {t.b.x - t.a.x, t.b.y - t.a.y});
                return true;
            }
        }
    return false;
}

} // namespace

bool shapes_intersect(const Shape& a, const Shape& b)
{
    Point2d<int> at;
    return meeting_point(a, b, at);
}

bool shape_contains(const Shape& a, const Shape& b)
{
    if (holds_nothing(a))
        return false;
    switch (a.family) {
    case Shape::Point:
        return b.family == Shape::Point && b.count == 1 && b.points[0] == a.points[0];
    case Shape::Chain:
        if (b.family == Shape::Ring)
            return false;
        for (std::size_t i = 0; i < shape_segment_count(b); ++i)
            if (!chain_covers(a, shape_segment(b, i)))
                return false;
        return b.count > 0;
    case Shape::Ring:
        for (std::size_t i = 0; i < b.count; ++i)
            if (!ring_holds(a, b.points[i]))
                return false;
        return true;
    }
    return false;
}

NearestPoint shape_nearest(const Shape& a, const Shape& b)
{
    NearestPoint best{{}, std::numeric_limits<long long>::max(), a.z};
    if (meeting_point(a, b, best.point))
        return best.squared_distance = 0, best;
    const auto offer = [&best](const Point2d<int>& p, long long d) {
        if (d < best.squared_distance)
            best.point = p, best.squared_distance = d;
    };
    for (std::size_t i = 0; i < shape_segment_count(a); ++i)
        for (std::size_t j = 0; j < b.count; ++j) {
            const NearestPoint n = nearest_point_on_segment(shape_segment(a, i), b.points[j]);
            offer(n.point, n.squared_distance);
        }
    for (std::size_t i = 0; i < a.count; ++i)
        for (std::size_t j = 0; j < shape_segment_count(b); ++j)
            offer(a.points[i], nearest_point_on_segment(shape_segment(b, j), a.points[i]).squared_distance);
    return best;
}

} // namespace Carto
