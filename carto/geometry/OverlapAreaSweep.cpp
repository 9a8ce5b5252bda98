#include "carto/geometry/OverlapAreaSweep.h"

#include <algorithm>
#include <cstdint>

namespace Carto {

namespace {

struct RingEdge
{
    Point2d<int> from;
    Point2d<int> to;
};

// The ring's edges, the closing one first.
template <typename Visit>
void each_edge(const Ring& ring, Visit visit)
{
    if (ring.size() < 2)
        return;
    Point2d<int> previous = ring.back();
    for (const Point2d<int>& point : ring) {
        visit(RingEdge{previous, point});
        previous = point;
    }
}

std::int64_t current_y(const std::int64_t numerator, std::int32_t dx)
{
    return numerator / dx;
}

} // namespace

void OverlapAreaSweep::add_ring(const Ring& ring, std::int32_t flag)
{
    if (ring.size() < 2)
        return;
    const std::size_t n = ring.size();
    std::int32_t a = ring[n - 2].x;
    std::int32_t b = ring[n - 1].x, yb = ring[n - 1].y;
    for (const Point2d<int>& point : ring) {
        const std::int32_t c = point.x, yc = point.y;
        if (b != c) {
            const std::int32_t dx = b - c;
            const std::int32_t left = b < c ? yb : yc;
            edges_.push_back(Edge{std::int64_t(dx) * left, left, yb - yc, dx, std::max(b, c), flag});
            events_.push_back(Event{std::min(b, c), std::int32_t(edges_.size() - 1)});
        }
        if (b >= a && b >= c && !(a == b && b == c))
            events_.push_back(Event{b, -1});
        a = b;
        b = c;
        yb = yc;
    }
}

void OverlapAreaSweep::add_crossings(const Ring& first, const Ring& second)
{
    bounds_.clear();
    each_edge(first, [&](const RingEdge& e) {
        bounds_.push_back(EdgeBounds{e.from, e.to, std::min(e.from.x, e.to.x), std::max(e.from.x, e.to.x),
                                     std::min(e.from.y, e.to.y), std::max(e.from.y, e.to.y)});
    });
    each_edge(second, [&](const RingEdge& e2) {
        const std::int32_t x3 = e2.from.x, y3 = e2.from.y, x4 = e2.to.x, y4 = e2.to.y;
        const std::int32_t minX2 = std::min(x3, x4), maxX2 = std::max(x3, x4);
        const std::int32_t minY2 = std::min(y3, y4), maxY2 = std::max(y3, y4);
        for (const EdgeBounds& e1 : bounds_) {
            const std::int64_t lo = std::max(e1.minX, minX2);
            const std::int64_t hi = std::min(e1.maxX, maxX2);
            if (!(lo + 1 < hi))
                continue;
            // Within the common x range each line is its edge: edges apart in y cannot meet there.
            if (e1.maxY < minY2 || e1.minY > maxY2)
                continue;
            const std::int64_t x1 = e1.from.x, y1 = e1.from.y, x2 = e1.to.x, y2 = e1.to.y;
            // The products of products need 128 bits for coordinates of a whole city.
            const __int128 den = __int128(x1 - x2) * (y3 - y4) - __int128(y1 - y2) * (x3 - x4);
            if (den == 0)
                continue;
            const __int128 num = __int128(x1 * y2 - y1 * x2) * (x3 - x4) -
                                 __int128(x1 - x2) * (std::int64_t(x3) * y4 - std::int64_t(y3) * x4);
            const bool narrow = num >= INT64_MIN && num <= INT64_MAX && den >= INT64_MIN && den <= INT64_MAX;
            const __int128 r = narrow ? __int128(std::int64_t(num) / std::int64_t(den)) : num / den;
            if (lo < r && r < hi)
                events_.push_back(Event{std::int32_t(r), -1});
        }
    });
}

std::int64_t OverlapAreaSweep::covered_length()
{
    // An insertion sort by current y (equal ys keep their order); the order of the last call
    // mostly holds, so it is nearly free.
    for (std::size_t i = 1; i < active_.size(); ++i) {
        const Edge edge = active_[i];
        std::size_t j = i;
        while (j > 0 && active_[j - 1].y > edge.y) {
            active_[j] = active_[j - 1];
            --j;
        }
        active_[j] = edge;
    }
    int bits[2] = {0, 0};
    std::int64_t length = 0, start = 0;
    for (const Edge& edge : active_) {
        const bool before = bits[0] && bits[1];
        bits[edge.ring] ^= 1;
        const bool after = bits[0] && bits[1];
        if (!before && after)
            start = edge.y;
        else if (before && !after)
            length += edge.y - start;
    }
    return length;
}

std::int64_t OverlapAreaSweep::sweep(const Ring& first, const Ring& second)
{
    edges_.clear();
    events_.clear();
    active_.clear();
    add_ring(first, 0);
    add_ring(second, 1);
    add_crossings(first, second);
    std::sort(events_.begin(), events_.end(), [](const Event& l, const Event& r) { return l.x > r.x; });
    std::int64_t prev = 0, sum = 0;
    while (!events_.empty()) {
        const std::int32_t x = events_.back().x;
        const std::int64_t l0 = covered_length();
        for (Edge& edge : active_) {
            edge.numerator += (x - prev) * edge.dy;
            edge.y = current_y(edge.numerator, edge.dx);
        }
        const std::int64_t l1 = covered_length();
        sum += (x - prev) * (l0 + l1);
        active_.erase(std::remove_if(active_.begin(), active_.end(), [x](const Edge& e) { return e.right <= x; }),
                      active_.end());
        while (!events_.empty() && events_.back().x == x) {
            if (events_.back().edge >= 0)
                active_.push_back(edges_[std::size_t(events_.back().edge)]);
            events_.pop_back();
        }
        prev = x;
    }
    edges_.clear();
    active_.clear();
    return sum;
}

std::int64_t OverlapAreaSweep::overlap_area(const Ring& first, const Ring& second)
{
    return sweep(first, second) / 2;
}

std::int64_t OverlapAreaSweep::overlap_area(const std::vector<Ring>& polygons, const Ring& second)
{
    std::int64_t doubled = 0;
    for (const Ring& ring : polygons)
        doubled += sweep(ring, second);
    return doubled / 2;
}

std::int64_t OverlapAreaSweep::overlap_area(const IGeometry& geometry, const PolygonGeometry& polygon)
{
    if (geometry.type() != GeometryType::Polygon && geometry.type() != GeometryType::Complex)
        return 0;
    std::int64_t doubled = 0;
    geometry.visit([&](const IGeometry& member) {
        if (member.type() == GeometryType::Polygon)
            doubled += sweep(static_cast<const PolygonGeometry&>(member).points, polygon.points);
    });
    return doubled / 2;
}

} // namespace Carto
