#include "carto/geometry/ComplexGeometry.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <deque>

namespace Carto {

namespace {

using PointList = std::vector<Point2d<int>>;

long long turn(const Point2d<int>& a, const Point2d<int>& b, const Point2d<int>& p)
{
    return ((long long)b.x - a.x) * ((long long)p.y - a.y) - ((long long)b.y - a.y) * ((long long)p.x - a.x);
}

long long along(const Point2d<int>& s, const Point2d<int>& e, const Point2d<int>& v)
{
    return ((long long)v.x - s.x) * ((long long)e.x - s.x) + ((long long)v.y - s.y) * ((long long)e.y - s.y);
}

bool crosses_properly(const Segment2d<int>& s, const Segment2d<int>& t)
{
    const auto sign = [](long long v) { return (v > 0) - (v < 0); };
    return sign(turn(s.a, s.b, t.a)) * sign(turn(s.a, s.b, t.b)) < 0 &&
           sign(turn(t.a, t.b, s.a)) * sign(turn(t.a, t.b, s.b)) < 0;
}

// The segments of the outline's polylines.
std::vector<Segment2d<int>> segments_of(const GeometryPtr& outline)
{
    std::vector<Segment2d<int>> result;
    if (outline)
        outline->visit([&result](const IGeometry& g) {
            const auto& points = static_cast<const PolylineGeometry&>(g).points;
            for (std::size_t i = 1; i < points.size(); ++i)
                result.push_back({points[i - 1], points[i]});
        });
    return result;
}

// The chain cut at every outline vertex lying strictly inside one of its segments.
PointList densified(const PointList& chain, const std::vector<Segment2d<int>>& outline)
{
    PointList list{chain.front()};
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Point2d<int> p = chain[i];
        for (;;) {
            const Point2d<int> s = list.back();
            Point2d<int> end = p;
            if (s != p) {
                long long nearest = along(s, p, p);
                for (const Segment2d<int>& seg : outline)
                    for (const Point2d<int>& v : {seg.a, seg.b}) {
                        const long long t = along(s, p, v);
                        if (turn(s, p, v) == 0 && t > 0 && t < nearest)
                            nearest = t, end = v;
                    }
            }
            list.push_back(end);
            if (end == p)
                break;
        }
    }
    return list;
}

bool collinear_overlap(const Segment2d<int>& s, const Segment2d<int>& t)
{
    if (s.a == s.b || turn(s.a, s.b, t.a) != 0 || turn(s.a, s.b, t.b) != 0)
        return false;
    const long long full = along(s.a, s.b, s.b), ta = along(s.a, s.b, t.a), tb = along(s.a, s.b, t.b);
    return std::max(0LL, std::min(ta, tb)) < std::min(full, std::max(ta, tb));
}

struct LinePiece
{
    PointList points;
    std::size_t line;
    std::size_t segment;
};

} // namespace

bool ComplexGeometry::polygons_contain(const PointList& chain) const
{
    if (chain.empty())
        return true;
    const std::vector<Segment2d<int>> outlineSegments = segments_of(outline());
    const PointList list = densified(chain, outlineSegments);
    if (list.size() == 1)
        return true;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const Segment2d<int> sub{list[i - 1], list[i]};
        const bool inOne = std::any_of(polygons.begin(), polygons.end(), [&sub](const auto& g) {
            return g->inside(sub.a) && g->inside(sub.b);
        });
        if (inOne)
            continue;
        const auto& inner = inner_edges();
        if (std::none_of(inner.begin(), inner.end(), [&sub](const auto& e) { return crosses_properly(sub, e); }))
            return false;
        if (std::any_of(outlineSegments.begin(), outlineSegments.end(),
                        [&sub](const auto& e) { return crosses_properly(sub, e); }))
            return false;
    }
    return true;
}

bool ComplexGeometry::contains_polyline(const PolylineGeometry& l) const
{
    if (polylines.empty())
        return polygons_contain(l.points);
    // Takes off every part lying on a member polyline; what is left must lie in the polygons.
    std::deque<LinePiece> queue{{l.points, 0, 0}};
    std::vector<PointList> left;
    while (!queue.empty()) {
        LinePiece piece = std::move(queue.front());
        queue.pop_front();
        if (piece.points.empty())
            continue;
        PointList kept{piece.points.front()};
        bool ended = false;
        for (std::size_t i = 0; i + 1 < piece.points.size() && !ended; ++i) {
            const Point2d<int> p = piece.points[i];
            Point2d<int> end = piece.points[i + 1];
            // The rest of the piece after this segment, once it has been queued apart.
            const auto rest = [&](const Point2d<int>& from) {
                PointList r{from};
                r.insert(r.end(), piece.points.begin() + std::ptrdiff_t(i) + 1, piece.points.end());
                if (r.size() > 1 && r[0] == r[1])
                    r.erase(r.begin());
                return r;
            };
            bool restQueued = false;
            std::size_t li = i == 0 ? piece.line : 0, si = i == 0 ? piece.segment : 0;
            for (; li < polylines.size() && !ended; ++li, si = 0) {
                const PointList& member = polylines[li]->points;
                for (; si + 1 < member.size() && !ended; ++si) {
                    const Segment2d<int> t{member[si], member[si + 1]};
                    if (!collinear_overlap({p, end}, t))
                        continue;
                    const PointList split = segment_split_points({p, end}, t);
                    const std::size_t nextLine = si + 2 < member.size() ? li : li + 1;
                    const std::size_t nextSegment = si + 2 < member.size() ? si + 1 : 0;
                    if (split.empty()) {
                        if (!restQueued)
                            queue.push_back({rest(end), 0, 0});
                        ended = true;
                    } else if (split.size() == 1 && point_on_segment(t, p)) {
                        PointList r = restQueued ? PointList{split[0], end} : rest(split[0]);
                        queue.push_back({std::move(r), nextLine, nextSegment});
                        ended = true;
                    } else if (split.size() == 1) {
                        if (!restQueued)
                            queue.push_back({rest(end), 0, 0});
                        restQueued = true;
                        end = split[0];
                    } else {
                        PointList r = restQueued ? PointList{split[1], end} : rest(split[1]);
                        queue.push_back({std::move(r), nextLine, nextSegment});
                        restQueued = true;
                        end = split[0];
                    }
                }
            }
            if (!ended) {
                kept.push_back(end);
                ended = restQueued;
            }
        }
        if (kept.size() >= 2)
            left.push_back(std::move(kept));
    }
    return std::all_of(left.begin(), left.end(), [this](const PointList& chain) { return polygons_contain(chain); });
}

bool ComplexGeometry::contains_polygon(const PolygonGeometry& g) const
{
    if (polygons.empty())
        return false;
    const GeometryPtr ring = g.outline();
    if (!contains(*ring))
        return false;
    const auto& ringLine = static_cast<const PolylineGeometry&>(*ring);
    for (const Segment2d<int>& s : segments_of(outline())) {
        const PolylineGeometry piece(PointList{s.a, s.b});
        if (g.contains_polyline(piece) && !ringLine.contains_polyline(piece))
            return false;
    }
    return true;
}

} // namespace Carto
