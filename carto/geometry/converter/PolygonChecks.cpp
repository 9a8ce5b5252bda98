#include "carto/geometry/converter/Converter.h"

#include <algorithm>

namespace MapGeometryConverter {

namespace {

void reverse_area(Area& area)
{
    std::reverse(area.begin(), area.end());
}

bool passes_inside(const Area& outer, const Area& inner)
{
    try {
        check_inside(outer, inner);
        return true;
    } catch (const PolygonCheckOutsideError&) {
        return false;
    }
}

} // namespace

void check_area(const Area& area, bool strict)
{
    const std::size_t n = area.size();
    if (n < 3)
        throw PolygonCheckTooFewPointsError();
    for (std::size_t i = 0; i < n; ++i)
        if (area[i] == area[(i + 1) % n])
            throw PolygonCheckZeroEdgeError(area[i]);
    if (is_degenerate(area))
        throw PolygonCheckDegenerateError();
    if (strict) {
        for (std::size_t i = 0; i + 2 < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1)
                    continue;
                const SegmentIntersection r = intersect_segments(area[i], area[i + 1], area[j], area[(j + 1) % n]);
                if (r.hit)
                    throw PolygonCheckSelfIntersectionError(rounded_point(r));
            }
        return;
    }
    Point point{0, 0};
    if (!no_crossing(area, area, false, true, &point) || !no_overlap_crossing_in_area(area, false, &point) ||
        !has_no_spikes(area, &point))
        throw PolygonCheckSelfIntersectionError(point);
}

void check_area_pair(const Area& a, const Area& b, bool allowEqual, bool strict)
{
    Point point{0, 0};
    if (strict) {
        if (!no_crossing(a, b, false, false, &point))
            throw PolygonCheckIntersectionError(point);
        return;
    }
    if (!no_crossing(a, b, false, true, &point))
        throw PolygonCheckIntersectionError(point);
    bool ambiguous = false;
    if (!no_overlap_crossing(a, b, ambiguous, &point))
        throw PolygonCheckIntersectionError(point);
    if (ambiguous && !allowEqual)
        throw PolygonCheckEqualAreasError();
}

void check_inside(const Area& outer, const Area& inner)
{
    const std::size_t n = outer.size(), m = inner.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Point& q = inner[i];
        std::size_t k = 0;
        if (!on_boundary(outer, q, k)) {
            if (!ray_cast_inside(outer, q))
                throw PolygonCheckOutsideError();
            continue;
        }
        const Point d = sub(inner[(i + 1) % m], q);
        const Point& s = outer[k];
        const Point& e = outer[(k + 1) % n];
        // The outer area's inside lies left of its edges: inner must not leave to the right.
        const bool leaves = q == s ? strictly_inside_sector(d, sub(outer[(k + n - 1) % n], s), sub(e, s))
                                   : cross(sub(e, s), d) < 0;
        if (leaves)
            throw PolygonCheckOutsideError();
    }
}

void record_containment(const std::vector<Area>& areas, std::size_t j, std::size_t i,
                        std::vector<std::set<unsigned>>& sets)
{
    if (!passes_inside(areas[j], areas[i]))
        return;
    if (sets[i].count(unsigned(j)) == 0)
        sets[j].insert(unsigned(i));
}

void check_orientation(const Area& area, bool exterior)
{
    if (has_orientation(area, exterior))
        return;
    if (exterior)
        throw PolygonCheckExteriorOrientationError();
    throw PolygonCheckInteriorOrientationError();
}

void check_polygon_areas(const Area& exterior, Polygon::const_iterator holesBegin, Polygon::const_iterator holesEnd,
                         bool allowEqual, bool strict)
{
    check_area(exterior, strict);
    if (holesBegin == holesEnd) {
        check_orientation(exterior, true);
        return;
    }
    for (auto h = holesBegin; h != holesEnd; ++h)
        check_area(*h, strict);
    check_orientation(exterior, true);
    for (auto h = holesBegin; h != holesEnd; ++h)
        check_orientation(*h, false);
    for (auto h = holesBegin; h != holesEnd; ++h)
        check_area_pair(exterior, *h, allowEqual, strict);
    for (auto h = holesBegin; h != holesEnd; ++h)
        for (auto k = std::next(h); k != holesEnd; ++k)
            check_area_pair(*h, *k, allowEqual, strict);
}

std::list<Polygon> build_polygons(const std::vector<Area>& areas)
{
    if (areas.empty())
        throw PolygonCheckEmptyError();
    for (const Area& area : areas)
        check_area(area, false);
    for (std::size_t r = 0; r < areas.size(); ++r)
        for (std::size_t s = r + 1; s < areas.size(); ++s)
            check_area_pair(areas[r], areas[s], false, false);

    const std::size_t n = areas.size();
    std::vector<std::set<unsigned>> sets(n);
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t i = 0; i < n; ++i)
            if (i != j) {
                record_containment(areas, j, i, sets);
                record_containment(areas, i, j, sets);
            }

    std::list<Polygon> polygons;
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t depth = 0;
        for (const auto& set : sets)
            depth += set.count(unsigned(i));
        if (depth % 2 != 0)
            continue;
        Polygon polygon{areas[i]};
        for (unsigned inner : sets[i])
            polygon.push_back(areas[inner]);
        polygons.push_back(std::move(polygon));
    }
    for (Polygon& polygon : polygons) {
        normalize_polygon(polygon);
        filter_interior_areas(polygon);
    }
    return polygons;
}

void normalize_polygon(Polygon& polygon)
{
    for (const Area& area : polygon)
        if (!has_no_spikes(area, nullptr))
            throw PolygonCheckDegenerateError();
    for (const Area& area : polygon)
        check_area(area, false);
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        try {
            check_orientation(polygon[k], k == 0);
        } catch (const PolygonCheckOrientationError&) {
            reverse_area(polygon[k]);
        }
    }
}

void filter_interior_areas(Polygon& polygon)
{
    if (polygon.empty())
        throw PolygonCheckEmptyError();
    check_polygon_areas(polygon[0], polygon.begin() + 1, polygon.end(), true, false);
    for (std::size_t i = 1; i < polygon.size();) {
        bool inside = passes_inside(polygon[0], polygon[i]);
        if (inside) {
            bool ambiguous = false;
            no_overlap_crossing(polygon[0], polygon[i], ambiguous, nullptr);
            inside = !ambiguous;
        }
        if (inside)
            ++i;
        else
            polygon.erase(polygon.begin() + std::ptrdiff_t(i));
    }
    // Holes nested in other holes are dropped (they start polygons of their own).
    bool restart = true;
    while (restart && polygon.size() >= 3) {
        restart = false;
        for (std::size_t j = 1; j < polygon.size() && !restart; ++j)
            for (std::size_t c = 1; c < polygon.size() && !restart; ++c)
                if (c != j && passes_inside(polygon[j], polygon[c])) {
                    polygon.erase(polygon.begin() + std::ptrdiff_t(c));
                    restart = true;
                }
    }
}

void check_polygon(const Polygon& polygon, bool strict)
{
    check_polygon_areas(polygon[0], polygon.begin() + 1, polygon.end(), false, strict);
    for (std::size_t h = 1; h < polygon.size(); ++h)
        check_inside(polygon[0], polygon[h]);
    for (std::size_t h = 1; h < polygon.size(); ++h) {
        Area turned = polygon[h];
        reverse_area(turned);
        for (std::size_t k = 1; k < polygon.size(); ++k)
            if (k != h && passes_inside(turned, polygon[k]))
                throw PolygonCheckDoubleInsideError();
    }
}

void validate_polygon(const Polygon& polygon)
{
    if (polygon.empty())
        throw PolygonCheckEmptyError();
    check_polygon(polygon, false);
}

void validate_polygon_strict(const Polygon& polygon)
{
    if (polygon.empty())
        throw PolygonCheckEmptyError();
    check_polygon(polygon, true);
}

void remove_repeated_points(std::vector<Area>& areas)
{
    for (Area& area : areas)
        for (std::size_t j = 0; area.size() > 1 && j < area.size();) {
            const std::size_t next = (j + 1) % area.size();
            if (area[j] == area[next])
                area.erase(area.begin() + std::ptrdiff_t(next));
            else
                ++j;
        }
}

void snap_points(std::vector<Area>& areas, unsigned tolerance)
{
    const std::int64_t limit = std::int64_t(tolerance) * tolerance;
    for (Area& area : areas) {
        std::vector<Point> anchors;
        for (Point& p : area) {
            const auto anchor = std::find_if(anchors.begin(), anchors.end(),
                                             [&](const Point& a) { return squared_distance(a, p) < limit; });
            if (anchor != anchors.end())
                p = *anchor;
            else
                anchors.push_back(p);
        }
    }
}

void clean_areas(std::vector<Area>& areas)
{
    for (Area& area : areas)
        area = extract_chain(area, 0, 0);
}

void reverse_chain(Area& area, std::size_t from, std::size_t to)
{
    const std::size_t n = area.size();
    if (n == 0)
        return;
    const std::size_t count = cyclic_steps(from % n, to % n, n);
    for (std::size_t k = 0; k < count / 2; ++k)
        std::swap(area[(from + k) % n], area[(from + count - 1 - k) % n]);
}

void fix_pinched_areas(std::vector<Area>& areas)
{
    for (std::size_t a = 0; a < areas.size(); ++a) {
        Area& r = areas[a];
        const std::size_t n = r.size();
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t step = 1; step < n; ++step) {
                const std::size_t f = (k + step) % n;
                if (!(r[k] == r[f]))
                    continue;
                const Area loops[2] = {extract_chain(r, k, f), extract_chain(r, f, k)};
                for (int which = 0; which < 2; ++which) {
                    Polygon alone{loops[which]};
                    bool turned = false;
                    try {
                        normalize_polygon(alone);
                        turned = !alone[0].empty() && !loops[which].empty() && !(alone[0][0] == loops[which][0]);
                    } catch (...) {
                    }
                    const bool inside = passes_inside(loops[1 - which], loops[which]);
                    if ((turned != inside) != (a != 0)) {
                        if (which == 0)
                            reverse_chain(r, k, (f + 1) % n);
                        else
                            reverse_chain(r, f, (k + 1) % n);
                    }
                }
            }
    }
}

} // namespace MapGeometryConverter
