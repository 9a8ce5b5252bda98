#include "carto/geometry/Geometry.h"
#include "carto/geometry/GeometryDetail.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Carto {

using detail::chain_segment;
using detail::ring_edge;

PolygonGeometry::PolygonGeometry(std::vector<Point2d<int>> ring, boost::optional<int> height,
                                 boost::optional<unsigned char> level)
    : SimpleGeometry(GeometryType::Polygon), points(std::move(ring)), height(height), level(level)
{
}

GeometryPtr PolygonGeometry::outline() const
{
    std::vector<Point2d<int>> closed = points;
    if (!closed.empty())
        closed.push_back(closed.front());
    return boost::make_shared<const PolylineGeometry>(std::move(closed), height, level);
}

Rect<int> PolygonGeometry::bounding_rect() const { return detail::rect_of(points); }
Box<int> PolygonGeometry::bounding_box() const { return detail::flat_box(bounding_rect(), height); }

std::int64_t PolygonGeometry::area() const
{
    long long doubled = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2d<int>&a = points[i == 0 ? points.size() - 1 : i - 1], &b = points[i];
        doubled = wrapping_add(doubled, wrapping_sub((long long)a.x * b.y, (long long)a.y * b.x));
    }
    // Halves round up, so a ring's area only changes sign with its direction.
    const long long raised = wrapping_add(doubled, 1);
    return raised / 2 - (raised < 0 && raised % 2 != 0 ? 1 : 0);
}

Point3d<int> PolygonGeometry::center() const
{
    const int z = height.value_or(0);
    if (points.empty())
        return {0, 0, z};
    long long total = 0;
    Huge sx, sy;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Segment2d<int> e = ring_edge(points, i);
        const std::int32_t len = detail::rounded_length(e.a, e.b);
        total += len;
        sx += Huge(std::int32_t(std::uint32_t(e.a.x) + std::uint32_t(e.b.x)), len);
        sy += Huge(std::int32_t(std::uint32_t(e.a.y) + std::uint32_t(e.b.y)), len);
    }
    // A ring without length has no centre of its perimeter: its first point stands for it.
    if (total == 0)
        return {points.front().x, points.front().y, z};
    const auto coordinate = [total](const Huge& sum) {
        const long long q = rounded_quotient(sum, 2 * total);
        return int(std::max<long long>(std::numeric_limits<int>::min(), std::min<long long>(std::numeric_limits<int>::max(), q)));
    };
    return {coordinate(sx), coordinate(sy), z};
}

bool PolygonGeometry::inside(const Point2d<int>& p) const
{
    for (std::size_t j = 0; j < points.size(); ++j) {
        const Point2d<int>&a = points[j == 0 ? points.size() - 1 : j - 1], &b = points[j];
        const long long c = wrapping_sub(difference(b.x, a.x) * difference(p.y, a.y),
                                         difference(b.y, a.y) * difference(p.x, a.x));
        if (c < 0)
            return false;
    }
    return true;
}

bool PolygonGeometry::holds(const std::vector<Point2d<int>>& others) const
{
    return std::all_of(others.begin(), others.end(), [this](const Point2d<int>& p) { return inside(p); });
}

namespace {

// Whether some edge of the ring has every point strictly on its right.
bool separating_edge(const std::vector<Point2d<int>>& ring, const std::vector<Point2d<int>>& others)
{
    for (std::size_t j = 0; j < ring.size(); ++j) {
        const Point2d<int>&a = ring[j == 0 ? ring.size() - 1 : j - 1], &b = ring[j];
        const long long dx = difference(b.x, a.x), dy = difference(b.y, a.y);
        const bool allRight = std::all_of(others.begin(), others.end(), [&](const Point2d<int>& q) {
            return wrapping_sub(dx * difference(q.y, a.y), dy * difference(q.x, a.x)) < 0;
        });
        if (allRight)
            return true;
    }
    return false;
}

// Whether the bounds of two segments overlap; segments apart in them cannot meet.
bool boxes_meet(const Segment2d<int>& s, const Segment2d<int>& t)
{
    return std::max(s.a.x, s.b.x) >= std::min(t.a.x, t.b.x) && std::max(t.a.x, t.b.x) >= std::min(s.a.x, s.b.x) &&
           std::max(s.a.y, s.b.y) >= std::min(t.a.y, t.b.y) && std::max(t.a.y, t.b.y) >= std::min(s.a.y, s.b.y);
}

} // namespace

bool PolygonGeometry::intersects_point(const PointGeometry& p) const { return inside(p.point2d); }

bool PolygonGeometry::intersects_polyline(const PolylineGeometry& l) const
{
    for (const Point2d<int>& v : l.points)
        if (inside(v))
            return true;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Segment2d<int> edge = ring_edge(points, i);
        for (std::size_t j = 1; j < l.points.size(); ++j) {
            const Segment2d<int> segment = chain_segment(l.points, j);
            if (boxes_meet(edge, segment) && segments_intersect(edge, segment))
                return true;
        }
    }
    return false;
}

bool PolygonGeometry::intersects_polygon(const PolygonGeometry& g) const
{
    if (points.empty() || g.points.empty())
        return points.empty() && g.points.empty();
    return !separating_edge(points, g.points) && !separating_edge(g.points, points);
}

bool PolygonGeometry::contains_point(const PointGeometry& p) const { return inside(p.point2d); }
bool PolygonGeometry::contains_polyline(const PolylineGeometry& l) const { return holds(l.points); }
bool PolygonGeometry::contains_polygon(const PolygonGeometry& g) const { return holds(g.points); }
bool PolygonGeometry::within_point(const PointGeometry&) const { return false; }
bool PolygonGeometry::within_polyline(const PolylineGeometry&) const { return false; }
bool PolygonGeometry::within_polygon(const PolygonGeometry& g) const { return g.holds(points); }

std::int64_t PolygonGeometry::squared_distance_to_point(const PointGeometry& q) const
{
    if (inside(q.point2d))
        return 0;
    long long best = no_distance;
    for (std::size_t i = 0; i < points.size(); ++i)
        best = std::min(best, segment_squared_distance(ring_edge(points, i), q.point2d));
    return best;
}

std::int64_t PolygonGeometry::squared_distance_to_polyline(const PolylineGeometry& l) const
{
    if (intersects_polyline(l))
        return 0;
    long long best = no_distance;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = 1; j < l.points.size(); ++j)
            best = std::min(best, segments_squared_distance(ring_edge(points, i), chain_segment(l.points, j)));
    return best;
}

std::int64_t PolygonGeometry::squared_distance_to_polygon(const PolygonGeometry& g) const
{
    if (intersects_polygon(g))
        return 0;
    long long best = no_distance;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = 0; j < g.points.size(); ++j)
            best = std::min(best, segments_squared_distance(ring_edge(points, i), ring_edge(g.points, j)));
    return best;
}

NearestPoint PolygonGeometry::nearest_point_to_point(const PointGeometry& q) const
{
    const int z = height.value_or(0);
    if (inside(q.point2d))
        return {q.point2d, 0, z};
    MinimumSearch search;
    for (std::size_t i = 0; i < points.size(); ++i)
        search.offer(nearest_point_on_segment(ring_edge(points, i), q.point2d));
    search.best.z = z;
    return search.best;
}

namespace {

using SegmentOf = Segment2d<int> (*)(const std::vector<Point2d<int>>&, std::size_t);

// The first of the other's vertices inside the polygon; else the nearest candidate over every
// pair of an edge of the polygon and a segment of the other, segments `first` on.
NearestPoint polygon_nearest_to(const PolygonGeometry& g, const std::vector<Point2d<int>>& other, std::size_t first,
                                SegmentOf segment)
{
    const int z = g.height.value_or(0);
    for (const Point2d<int>& v : other)
        if (g.inside(v))
            return {v, 0, z};
    MinimumSearch search;
    for (std::size_t i = 0; i < g.points.size() && !search.done(); ++i)
        for (std::size_t j = first; j < other.size(); ++j)
            if (offer_segment_pair(search, ring_edge(g.points, i), segment(other, j)))
                break;
    search.best.z = z;
    return search.best;
}

} // namespace

NearestPoint PolygonGeometry::nearest_point_to_polyline(const PolylineGeometry& l) const
{
    return polygon_nearest_to(*this, l.points, 1, chain_segment);
}

NearestPoint PolygonGeometry::nearest_point_to_polygon(const PolygonGeometry& g) const
{
    const NearestPoint found = polygon_nearest_to(*this, g.points, 0, ring_edge);
    // A ring lying wholly inside an area meets it: its first vertex inside answers at distance 0,
    // as the distance of the two does.
    if (found.squared_distance > 0 && g.area() > 0)
        for (const Point2d<int>& v : points)
            if (g.inside(v))
                return {v, 0, found.z};
    return found;
}

NearestPoint PolygonGeometry::nearest_point_on_point(const PointGeometry& p) const
{
    return p.nearest_point_to_polygon(*this);
}
NearestPoint PolygonGeometry::nearest_point_on_polyline(const PolylineGeometry& l) const
{
    return l.nearest_point_to_polygon(*this);
}
NearestPoint PolygonGeometry::nearest_point_on_polygon(const PolygonGeometry& g) const
{
    return g.nearest_point_to_polygon(*this);
}

} // namespace Carto
