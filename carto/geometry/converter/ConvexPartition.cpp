#include "carto/geometry/converter/Converter.h"

#include <algorithm>
#include <list>
#include <stdexcept>
#include <utility>

namespace MapGeometryConverter {

namespace {

using Candidate = std::pair<unsigned, unsigned>; // area index, vertex index

void append_new(std::list<Candidate>& list, const Candidate& c)
{
    if (std::find(list.begin(), list.end(), c) == list.end())
        list.push_back(c);
}

const Point& cyclic(const Area& area, std::ptrdiff_t i)
{
    const std::ptrdiff_t n = std::ptrdiff_t(area.size());
    return area[std::size_t(((i % n) + n) % n)];
}

struct Bridge
{
    unsigned hole = 0;
    unsigned outer = 0;
    unsigned inner = 0;
    std::int64_t length = -1; // squared; −1 while none is found
};

// Exterior samples at eighths of its points; hole samples at eighths of all hole points, counted
// hole after hole.
void sample(const Polygon& areas, std::list<Candidate>& outer, std::list<Candidate>& inner)
{
    const std::size_t n = areas[0].size();
    for (std::size_t w = 0; w < 8; ++w)
        append_new(outer, {0, unsigned(w * n / 8)});
    std::size_t total = 0;
    for (std::size_t h = 1; h < areas.size(); ++h)
        total += areas[h].size();
    for (std::size_t w = 0; w < 8; ++w) {
        std::size_t position = w * total / 8;
        for (std::size_t h = 1; h < areas.size(); ++h) {
            if (position < areas[h].size()) {
                append_new(inner, {unsigned(h), unsigned(position)});
                break;
            }
            position -= areas[h].size();
        }
    }
}

// The shortest bridge from the sampled (and widened) candidates; a touching pair of unique
// vertices wins at once.
Bridge find_bridge(const Polygon& areas)
{
    std::list<Candidate> outer, inner;
    sample(areas, outer, inner);
    const Area& exterior = areas[0];
    Bridge best;
    for (auto a = outer.begin(); a != outer.end(); ++a) {
        for (auto b = inner.begin(); b != inner.end(); ++b) {
            const Point& u = exterior[a->second];
            const Area& hole = areas[b->first];
            const Point& v = hole[b->second];
            const std::int64_t dist = squared_distance(u, v);
            if (dist == 0) {
                if (is_unique_vertex(exterior, a->second) && is_unique_vertex(hole, b->second))
                    return Bridge{b->first, a->second, b->second, 0};
                continue;
            }
            if (best.length >= 0 && dist >= best.length)
                continue;
            bool blocked = false;
            for (unsigned q = 0; q < areas.size() && !blocked; ++q) {
                std::vector<unsigned> blockers = blocking_edges(areas[q], u, v);
                const std::vector<unsigned> back = blocking_edges(areas[q], v, u);
                blockers.insert(blockers.end(), back.begin(), back.end());
                if (blockers.empty())
                    continue;
                blocked = true;
                for (unsigned k : blockers) {
                    std::list<Candidate>& list = q == 0 ? outer : inner;
                    append_new(list, {q, k});
                    append_new(list, {q, unsigned((k + 1) % areas[q].size())});
                }
            }
            if (!blocked)
                best = Bridge{b->first, a->second, b->second, dist};
        }
        // Samples exhausted without a bridge: one more exterior vertex per pass.
        if (std::next(a) == outer.end() && best.length < 0) {
            std::vector<unsigned> taken;
            for (const Candidate& c : outer)
                taken.push_back(c.second);
            std::sort(taken.begin(), taken.end());
            unsigned smallest = 0;
            for (unsigned t : taken) {
                if (t != smallest)
                    break;
                ++smallest;
            }
            if (smallest < exterior.size())
                outer.push_back({0, smallest});
        }
    }
    if (best.length < 0)
        throw std::runtime_error("Internal error: no cut is found for area joining");
    return best;
}

} // namespace

bool left_or_straight(const Point& a, const Point& b)
{
    const std::int64_t c = cross(a, b);
    return c > 0 || (c == 0 && dot(a, b) > 0);
}

bool is_convex(const Area& area)
{
    const std::size_t n = area.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point e1 = sub(area[(i + 1) % n], area[i]);
        if (e1.x == 0 && e1.y == 0)
            continue;
        const Point& corner = area[(i + 1) % n];
        Point e2{0, 0};
        for (std::size_t k = 2; k <= n && e2.x == 0 && e2.y == 0; ++k)
            e2 = sub(area[(i + k) % n], corner);
        if (!left_or_straight(e1, e2))
            return false;
    }
    return true;
}

bool is_convex_chain(const Area& area, std::size_t i, std::size_t j)
{
    const std::size_t n = area.size();
    const std::size_t count = cyclic_steps(i % n, j % n, n);
    for (std::size_t k = 0; k < count; ++k) {
        const Point& previous = area[(i + (k + count - 1) % count) % n];
        const Point& corner = area[(i + k) % n];
        const Point& next = area[(i + (k + 1) % count) % n];
        const Point e1 = sub(corner, previous), e2 = sub(next, corner);
        if ((e1.x != 0 || e1.y != 0) && (e2.x != 0 || e2.y != 0) && !left_or_straight(e1, e2))
            return false;
    }
    return true;
}

bool diagonal_crosses_boundary(const Area& area, const Point& p, const Point& q)
{
    int c = 0;
    for (std::size_t k = 0; k < area.size(); ++k) {
        const Point& s = area[k];
        const Point& t = area[(k + 1) % area.size()];
        const SegmentIntersection r = intersect_segments(p, q, s, t);
        if (!r.hit)
            continue;
        if (!r.exact)
            return true;
        const Point at = exact_point(r);
        if (at == p || at == q)
            continue;
        // The chord passes through a vertex: twice to the same side means it crosses.
        const std::int64_t side = cross(sub(t, s), sub(q, p));
        if (side > 0) {
            if (c == 1)
                return true;
            ++c;
        } else if (side < 0) {
            if (c == -1)
                return true;
            --c;
        }
    }
    return false;
}

std::vector<unsigned> blocking_edges(const Area& area, const Point& u, const Point& v)
{
    std::vector<unsigned> blockers;
    const std::size_t n = area.size();
    auto append = [&blockers](unsigned a) {
        if (blockers.empty() || blockers.back() != a)
            blockers.push_back(a);
    };
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t b = (a + 1) % n;
        const SegmentIntersection r = intersect_segments(u, v, area[a], area[b]);
        if (!r.hit)
            continue;
        if (!r.exact) {
            append(unsigned(a));
            continue;
        }
        const Point p = exact_point(r);
        if (p == u)
            continue;
        const Point d = sub(v, u);
        Point e = sub(area[b], area[a]);
        if (p == area[a])
            e = sub(area[a], cyclic(area, std::ptrdiff_t(a) - 1));
        else if (p == area[b])
            e = sub(area[(b + 1) % n], area[b]);
        if (strictly_inside_sector(d, Point{-e.x, -e.y}, e))
            continue;
        append(unsigned(a));
        blockers.push_back(unsigned(b));
    }
    return blockers;
}

Area join_interior_areas(const Polygon& polygon)
{
    Polygon areas = polygon;
    while (areas.size() >= 2) {
        const Bridge bridge = find_bridge(areas);
        const Area& exterior = areas[0];
        const Area& hole = areas[bridge.hole];
        const std::size_t w = bridge.outer, k = bridge.inner;
        Area joined(exterior.begin(), exterior.begin() + std::ptrdiff_t(w) + 1);
        if (exterior[w] == hole[k]) {
            joined.insert(joined.end(), hole.begin() + std::ptrdiff_t(k) + 1, hole.end());
            joined.insert(joined.end(), hole.begin(), hole.begin() + std::ptrdiff_t(k));
        } else {
            joined.insert(joined.end(), hole.begin() + std::ptrdiff_t(k), hole.end());
            joined.insert(joined.end(), hole.begin(), hole.begin() + std::ptrdiff_t(k) + 1);
        }
        joined.insert(joined.end(), exterior.begin() + std::ptrdiff_t(w), exterior.end());
        areas[0] = std::move(joined);
        areas.erase(areas.begin() + std::ptrdiff_t(bridge.hole));
    }
    return areas.empty() ? Area() : areas[0];
}

std::vector<Area> polygon_split(const Area& area)
{
    std::vector<Area> pieces;
    Area remaining = area;
    while (!remaining.empty()) {
        const std::size_t n = remaining.size();
        const Area& p = remaining;
        std::size_t best = 0;
        Area bestEar, bestRemainder;
        bool stepDone = false;
        for (std::size_t i = 0; i < n && !stepDone; ++i) {
            std::size_t j = (i + (best == 0 ? 3 : best + 1)) % n;
            for (;;) {
                const std::size_t size = cyclic_steps(i, j, n);
                if (size > 2) {
                    if (!is_convex_chain(p, i, j))
                        break;
                    if (j != i) {
                        const std::size_t e = (j + n - 1) % n;
                        // The chord from i to e must stay inside the area at both ends.
                        if (diagonal_crosses_boundary(p, p[i], p[e]) ||
                            strictly_inside_sector(sub(p[e], p[i]), sub(cyclic(p, std::ptrdiff_t(i) - 1), p[i]),
                                                   sub(p[(i + 1) % n], p[i])) ||
                            strictly_inside_sector(sub(p[i], p[e]), sub(cyclic(p, std::ptrdiff_t(e) - 1), p[e]),
                                                   sub(p[j], p[e])))
                            break;
                    }
                }
                Area ear = extract_chain(p, i, j);
                Area remainder = extract_chain(p, (j + n - 1) % n, (i + 1) % n);
                const bool valid =
                    ear.empty() ||
                    (is_convex(ear) &&
                     (remainder.empty() ||
                      (no_crossing(remainder, remainder, true, true, nullptr) &&
                       no_overlap_crossing_in_area(remainder, true, nullptr) && has_orientation(remainder, true))));
                if (!valid) {
                    stepDone = j == i;
                    break;
                }
                best = size;
                bestEar = std::move(ear);
                bestRemainder = std::move(remainder);
                if (j == i) {
                    stepDone = true;
                    break;
                }
                j = (j + 1) % n;
            }
        }
        // A cut must take something away, or the split would never end.
        if (best == 0 || bestRemainder == remaining)
            throw std::runtime_error("Internal error: convex ear is not found, polygon_split() failed");
        if (bestEar.size() >= 3)
            pieces.push_back(std::move(bestEar));
        remaining = std::move(bestRemainder);
    }
    return pieces;
}

std::vector<Area> split_polygon(const Polygon& polygon)
{
    return polygon_split(join_interior_areas(polygon));
}

} // namespace MapGeometryConverter
