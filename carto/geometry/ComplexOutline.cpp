#include "carto/geometry/ComplexGeometry.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <tuple>

namespace Carto {

namespace {

using Height = boost::optional<int>;
using Level = boost::optional<unsigned char>;
using GroupKey = std::pair<Height, Level>;

struct OutlineEdge
{
    Point2d<int> a, b;
    Height height;
    Level level;
};

bool before(const Point2d<int>& p, const Point2d<int>& q)
{
    return p.x < q.x || (p.x == q.x && p.y < q.y);
}

struct PointOrder
{
    bool operator()(const Point2d<int>& p, const Point2d<int>& q) const { return before(p, q); }
};

OutlineEdge normalised(const Point2d<int>& p, const Point2d<int>& q, const Height& h, const Level& l)
{
    return before(q, p) ? OutlineEdge{q, p, h, l} : OutlineEdge{p, q, h, l};
}

// Ring edges from the closing one on, each with its polygon's height and level.
template <typename F>
void for_ring_edges(const ComplexGeometry::Polygons& polygons, F f)
{
    for (const auto& g : polygons) {
        const auto& ring = g->points;
        for (std::size_t i = 0; i < ring.size(); ++i)
            f(normalised(i == 0 ? ring.back() : ring[i - 1], ring[i], g->height, g->level));
    }
}

long long side_of(const Point2d<int>& a, const Point2d<int>& b, const Point2d<int>& p)
{
    return ((long long)b.x - a.x) * ((long long)p.y - a.y) - ((long long)b.y - a.y) * ((long long)p.x - a.x);
}

// Cuts the edges where others end on them or cross them and takes out the parts two edges share,
// recording those in `inner`. Two edges meet in at most two points, so n edges never make more
// than n + 2n^2 pieces; coordinates beyond the exact range, whose rounded points can fall off
// their edges, stop the cutting there instead of cutting forever.
void resolve(std::list<OutlineEdge>& edges, std::vector<Segment2d<int>>& inner)
{
    const std::size_t n = edges.size();
    const std::size_t most = n + 2 * n * n;
    for (auto e1 = edges.begin(); e1 != edges.end();) {
        bool e1Removed = false;
        for (auto e2 = std::next(e1); e2 != edges.end();) {
            if (edges.size() > most)
                return;
            const Point2d<int> A = e1->a, B = e1->b, C = e2->a, D = e2->b;
            const std::vector<Point2d<int>> split = segment_split_points({A, B}, {C, D});
            const bool oneLine = side_of(A, B, C) == 0 && side_of(A, B, D) == 0;
            if (split.empty()) {
                if (!segments_intersect({A, B}, {C, D}))
                    ++e2;
                else if (oneLine) {
                    if (B == C || A == D) {
                        ++e2;
                        continue;
                    }
                    // e1 lies within e2.
                    inner.push_back({A, B});
                    if (C != A)
                        edges.push_back({C, A, e2->height, e2->level});
                    if (D != B)
                        edges.push_back({B, D, e2->height, e2->level});
                    edges.erase(e2);
                    e1 = edges.erase(e1);
                    e1Removed = true;
                    break;
                } else {
                    const Point2d<int> at = point_on_segment({C, D}, A) ? A : B;
                    if (at != C && at != D) {
                        e2->b = at;
                        edges.push_back({at, D, e2->height, e2->level});
                    }
                    ++e2;
                }
            } else if (split.size() == 1) {
                const Point2d<int> P = split.front();
                if (!oneLine) {
                    edges.push_back({P, B, e1->height, e1->level});
                    e1->b = P;
                    ++e2;
                } else if (P == D) {
                    inner.push_back({A, D});
                    e1->a = D;
                    if (C != A)
                        (e2->b = A), ++e2;
                    else
                        e2 = edges.erase(e2);
                } else if (P == C) {
                    inner.push_back({C, B});
                    e1->b = C;
                    if (D == B)
                        e2 = edges.erase(e2);
                    else
                        (e2->a = B), ++e2;
                } else {
                    ++e2;
                }
            } else if (split.size() == 2) {
                inner.push_back({split[0], split[1]});
                *e2 = {split[1], B, e1->height, e1->level};
                e1->b = split[0];
                ++e2;
            } else {
                ++e2;
            }
        }
        if (!e1Removed)
            ++e1;
    }
}

using Chain = std::deque<Point2d<int>>;
using ChainMap = std::map<Point2d<int>, Chain, PointOrder>;

void add_to_chains(ChainMap& chains, const OutlineEdge& edge)
{
    Chain list{edge.b};
    Point2d<int> c = edge.a;
    for (auto found = chains.find(c); found != chains.end(); found = chains.find(c)) {
        list.push_front(c);
        c = list.back();
        list.pop_back();
        std::reverse(list.begin(), list.end());
        list.insert(list.end(), found->second.begin(), found->second.end());
        chains.erase(found);
    }
    chains[c] = std::move(list);
}

void close_chains(ChainMap& chains)
{
    for (auto it = chains.begin(); it != chains.end(); ++it)
        for (auto next = chains.find(it->second.back()); next != chains.end() && next != it;
             next = chains.find(it->second.back())) {
            it->second.insert(it->second.end(), next->second.begin(), next->second.end());
            chains.erase(next);
        }
}

} // namespace

const std::vector<Segment2d<int>>& ComplexGeometry::inner_edges() const
{
    std::call_once(outline_once_, [this] { compute_outline(); });
    return inner_edges_;
}

GeometryPtr ComplexGeometry::outline() const
{
    std::call_once(outline_once_, [this] { compute_outline(); });
    return outline_cache_;
}

void ComplexGeometry::compute_outline() const
{
    if (polygons.empty())
        return;
    std::list<OutlineEdge> edges;
    for_ring_edges(polygons, [&edges](const OutlineEdge& e) { edges.push_back(e); });
    resolve(edges, inner_edges_);

    std::map<GroupKey, ChainMap> groups;
    for (const OutlineEdge& e : edges)
        add_to_chains(groups[{e.height, e.level}], e);
    GeometryList lines;
    for (auto& group : groups) {
        close_chains(group.second);
        for (const auto& entry : group.second) {
            std::vector<Point2d<int>> points(entry.second.begin(), entry.second.end());
            points.insert(points.begin(), entry.first);
            lines.push_back(boost::make_shared<const PolylineGeometry>(std::move(points), group.first.first,
                                                                       group.first.second));
        }
    }
    outline_cache_ = create_complex_geometry(lines);
}

GeometryPtr ComplexGeometry::outline_edges() const
{
    using Key = std::tuple<int, int, int, int, Height, Level>;
    std::set<Key> keys;
    for_ring_edges(polygons, [&keys](const OutlineEdge& e) {
        const Key key{e.a.x, e.a.y, e.b.x, e.b.y, e.height, e.level};
        if (!keys.erase(key))
            keys.insert(key);
    });
    GeometryList lines;
    for (const Key& k : keys)
        lines.push_back(boost::make_shared<const PolylineGeometry>(
            std::vector<Point2d<int>>{{std::get<0>(k), std::get<1>(k)}, {std::get<2>(k), std::get<3>(k)}},
            std::get<4>(k), std::get<5>(k)));
    return create_complex_geometry(lines);
}

} // namespace Carto
