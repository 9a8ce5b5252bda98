#include "carto/geometry/ComplexGeometry.h"

#include <boost/make_shared.hpp>

#include <limits>

namespace Carto {

ComplexGeometry::ComplexGeometry(const Points& points) : ComplexGeometry(points, {}, {}) {}
ComplexGeometry::ComplexGeometry(const Polylines& polylines) : ComplexGeometry({}, polylines, {}) {}
ComplexGeometry::ComplexGeometry(const Polygons& polygons) : ComplexGeometry({}, {}, polygons) {}

ComplexGeometry::ComplexGeometry(const Points& points, const Polylines& polylines, const Polygons& polygons)
    : IGeometry(GeometryType::Complex), points(points), polylines(polylines), polygons(polygons)
{
}

void ComplexGeometry::visit(const boost::function<void(const IGeometry&)>& f) const
{
    for (const auto& p : points)
        f(*p);
    for (const auto& l : polylines)
        f(*l);
    for (const auto& g : polygons)
        f(*g);
}

bool ComplexGeometry::any_member(const boost::function<bool(const SimpleGeometry&)>& pred) const
{
    for (const auto& p : points)
        if (pred(*p))
            return true;
    for (const auto& l : polylines)
        if (pred(*l))
            return true;
    for (const auto& g : polygons)
        if (pred(*g))
            return true;
    return false;
}

NearestPoint ComplexGeometry::min_member(const boost::function<NearestPoint(const SimpleGeometry&)>& measure) const
{
    NearestPoint best{{0, 0}, std::numeric_limits<long long>::max(), 0};
    any_member([&](const SimpleGeometry& m) {
        const NearestPoint n = measure(m);
        if (n.squared_distance < best.squared_distance)
            best = n;
        return best.squared_distance == 0;
    });
    return best;
}

Rect<int> ComplexGeometry::bounding_rect() const
{
    Rect<int> r = empty_rect();
    visit([&r](const IGeometry& m) { merge(r, m.bounding_rect()); });
    return r;
}

Box<int> ComplexGeometry::bounding_box() const
{
    Box<int> b = empty_box();
    visit([&b](const IGeometry& m) { merge(b, m.bounding_box()); });
    return b;
}

Point3d<int> ComplexGeometry::center() const
{
    std::vector<Point3d<int>> centres;
    centres.reserve(points.size() + polylines.size() + polygons.size());
    Huge w, x, y;
    const auto add = [&](const Point3d<int>& c, long long weight) {
        w += weight;
        x += Huge(weight, c.x);
        y += Huge(weight, c.y);
        centres.push_back(c);
    };
    for (const auto& p : points)
        add(p->center(), 1);
    for (const auto& l : polylines)
        add(l->center(), l->length());
    for (const auto& g : polygons)
        add(g->center(), g->area());
    if (centres.empty())
        return {};
    // The total weight is a sum of 64-bit weights that itself fits 64 bits. Without any, every
    // member centre is as good: the first one is answered.
    const long long divisor = w / 1;
    if (divisor == 0)
        return centres.front();
    const long long qx = rounded_quotient(x, divisor), qy = rounded_quotient(y, divisor);
    Point3d<int> best = centres.front();
    long long bestDistance = std::numeric_limits<long long>::max();
    for (const Point3d<int>& c : centres) {
        const long long dx = c.x - qx, dy = c.y - qy;
        const long long d = dx * dx + dy * dy + (long long)c.z * c.z;
        if (d < bestDistance)
            best = c, bestDistance = d;
    }
    return best;
}

std::int64_t ComplexGeometry::area() const
{
    std::int64_t sum = 0;
    for (const auto& g : polygons)
        sum += g->area();
    return sum;
}

namespace {

bool other_intersects(const IGeometry& other, const SimpleGeometry& m)
{
    return by_family<bool>(
        m, [&](const PointGeometry& p) { return other.intersects_point(p); },
        [&](const PolylineGeometry& l) { return other.intersects_polyline(l); },
        [&](const PolygonGeometry& g) { return other.intersects_polygon(g); });
}

NearestPoint other_distance(const IGeometry& other, const SimpleGeometry& m)
{
    const long long d = by_family<long long>(
        m, [&](const PointGeometry& p) { return other.squared_distance_to_point(p); },
        [&](const PolylineGeometry& l) { return other.squared_distance_to_polyline(l); },
        [&](const PolygonGeometry& g) { return other.squared_distance_to_polygon(g); });
    return {{0, 0}, d, 0};
}

// The point of the member nearest to the other geometry.
NearestPoint point_on_member(const IGeometry& other, const SimpleGeometry& m)
{
    return by_family<NearestPoint>(
        m, [&](const PointGeometry& p) { return other.nearest_point_on_point(p); },
        [&](const PolylineGeometry& l) { return other.nearest_point_on_polyline(l); },
        [&](const PolygonGeometry& g) { return other.nearest_point_on_polygon(g); });
}

// The point of the other geometry nearest to the member.
NearestPoint point_of_other(const IGeometry& other, const SimpleGeometry& m)
{
    return by_family<NearestPoint>(
        m, [&](const PointGeometry& p) { return other.nearest_point_to_point(p); },
        [&](const PolylineGeometry& l) { return other.nearest_point_to_polyline(l); },
        [&](const PolygonGeometry& g) { return other.nearest_point_to_polygon(g); });
}

} // namespace

bool ComplexGeometry::intersects(const IGeometry& other) const
{
    return any_member([&](const SimpleGeometry& m) { return other_intersects(other, m); });
}

bool ComplexGeometry::contains(const IGeometry& other) const
{
    switch (other.type()) {
    case GeometryType::Point:
    case GeometryType::PointWithPriority:
    case GeometryType::PointWithText:
        return contains_point(static_cast<const PointGeometry&>(other));
    case GeometryType::Polyline:
        return contains_polyline(static_cast<const PolylineGeometry&>(other));
    case GeometryType::Polygon:
        return contains_polygon(static_cast<const PolygonGeometry&>(other));
    default: {
        const auto& c = static_cast<const ComplexGeometry&>(other);
        for (const auto& p : c.points)
            if (!contains_point(*p))
                return false;
        for (const auto& l : c.polylines)
            if (!contains_polyline(*l))
                return false;
        for (const auto& g : c.polygons)
            if (!contains_polygon(*g))
                return false;
        return true;
    }
    }
}

std::int64_t ComplexGeometry::squared_distance(const IGeometry& other) const
{
    return min_member([&](const SimpleGeometry& m) { return other_distance(other, m); }).squared_distance;
}

NearestPoint ComplexGeometry::nearest_point(const IGeometry& other) const
{
    return min_member([&](const SimpleGeometry& m) { return point_on_member(other, m); });
}

bool ComplexGeometry::intersects_point(const PointGeometry& p) const { return intersects(p); }
bool ComplexGeometry::intersects_polyline(const PolylineGeometry& l) const { return intersects(l); }
bool ComplexGeometry::intersects_polygon(const PolygonGeometry& g) const { return intersects(g); }
bool ComplexGeometry::contains_point(const PointGeometry& p) const { return intersects(p); }

bool ComplexGeometry::within_point(const PointGeometry& p) const
{
    if (!polylines.empty() || !polygons.empty())
        return false;
    for (const auto& m : points)
        if (m->point2d != p.point2d)
            return false;
    return true;
}

bool ComplexGeometry::within_polyline(const PolylineGeometry& l) const
{
    if (!polygons.empty())
        return false;
    for (const auto& m : points)
        if (!l.contains_point(*m))
            return false;
    for (const auto& m : polylines)
        if (!l.contains_polyline(*m))
            return false;
    return true;
}

bool ComplexGeometry::within_polygon(const PolygonGeometry& g) const
{
    for (const auto& m : points)
        if (!g.contains_point(*m))
            return false;
    for (const auto& m : polylines)
        if (!g.contains_polyline(*m))
            return false;
    for (const auto& m : polygons)
        if (!g.contains_polygon(*m))
            return false;
    return true;
}

std::int64_t ComplexGeometry::squared_distance_to_point(const PointGeometry& p) const { return squared_distance(p); }
std::int64_t ComplexGeometry::squared_distance_to_polyline(const PolylineGeometry& l) const { return squared_distance(l); }
std::int64_t ComplexGeometry::squared_distance_to_polygon(const PolygonGeometry& g) const { return squared_distance(g); }
NearestPoint ComplexGeometry::nearest_point_to_point(const PointGeometry& p) const { return nearest_point(p); }
NearestPoint ComplexGeometry::nearest_point_to_polyline(const PolylineGeometry& l) const { return nearest_point(l); }
NearestPoint ComplexGeometry::nearest_point_to_polygon(const PolygonGeometry& g) const { return nearest_point(g); }

NearestPoint ComplexGeometry::nearest_point_on_point(const PointGeometry& p) const
{
    return min_member([&](const SimpleGeometry& m) { return point_of_other(p, m); });
}
NearestPoint ComplexGeometry::nearest_point_on_polyline(const PolylineGeometry& l) const
{
    return min_member([&](const SimpleGeometry& m) { return point_of_other(l, m); });
}
NearestPoint ComplexGeometry::nearest_point_on_polygon(const PolygonGeometry& g) const
{
    return min_member([&](const SimpleGeometry& m) { return point_of_other(g, m); });
}

GeometryPtr create_complex_geometry(const GeometryList& geometries)
{
    if (geometries.empty())
        return {};
    if (geometries.size() == 1)
        return geometries.front();
    ComplexGeometry::Points points;
    ComplexGeometry::Polylines polylines;
    ComplexGeometry::Polygons polygons;
    for (const GeometryPtr& g : geometries) {
        if (!g)
            continue;
        if (g->type() == GeometryType::Complex) {
            const auto& c = static_cast<const ComplexGeometry&>(*g);
            points.insert(points.end(), c.points.begin(), c.points.end());
            polylines.insert(polylines.end(), c.polylines.begin(), c.polylines.end());
            polygons.insert(polygons.end(), c.polygons.begin(), c.polygons.end());
        } else if (g->type() == GeometryType::Polyline) {
            polylines.push_back(boost::static_pointer_cast<const PolylineGeometry>(g));
        } else if (g->type() == GeometryType::Polygon) {
            polygons.push_back(boost::static_pointer_cast<const PolygonGeometry>(g));
        } else {
            points.push_back(boost::static_pointer_cast<const PointGeometry>(g));
        }
    }
    return boost::make_shared<const ComplexGeometry>(points, polylines, polygons);
}

} // namespace Carto
