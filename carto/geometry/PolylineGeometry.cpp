#include "carto/geometry/Geometry.h"
#include "carto/geometry/GeometryDetail.h"
#include "carto/geometry/Rounding.h"

#include <algorithm>
#include <iterator>

namespace Carto {

using detail::chain_segment;

PolylineGeometry::PolylineGeometry(std::vector<Point2d<int>> points, boost::optional<int> height,
                                   boost::optional<unsigned char> level)
    : SimpleGeometry(GeometryType::Polyline), points(std::move(points)), height(height), level(level)
{
}

Rect<int> PolylineGeometry::bounding_rect() const { return detail::rect_of(points); }
Box<int> PolylineGeometry::bounding_box() const { return detail::flat_box(bounding_rect(), height); }

std::int64_t PolylineGeometry::length() const
{
    std::int64_t sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += detail::rounded_length(points[i - 1], points[i]);
    return sum;
}

Point3d<int> PolylineGeometry::center() const
{
    const int z = height.value_or(0);
    if (points.size() < 2)
        return {0, 0, z};
    std::int64_t half = (length() + 1) / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2d<int>&a = points[i - 1], &b = points[i];
        const std::int64_t e = detail::rounded_length(a, b);
        if (e < half) {
            half -= e;
            continue;
        }
        // A polyline whose segments all round to no length answers its first point.
        const float t = e > 0 ? float(half) / float(e) : 0.0f;
        const float x = float(a.x) + t * float(difference(b.x, a.x));
        const float y = float(a.y) + t * float(difference(b.y, a.y));
        return {round_to_int(x), round_to_int(y), z};
    }
    return {points.back().x, points.back().y, z};
}

namespace {

// The squared distance from p to the segment when it is below `best`, else `best`: a distance
// to the segment's line that cannot get below it is never divided out.
long long nearer_to_segment(const Segment2d<int>& s, const Point2d<int>& p, long long best)
{
    const long long vx = difference(p.x, s.a.x), vy = difference(p.y, s.a.y);
    const long long dx = difference(s.b.x, s.a.x), dy = difference(s.b.y, s.a.y);
    const long long t = wrapping_add(dx * vx, dy * vy);
    // A segment of no length has t = 0 and answers its point.
    if (t <= 0)
        return std::min(best, wrapping_add(vx * vx, vy * vy));
    const long long l = wrapping_add(dx * dx, dy * dy);
    if (t >= l) {
        const long long wx = difference(p.x, s.b.x), wy = difference(p.y, s.b.y);
        return std::min(best, wrapping_add(wx * wx, wy * wy));
    }
    const long long c = wrapping_sub(dx * vy, dy * vx);
    const std::uint64_t m = c < 0 ? 0 - std::uint64_t(c) : std::uint64_t(c);
    if ((unsigned __int128)m * m + std::uint64_t(l) / 2 >= (unsigned __int128)std::uint64_t(best) * std::uint64_t(l))
        return best;
    return std::min(best, rounded_square_quotient(c, l));
}

// A chain read as maximal straight runs, each from its start to the last vertex collinear with
// it and the vertex before.
class StraightRuns
{
public:
    explicit StraightRuns(const std::vector<Point2d<int>>& chain) : chain_(chain) {}

    // The next run; false when the chain is used up.
    bool next(Segment2d<int>& run)
    {
        if (end_ + 1 >= chain_.size())
            return false;
        const Point2d<int> s = chain_[end_];
        std::size_t e = end_ + 1;
        while (e + 1 < chain_.size() && collinear(s, chain_[e], chain_[e + 1]))
            ++e;
        end_ = e;
        run = {s, chain_[e]};
        return true;
    }

private:
    static bool collinear(const Point2d<int>& s, const Point2d<int>& w, const Point2d<int>& v)
    {
        return difference(v.y, s.y) * difference(w.x, s.x) == difference(v.x, s.x) * difference(w.y, s.y);
    }

    const std::vector<Point2d<int>>& chain_;
    std::size_t end_ = 0;
};

// One pass of the chain-contains-chain test over the contained vertices in the given order.
template <typename It>
bool runs_cover(const std::vector<Point2d<int>>& chain, It first, It last)
{
    StraightRuns runs(chain);
    Segment2d<int> run;
    bool begun = false;
    while (runs.next(run)) {
        if (!point_on_segment(run, *first)) {
            if (begun)
                return false;
            continue;
        }
        begun = true;
        for (;;) {
            const bool atEnd = *first == run.b;
            if (++first == last)
                return true;
            if (atEnd)
                break;
            if (!point_on_segment(run, *first))
                return false;
        }
    }
    return false;
}

} // namespace

bool PolylineGeometry::intersects_point(const PointGeometry& p) const
{
    for (std::size_t i = 1; i < points.size(); ++i)
        if (point_on_segment(chain_segment(points, i), p.point2d))
            return true;
    return false;
}

bool PolylineGeometry::intersects_polyline(const PolylineGeometry& l) const
{
    for (std::size_t i = 1; i < points.size(); ++i)
        for (std::size_t j = 1; j < l.points.size(); ++j)
            if (segments_intersect(chain_segment(points, i), chain_segment(l.points, j)))
                return true;
    return false;
}

bool PolylineGeometry::intersects_polygon(const PolygonGeometry& g) const { return g.intersects_polyline(*this); }
bool PolylineGeometry::contains_point(const PointGeometry& p) const { return intersects_point(p); }

bool PolylineGeometry::contains_polyline(const PolylineGeometry& l) const
{
    if (points.size() < 2 || l.points.empty())
        return false;
    return runs_cover(points, l.points.begin(), l.points.end()) ||
           runs_cover(points, l.points.rbegin(), l.points.rend());
}

bool PolylineGeometry::contains_polygon(const PolygonGeometry&) const { return false; }
bool PolylineGeometry::within_point(const PointGeometry&) const { return false; }
bool PolylineGeometry::within_polyline(const PolylineGeometry& l) const { return l.contains_polyline(*this); }
bool PolylineGeometry::within_polygon(const PolygonGeometry& g) const { return g.contains_polyline(*this); }

std::int64_t PolylineGeometry::squared_distance_to_point(const PointGeometry& p) const
{
    long long best = no_distance;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2d<int>&a = points[i - 1], &b = points[i];
        best = nearer_to_segment({a, b}, p.point2d, best);
        if (best == 0)
            break;
    }
    return best;
}

std::int64_t PolylineGeometry::squared_distance_to_polyline(const PolylineGeometry& l) const
{
    long long best = no_distance;
    for (std::size_t i = 1; i < points.size(); ++i)
        for (std::size_t j = 1; j < l.points.size(); ++j) {
            // Segments whose bounding rectangles are no nearer than the best cannot replace it.
            const Segment2d<int> s = chain_segment(points, i), t = chain_segment(l.points, j);
            if (bounds_gap2(s, t) >= best)
                continue;
            best = std::min(best, segments_squared_distance(s, t));
            if (best == 0)
                return 0;
        }
    return best;
}

std::int64_t PolylineGeometry::squared_distance_to_polygon(const PolygonGeometry& g) const
{
    return g.squared_distance_to_polyline(*this);
}

NearestPoint PolylineGeometry::nearest_point_to_point(const PointGeometry& p) const
{
    MinimumSearch search;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (search.offer(nearest_point_on_segment(chain_segment(points, i), p.point2d)))
            break;
    search.best.z = height.value_or(0);
    return search.best;
}

NearestPoint PolylineGeometry::nearest_point_to_polyline(const PolylineGeometry& l) const
{
    MinimumSearch search;
    for (std::size_t i = 1; i < points.size() && !search.done(); ++i)
        for (std::size_t j = 1; j < l.points.size(); ++j)
            if (offer_segment_pair(search, chain_segment(points, i), chain_segment(l.points, j)))
                break;
    search.best.z = height.value_or(0);
    return search.best;
}

NearestPoint PolylineGeometry::nearest_point_to_polygon(const PolygonGeometry& g) const
{
    MinimumSearch search;
    const std::vector<Point2d<int>>& ring = g.points;
    for (std::size_t i = 1; i < points.size() && !search.done(); ++i) {
        // Each segment's end is tested before its edges are searched; the first point never is.
        if (g.inside(points[i])) {
            search.offer(points[i], 0);
            break;
        }
        // The ring's edges in its own direction, the closing edge first.
        for (std::size_t j = 0; j < ring.size(); ++j)
            if (offer_segment_pair(search, chain_segment(points, i), {ring[j == 0 ? ring.size() - 1 : j - 1], ring[j]}))
                break;
    }
    search.best.z = height.value_or(0);
    return search.best;
}

NearestPoint PolylineGeometry::nearest_point_on_point(const PointGeometry& p) const
{
    return p.nearest_point_to_polyline(*this);
}
NearestPoint PolylineGeometry::nearest_point_on_polyline(const PolylineGeometry& l) const
{
    return l.nearest_point_to_polyline(*this);
}
NearestPoint PolylineGeometry::nearest_point_on_polygon(const PolygonGeometry& g) const
{
    return g.nearest_point_to_polyline(*this);
}

} // namespace Carto
