#include "carto/geometry/Geometry.h"

#include "carto/geometry/Rounding.h"
#include "carto/geometry/ShapeRelations.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace Carto {

void merge(Rect<int>& into, const Rect<int>& other)
{
    if (is_empty(other))
        return;
    if (is_empty(into)) {
        into = other;
        return;
    }
    into = {std::min(into.x1, other.x1), std::min(into.y1, other.y1), std::max(into.x2, other.x2),
            std::max(into.y2, other.y2)};
}

void merge(Box<int>& into, const Box<int>& other)
{
    if (other.empty())
        return;
    if (into.empty()) {
        into = other;
        return;
    }
    into = {std::min(into.x1, other.x1), std::min(into.y1, other.y1), std::min(into.z1, other.z1),
            std::max(into.x2, other.x2), std::max(into.y2, other.y2), std::max(into.z2, other.z2)};
}

namespace {

// Lists of geometries pass through queued signals between threads.
[[maybe_unused]] const int geometryListMetaType = qRegisterMetaType<GeometryList>("Carto::GeometryList");

} // namespace

IGeometry::~IGeometry() = default;

void IGeometry::visit(const boost::function<void(const IGeometry&)>& f) const
{
    f(*this);
}

GeometryPtr IGeometry::outline() const
{
    return {};
}

GeometryPtr IGeometry::outline_edges() const
{
    return outline();
}

namespace {

Box<int> flat_box(const Rect<int>& r, const boost::optional<int>& height)
{
    if (is_empty(r))
        return empty_box();
    const int h = height.value_or(0);
    return {r.x1, r.y1, std::min(0, h), r.x2, r.y2, std::max(0, h)};
}

Rect<int> rect_of(const std::vector<Point2d<int>>& points)
{
    Rect<int> r = empty_rect();
    for (const Point2d<int>& p : points)
        merge(r, Rect<int>{p.x, p.y, p.x, p.y});
    return r;
}

long long segment_length(const Point2d<int>& a, const Point2d<int>& b)
{
    const long long dx = (long long)b.x - a.x, dy = (long long)b.y - a.y;
    return std::llround(std::sqrt(float(dx * dx + dy * dy)));
}

} // namespace

bool SimpleGeometry::intersects(const IGeometry& other) const
{
    return by_family<bool>(
        *this, [&](const PointGeometry& p) { return other.intersects_point(p); },
        [&](const PolylineGeometry& l) { return other.intersects_polyline(l); },
        [&](const PolygonGeometry& g) { return other.intersects_polygon(g); });
}

bool SimpleGeometry::contains(const IGeometry& other) const
{
    return by_family<bool>(
        *this, [&](const PointGeometry& p) { return other.within_point(p); },
        [&](const PolylineGeometry& l) { return other.within_polyline(l); },
        [&](const PolygonGeometry& g) { return other.within_polygon(g); });
}

std::int64_t SimpleGeometry::squared_distance(const IGeometry& other) const
{
    return by_family<std::int64_t>(
        *this, [&](const PointGeometry& p) { return other.squared_distance_to_point(p); },
        [&](const PolylineGeometry& l) { return other.squared_distance_to_polyline(l); },
        [&](const PolygonGeometry& g) { return other.squared_distance_to_polygon(g); });
}

NearestPoint SimpleGeometry::nearest_point(const IGeometry& other) const
{
    return by_family<NearestPoint>(
        *this, [&](const PointGeometry& p) { return other.nearest_point_on_point(p); },
        [&](const PolylineGeometry& l) { return other.nearest_point_on_polyline(l); },
        [&](const PolygonGeometry& g) { return other.nearest_point_on_polygon(g); });
}

bool SimpleGeometry::intersects_point(const PointGeometry& p) const { return shapes_intersect(shape(), p.shape()); }
bool SimpleGeometry::intersects_polyline(const PolylineGeometry& l) const { return shapes_intersect(shape(), l.shape()); }
bool SimpleGeometry::intersects_polygon(const PolygonGeometry& g) const { return shapes_intersect(shape(), g.shape()); }
bool SimpleGeometry::contains_point(const PointGeometry& p) const { return shape_contains(shape(), p.shape()); }
bool SimpleGeometry::contains_polyline(const PolylineGeometry& l) const { return shape_contains(shape(), l.shape()); }
bool SimpleGeometry::contains_polygon(const PolygonGeometry& g) const { return shape_contains(shape(), g.shape()); }
bool SimpleGeometry::within_point(const PointGeometry& p) const { return p.holds_all_of(*this); }
bool SimpleGeometry::within_polyline(const PolylineGeometry& l) const { return l.holds_all_of(*this); }
bool SimpleGeometry::within_polygon(const PolygonGeometry& g) const { return g.holds_all_of(*this); }

std::int64_t SimpleGeometry::squared_distance_to_point(const PointGeometry& p) const
{
    return shape_nearest(shape(), p.shape()).squared_distance;
}
std::int64_t SimpleGeometry::squared_distance_to_polyline(const PolylineGeometry& l) const
{
    return shape_nearest(shape(), l.shape()).squared_distance;
}
std::int64_t SimpleGeometry::squared_distance_to_polygon(const PolygonGeometry& g) const
{
    return shape_nearest(shape(), g.shape()).squared_distance;
}
NearestPoint SimpleGeometry::nearest_point_to_point(const PointGeometry& p) const { return shape_nearest(shape(), p.shape()); }
NearestPoint SimpleGeometry::nearest_point_to_polyline(const PolylineGeometry& l) const { return shape_nearest(shape(), l.shape()); }
NearestPoint SimpleGeometry::nearest_point_to_polygon(const PolygonGeometry& g) const { return shape_nearest(shape(), g.shape()); }

NearestPoint SimpleGeometry::nearest_point_on_point(const PointGeometry& p) const
{
    NearestPoint n = shape_nearest(p.shape(), shape());
    // A point reports its own height with the other point.
    if (shape().family == Shape::Point)
        n.z = shape().z;
    return n;
}
NearestPoint SimpleGeometry::nearest_point_on_polyline(const PolylineGeometry& l) const { return shape_nearest(l.shape(), shape()); }
NearestPoint SimpleGeometry::nearest_point_on_polygon(const PolygonGeometry& g) const { return shape_nearest(g.shape(), shape()); }

bool SimpleGeometry::holds_all_of(const SimpleGeometry& other) const
{
    return shape_contains(shape(), other.shape());
}

PointGeometry::PointGeometry(const Point3d<int>& point) : PointGeometry(point, GeometryType::Point) {}

PointGeometry::PointGeometry(const Point3d<int>& point, GeometryType type)
    : SimpleGeometry(type), point3d(point), point2d{point.x, point.y}
{
}

Shape PointGeometry::shape() const { return {Shape::Point, &point2d, 1, point3d.z}; }
Rect<int> PointGeometry::bounding_rect() const { return {point2d.x, point2d.y, point2d.x, point2d.y}; }
Box<int> PointGeometry::bounding_box() const { return {point3d.x, point3d.y, point3d.z, point3d.x, point3d.y, point3d.z}; }
Point3d<int> PointGeometry::center() const { return point3d; }

PointWithPriorityGeometry::PointWithPriorityGeometry(const Point3d<int>& point, std::int16_t priority,
                                                     std::int32_t raster_key)
    : PointGeometry(point, GeometryType::PointWithPriority), priority(priority), raster_key(raster_key)
{
}

PointWithTextGeometry::PointWithTextGeometry(const Point3d<int>& point, std::int16_t priority, std::int16_t icon_param,
                                             std::int32_t raster_key, std::uint16_t text_priority, std::wstring text)
    : PointGeometry(point, GeometryType::PointWithText), priority(priority), icon_param(icon_param),
      raster_key(raster_key), text_priority(text_priority), text(std::move(text))
{
}

PolylineGeometry::PolylineGeometry(std::vector<Point2d<int>> points, boost::optional<int> height,
                                   boost::optional<unsigned char> level)
    : SimpleGeometry(GeometryType::Polyline), points(std::move(points)), height(height), level(level)
{
}

Shape PolylineGeometry::shape() const { return {Shape::Chain, points.data(), points.size(), height.value_or(0)}; }
Rect<int> PolylineGeometry::bounding_rect() const { return rect_of(points); }
Box<int> PolylineGeometry::bounding_box() const { return flat_box(bounding_rect(), height); }

std::int64_t PolylineGeometry::length() const
{
    std::int64_t sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += segment_length(points[i - 1], points[i]);
    return sum;
}

Point3d<int> PolylineGeometry::center() const
{
    const int z = height.value_or(0);
    if (points.empty())
        return {0, 0, z};
    double rest = double(length()) / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point2d<int>&a = points[i - 1], &b = points[i];
        const double piece = double(segment_length(a, b));
        if (piece > 0 && rest <= piece) {
            const double t = rest / piece;
            return {round_to_int(a.x + t * ((double)b.x - a.x)), round_to_int(a.y + t * ((double)b.y - a.y)), z};
        }
        rest -= piece;
    }
    return {points.back().x, points.back().y, z};
}

PolygonGeometry::PolygonGeometry(std::vector<Point2d<int>> ring, boost::optional<int> height,
                                 boost::optional<unsigned char> level)
    : SimpleGeometry(GeometryType::Polygon), points(std::move(ring)), height(height), level(level)
{
}

Shape PolygonGeometry::shape() const { return {Shape::Ring, points.data(), points.size(), height.value_or(0)}; }

GeometryPtr PolygonGeometry::outline() const
{
    std::vector<Point2d<int>> closed = points;
    if (!closed.empty())
        closed.push_back(closed.front());
    return boost::make_shared<const PolylineGeometry>(std::move(closed), height, level);
}

Rect<int> PolygonGeometry::bounding_rect() const { return rect_of(points); }
Box<int> PolygonGeometry::bounding_box() const { return flat_box(bounding_rect(), height); }

std::int64_t PolygonGeometry::area() const
{
    std::int64_t doubled = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2d<int>&a = points[i], &b = points[(i + 1) % points.size()];
        doubled += (std::int64_t)a.x * b.y - (std::int64_t)a.y * b.x;
    }
    return doubled / 2;
}

Point3d<int> PolygonGeometry::center() const
{
    const int z = height.value_or(0);
    double doubled = 0, cx = 0, cy = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point2d<int>&a = points[i], &b = points[(i + 1) % points.size()];
        const double c = (double)a.x * b.y - (double)a.y * b.x;
        doubled += c;
        cx += ((double)a.x + b.x) * c;
        cy += ((double)a.y + b.y) * c;
    }
    if (doubled == 0) {
        const Rect<int> r = bounding_rect();
        if (is_empty(r))
            return {0, 0, z};
        return {int(((long long)r.x1 + r.x2) / 2), int(((long long)r.y1 + r.y2) / 2), z};
    }
    // A ring that is not convex can put its centroid far outside: it saturates.
    return {round_to_int(cx / (3 * doubled)), round_to_int(cy / (3 * doubled)), z};
}

bool PolygonGeometry::inside(const Point2d<int>& p) const
{
    const Shape point{Shape::Point, &p, 1, 0};
    return shape_contains(shape(), point);
}

} // namespace Carto
