#include "carto/geometry/converter/Predicates.h"

#include "carto/geometry/converter/Errors.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <stdexcept>

namespace MapGeometryConverter {

namespace {

bool in_box(const Point& p, const Point& a, const Point& b)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

const Point& at(const Area& area, std::size_t i)
{
    return area[i % area.size()];
}

// The point before index i, cyclically.
const Point& before(const Area& area, std::size_t i)
{
    return area[(i + area.size() - 1) % area.size()];
}

Area reversed(const Area& area)
{
    return Area(area.rbegin(), area.rend());
}

// Edge i of an area of n points is edge n − 2 − i of the reversed area; edge n − 1 stays.
std::size_t reversed_edge(std::size_t i, std::size_t n)
{
    return i == n - 1 ? n - 1 : n - 2 - i;
}

double length(const Point& v)
{
    return std::sqrt(double(v.x) * double(v.x) + double(v.y) * double(v.y));
}

} // namespace

std::size_t cyclic_steps(std::size_t a, std::size_t b, std::size_t n)
{
    return a < b ? b - a : b + n - a;
}

SegmentIntersection intersect_segments(const Point& a, const Point& b, const Point& c, const Point& d)
{
    SegmentIntersection r;
    if (std::max(a.x, b.x) < std::min(c.x, d.x) || std::max(c.x, d.x) < std::min(a.x, b.x) ||
        std::max(a.y, b.y) < std::min(c.y, d.y) || std::max(c.y, d.y) < std::min(a.y, b.y))
        return r;
    std::int64_t den = cross(sub(b, a), sub(d, c));
    if (den == 0)
        return r;
    std::int64_t ta = cross(sub(c, a), sub(d, c));
    std::int64_t tc = cross(sub(c, a), sub(b, a));
    if (den < 0) {
        den = -den;
        ta = -ta;
        tc = -tc;
    }
    if (ta < 0 || ta > den || tc < 0 || tc > den)
        return r;
    r.hit = true;
    const Point* end = ta == 0 ? &a : ta == den ? &b : tc == 0 ? &c : tc == den ? &d : nullptr;
    if (end) {
        r.exact = true;
        r.x = end->x;
        r.y = end->y;
    } else {
        const double t = double(ta) / double(den);
        r.x = a.x + (double(b.x) - a.x) * t;
        r.y = a.y + (double(b.y) - a.y) * t;
    }
    return r;
}

Point exact_point(const SegmentIntersection& r)
{
    if (!r.exact)
        throw std::runtime_error("Intersection point coordinates are not integer");
    return {int(r.x), int(r.y)};
}

Point rounded_point(const SegmentIntersection& r)
{
    return {int(std::floor(r.x + 0.5)), int(std::floor(r.y + 0.5))};
}

bool on_boundary(const Area& area, const Point& p, std::size_t& edge)
{
    for (std::size_t i = 0; i < area.size(); ++i) {
        const Point& s = area[i];
        const Point& e = at(area, i + 1);
        if (p == s || (!(p == e) && cross(sub(e, s), sub(p, s)) == 0 && in_box(p, s, e))) {
            edge = i;
            return true;
        }
    }
    return false;
}

bool ray_cast_inside(const Area& area, const Point& p)
{
    if (area.size() < 3)
        return false;
    int ymax = area[0].y;
    for (const Point& q : area)
        ymax = std::max(ymax, q.y);
    const Point end{p.x, ymax == INT32_MAX ? ymax : ymax + 1};
    int crossings = 0;
    int pending = 0;
    for (std::size_t i = 1; i <= area.size(); ++i) {
        const Point& s = area[i - 1];
        const Point& t = at(area, i);
        const SegmentIntersection r = intersect_segments(p, end, s, t);
        if (!r.hit)
            continue;
        if (!r.exact) {
            ++crossings;
            continue;
        }
        // A ray through a vertex meets two edges there: they count once when both step the
        // same way in x.
        const int sign = t.x < s.x ? 1 : -1;
        if (sign == pending) {
            ++crossings;
            pending = 0;
        } else {
            pending = sign;
        }
    }
    return crossings % 2 == 1;
}

bool inside_or_on(const Area& area, const Point& p)
{
    std::size_t edge = 0;
    return on_boundary(area, p, edge) || ray_cast_inside(area, p);
}

bool inside_polygon(const Polygon& polygon, const Point& p)
{
    if (polygon.empty())
        return true;
    if (!inside_or_on(polygon[0], p))
        return false;
    for (std::size_t h = 1; h < polygon.size(); ++h)
        if (inside_or_on(polygon[h], p))
            return false;
    return true;
}

bool strictly_inside_sector(const Point& v, const Point& a, const Point& b)
{
    const std::int64_t ca = cross(a, v);
    const std::int64_t cb = cross(b, v);
    const double pa = double(dot(v, a)) / length(a);
    const double pb = double(dot(v, b)) / length(b);
    if (ca == 0 && cb == 0)
        return false;
    if (ca == 0)
        return pa < 0 && cb < 0;
    if (cb == 0)
        return pb < 0 && ca > 0;
    if (ca > 0 && cb < 0)
        return true;
    if (ca < 0 && cb > 0)
        return false;
    return ca > 0 ? pb < pa : pb > pa;
}

bool has_orientation(const Area& area, bool counterClockwise)
{
    const std::size_t n = area.size();
    double sum = 0;
    std::size_t skipped = 0;
    for (std::size_t i = 1; i <= n && n > 0; ++i) {
        const Point& corner = at(area, i);
        const Point& from = area[(i + n * (skipped / n + 1) - 1 - skipped) % n];
        const Point e1 = sub(corner, from);
        const Point e2 = sub(at(area, i + 1), corner);
        const std::int64_t turn = cross(e1, e2);
        if (turn == 0) {
            ++skipped;
            continue;
        }
        const double cosine = double(dot(e1, e2)) / std::sqrt(double(dot(e1, e1)) * double(dot(e2, e2)));
        const double angle = std::acos(std::max(-1.0, std::min(1.0, cosine)));
        sum += turn > 0 ? angle : -angle;
        skipped = 0;
    }
    const double target = counterClockwise ? 2 * M_PI : -2 * M_PI;
    if (std::fabs(sum - target) <= 0.01)
        return true;
    if (std::fabs(sum + target) <= 0.01)
        return false;
    throw std::runtime_error("Internal error: calculation");
}

bool no_crossing(const Area& a, const Area& b, bool seamOnly, bool allowOverlap, Point* point)
{
    const std::size_t n = a.size(), m = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t i = 0; i < m; ++i) {
            if (seamOnly && i > 0 && i + 2 < m)
                continue;
            const SegmentIntersection r = intersect_segments(a[k], at(a, k + 1), b[i], at(b, i + 1));
            if (!r.hit)
                continue;
            bool found = !r.exact;
            if (r.exact) {
                const Point p = exact_point(r);
                if (p == at(a, k + 1) || p == at(b, i + 1))
                    continue;
                const Point aNext = sub(at(a, k + 1), p);
                const Point aPrev = p == a[k] ? sub(before(a, k), p) : sub(a[k], p);
                const Point bNext = sub(at(b, i + 1), p);
                const Point bPrev = p == b[i] ? sub(before(b, i), p) : sub(b[i], p);
                auto along = [](const Point& u, const Point& v) { return cross(u, v) == 0 && dot(u, v) > 0; };
                if (along(aNext, bNext) || along(aNext, bPrev) || along(aPrev, bNext) || along(aPrev, bPrev)) {
                    if (allowOverlap)
                        continue;
                    found = true;
                } else {
                    found = strictly_inside_sector(bNext, aNext, aPrev) != strictly_inside_sector(bPrev, aNext, aPrev);
                }
            }
            if (found) {
                if (point)
                    *point = rounded_point(r);
                return false;
            }
        }
    }
    return true;
}

OverlapTest collinear_overlap(const Point& p1, const Point& p2, const Point& q1, const Point& q2)
{
    OverlapTest r;
    if (p1 == p2 || q1 == q2)
        return r;
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x) ||
        std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y))
        return r;
    const Point d = sub(p2, p1);
    if (cross(d, sub(q2, q1)) != 0)
        return r;
    r.same_direction = dot(d, sub(q2, q1)) > 0;
    if (cross(d, sub(q2, p2)) != 0)
        return r;
    // Positions of q1 and q2 along d, p1 at 0 and p2 at |d|².
    const std::int64_t t1 = dot(d, sub(q1, p1)), t2 = dot(d, sub(q2, p1)), end = dot(d, d);
    r.overlap = std::max<std::int64_t>(0, std::min(t1, t2)) < std::min(end, std::max(t1, t2));
    return r;
}

int exit_side(const Area& a, const Area& b, std::size_t i, std::size_t j)
{
    const std::size_t n = a.size(), m = b.size();
    std::size_t stepsA = 0, stepsB = 0;
    for (;;) {
        const Point& aEnd = at(a, i + 1);
        const Point& bEnd = at(b, j + 1);
        Point back;
        if (aEnd == bEnd) {
            back = sub(a[i % n], aEnd);
            i = (i + 1) % n;
            j = (j + 1) % m;
            ++stepsA;
            ++stepsB;
        } else if (dot(sub(aEnd, bEnd), sub(aEnd, a[i % n])) > 0) {
            back = sub(b[j % m], bEnd);
            j = (j + 1) % m;
            ++stepsB;
        } else {
            back = sub(a[i % n], aEnd);
            i = (i + 1) % n;
            ++stepsA;
        }
        const OverlapTest o = collinear_overlap(a[i], at(a, i + 1), b[j], at(b, j + 1));
        if (o.overlap && !o.same_direction)
            throw std::runtime_error("Internal error: degenerate back edge at intersection check stage");
        if (!o.overlap)
            return strictly_inside_sector(back, sub(at(a, i + 1), a[i]), sub(at(b, j + 1), b[j])) ? 1 : -1;
        // Round both areas together: no side. The walk is bounded whatever the data.
        if ((stepsA >= n && stepsB >= m) || stepsA + stepsB > 2 * (n + m))
            return 0;
    }
}

bool crosses_along_overlap(const Area& a, const Area& b, std::size_t i, std::size_t j, Point* point)
{
    const std::size_t n = a.size(), m = b.size();
    const OverlapTest o = collinear_overlap(a[i], at(a, i + 1), b[j], at(b, j + 1));
    if (!o.overlap)
        return false;
    Area bCopy = o.same_direction ? b : reversed(b);
    const std::size_t jCopy = o.same_direction ? j : reversed_edge(j, m);
    const int there = exit_side(a, bCopy, i, jCopy);
    if (there == 0)
        throw OverlapOrientationCheckError();
    const int back = exit_side(reversed(a), reversed(bCopy), reversed_edge(i, n), reversed_edge(jCopy, m));
    if (there != back)
        return false;
    if (point) {
        const Point& bEnd = at(b, j + 1);
        if (!collinear_overlap(a[i], at(a, i + 1), a[i], bEnd).overlap)
            *point = a[i];
        else if (collinear_overlap(a[i], at(a, i + 1), at(a, i + 1), bEnd).overlap)
            *point = bEnd;
        else
            *point = at(a, i + 1);
    }
    return true;
}

bool no_overlap_crossing_in_area(const Area& area, bool seamOnly, Point* point)
{
    const std::size_t n = area.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k == i || (seamOnly && k != 0 && k + 2 != n && k + 1 != n))
                continue;
            try {
                if (crosses_along_overlap(area, area, i, k, point))
                    return false;
            } catch (const OverlapOrientationCheckError&) {
            }
        }
    }
    return true;
}

bool no_overlap_crossing(const Area& a, const Area& b, bool& ambiguous, Point* point)
{
    ambiguous = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            try {
                if (crosses_along_overlap(a, b, i, j, point))
                    return false;
            } catch (const OverlapOrientationCheckError&) {
                ambiguous = true;
            }
        }
    }
    return true;
}

bool has_no_spikes(const Area& area, Point* point)
{
    for (std::size_t i = 0; i < area.size(); ++i) {
        const Point e1 = sub(at(area, i + 1), area[i]);
        const Point e2 = sub(at(area, i + 2), at(area, i + 1));
        if (cross(e2, e1) == 0 && dot(e2, e1) <= 0) {
            // Where the boundary stops or turns back.
            if (point)
                *point = at(area, i + 1);
            return false;
        }
    }
    return true;
}

bool is_unique_vertex(const Area& area, std::size_t k)
{
    for (std::size_t i = 0; i < area.size(); ++i)
        if (i != k && area[i] == area[k])
            return false;
    return true;
}

void insert_boundary_vertices(Area& chain, const Area& area)
{
    std::size_t e = 0;
    while (e < chain.size()) {
        const Point s = chain[e];
        const Point t = chain[(e + 1) % chain.size()];
        const Point d = sub(t, s);
        bool inserted = false;
        for (const Point& g : area) {
            const std::int64_t along = dot(sub(g, s), d);
            if (in_box(g, s, t) && cross(sub(g, s), d) == 0 && 0 < along && along < dot(d, d)) {
                chain.insert(chain.begin() + std::ptrdiff_t(e + 1), g);
                inserted = true;
                break;
            }
        }
        // The first half of a split edge is looked at again.
        if (!inserted)
            ++e;
    }
}

Area extract_chain(const Area& area, std::size_t from, std::size_t to)
{
    if (area.empty())
        return Area();
    const std::size_t n = area.size();
    Area chain;
    const std::size_t count = cyclic_steps(from % n, to % n, n);
    chain.reserve(count);
    for (std::size_t k = 0; k < count; ++k)
        chain.push_back(area[(from + k) % n]);
    insert_boundary_vertices(chain, area);

    // One sweep over the cyclic list: a corner where the path stands still or turns straight
    // back loses its point, and the sweep steps back one point.
    std::list<Point> points(chain.begin(), chain.end());
    auto next = [&points](std::list<Point>::iterator it) {
        ++it;
        return it == points.end() ? points.begin() : it;
    };
    auto p = points.begin();
    while (points.size() > 2) {
        const auto d = next(p);
        const auto e = next(d);
        const Point in = sub(*d, *p), out = sub(*e, *d);
        if (cross(in, out) == 0 && dot(in, out) <= 0) {
            points.erase(d);
            p = p == points.begin() ? std::prev(points.end()) : std::prev(p);
            continue;
        }
        if (std::next(p) == points.end())
            break;
        ++p;
    }
    if (points.size() <= 2)
        return Area();
    return Area(points.begin(), points.end());
}

bool is_degenerate(const Area& area)
{
    return extract_chain(area, 0, 0).empty();
}

} // namespace MapGeometryConverter
