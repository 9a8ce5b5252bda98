#include "carto/geometry/converter/Converter.h"

#include "carto/geometry/GeometryRoutines.h"

#include <map>
#include <set>
#include <tuple>

namespace MapGeometryConverter {

namespace {

struct PointLess
{
    bool operator()(const Point& a, const Point& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
};

using Segment = Carto::Segment2d<int>;

struct SegmentLess
{
    bool operator()(const Segment& s, const Segment& t) const
    {
        return std::tie(s.a.x, s.a.y, s.b.x, s.b.y) < std::tie(t.a.x, t.a.y, t.b.x, t.b.y);
    }
};

struct AngleClass
{
    std::uint16_t klass = 0;
    float value = 0;
    bool operator<(const AngleClass& o) const { return klass < o.klass || (klass == o.klass && value < o.value); }
};

// Orders directions v by their angle from a, counter-clockwise positive, in (−π, π]; the value
// grows with the angle within each quarter.
AngleClass angle_class(const Point& a, const Point& v)
{
    const std::int64_t cr = cross(a, v);
    const std::int64_t dt = dot(a, v);
    const float q = float(dot(a, a)) * float(dot(v, v));
    const float c = float(cr), d = float(dt);
    if (cr < 0)
        return dt < 0 ? AngleClass{0, c * c / q} : AngleClass{1, d * d / q};
    return dt > 0 ? AngleClass{2, c * c / q} : AngleClass{3, d * d / q};
}

std::list<Segment> edges_of(const std::vector<Area>& areas)
{
    std::list<Segment> edges;
    for (const Area& area : areas) {
        if (area.size() < 3)
            continue;
        auto add = [&edges](const Point& s, const Point& t) {
            if (!(s == t))
                edges.push_back({s, t});
        };
        add(area.back(), area.front());
        for (std::size_t i = 0; i + 1 < area.size(); ++i)
            add(area[i], area[i + 1]);
    }
    return edges;
}

// Every edge cut where another edge meets it, in order along the edge.
std::list<Segment> pieces_of(const std::list<Segment>& edges)
{
    std::list<Segment> pieces;
    for (auto e = edges.begin(); e != edges.end(); ++e) {
        std::map<std::int64_t, Point> splits;
        splits.emplace(0, e->a);
        splits.emplace(squared_distance(e->a, e->b), e->b);
        for (auto f = edges.begin(); f != edges.end(); ++f)
            if (f != e)
                for (const Point& p : Carto::segment_split_points(*e, *f))
                    splits.emplace(squared_distance(e->a, p), p);
        for (auto s = splits.begin(), t = std::next(splits.begin()); t != splits.end(); ++s, ++t)
            pieces.push_back({s->second, t->second});
    }
    return pieces;
}

using Graph = std::map<Point, std::set<Point, PointLess>, PointLess>;

void unlink(Graph& graph, const Point& a, const Point& b)
{
    const auto found = graph.find(a);
    if (found == graph.end())
        return;
    found->second.erase(b);
    if (found->second.empty())
        graph.erase(found);
}

// One closed trace from the graph's smallest point, turning leftmost at every step after the
// first; the start is repeated at the end.
std::vector<Point> trace(Graph& graph)
{
    const Point start = graph.begin()->first;
    std::vector<Point> traced{start};
    Point current = start;
    Point reference{0, -1};
    bool first = true;
    for (;;) {
        const auto node = graph.find(current);
        // Every point has an even number of neighbours, so a trace always closes; a point left
        // without any ends it all the same.
        if (node == graph.end())
            break;
        const Point* best = nullptr;
        AngleClass bestAngle;
        for (const Point& t : node->second) {
            const AngleClass angle = angle_class(reference, sub(t, current));
            if (!best || (first ? angle < bestAngle : bestAngle < angle)) {
                best = &t;
                bestAngle = angle;
            }
        }
        const Point next = *best;
        traced.push_back(next);
        unlink(graph, next, current);
        unlink(graph, current, next);
        reference = sub(next, current);
        current = next;
        first = false;
        if (current == start)
            break;
    }
    return traced;
}

} // namespace

std::list<Area> rebuild_areas(const std::vector<Area>& areas)
{
    std::set<Segment, SegmentLess> odd;
    for (Segment piece : pieces_of(edges_of(areas))) {
        if (PointLess()(piece.b, piece.a))
            std::swap(piece.a, piece.b);
        const auto found = odd.find(piece);
        if (found != odd.end())
            odd.erase(found);
        else
            odd.insert(piece);
    }
    Graph graph;
    for (const Segment& piece : odd) {
        graph[piece.a].insert(piece.b);
        graph[piece.b].insert(piece.a);
    }

    std::list<Area> result;
    while (!graph.empty()) {
        const std::vector<Point> traced = trace(graph);
        // Points on a straight run between their neighbours are dropped; so is the closing
        // repeat of the start.
        Area area{traced.front()};
        for (std::size_t m = 1; m + 1 < traced.size(); ++m)
            if (cross(sub(traced[m], area.back()), sub(traced[m + 1], area.back())) != 0)
                area.push_back(traced[m]);
        result.push_back(area);
    }
    return result;
}

} // namespace MapGeometryConverter
