#include "carto/geometry/Geometry.h"

#include <algorithm>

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
// So do map points.
[[maybe_unused]] const int mapPointMetaType = qRegisterMetaType<Point2d<int>>("Carto::Point2d<int>");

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

PointGeometry::PointGeometry(const Point3d<int>& point) : PointGeometry(point, GeometryType::Point) {}

PointGeometry::PointGeometry(const Point3d<int>& point, GeometryType type)
    : SimpleGeometry(type), point3d(point), point2d{point.x, point.y}
{
}

Rect<int> PointGeometry::bounding_rect() const { return {point2d.x, point2d.y, point2d.x, point2d.y}; }
Box<int> PointGeometry::bounding_box() const { return {point3d.x, point3d.y, point3d.z, point3d.x, point3d.y, point3d.z}; }
Point3d<int> PointGeometry::center() const { return point3d; }

bool PointGeometry::intersects_point(const PointGeometry& p) const { return point2d == p.point2d; }
bool PointGeometry::intersects_polyline(const PolylineGeometry& l) const { return l.intersects_point(*this); }
bool PointGeometry::intersects_polygon(const PolygonGeometry& g) const { return g.intersects_point(*this); }
bool PointGeometry::contains_point(const PointGeometry& p) const { return point2d == p.point2d; }
bool PointGeometry::contains_polyline(const PolylineGeometry&) const { return false; }
bool PointGeometry::contains_polygon(const PolygonGeometry&) const { return false; }
bool PointGeometry::within_point(const PointGeometry& p) const { return point2d == p.point2d; }
bool PointGeometry::within_polyline(const PolylineGeometry& l) const { return l.contains_point(*this); }
bool PointGeometry::within_polygon(const PolygonGeometry& g) const { return g.contains_point(*this); }

std::int64_t PointGeometry::squared_distance_to_point(const PointGeometry& p) const
{
    const long long dx = difference(p.point2d.x, point2d.x), dy = difference(p.point2d.y, point2d.y);
    return wrapping_add(dx * dx, dy * dy);
}
std::int64_t PointGeometry::squared_distance_to_polyline(const PolylineGeometry& l) const
{
    return l.squared_distance_to_point(*this);
}
std::int64_t PointGeometry::squared_distance_to_polygon(const PolygonGeometry& g) const
{
    return g.squared_distance_to_point(*this);
}

NearestPoint PointGeometry::nearest_point_to_point(const PointGeometry& p) const
{
    return {point2d, squared_distance_to_point(p), point3d.z};
}
NearestPoint PointGeometry::nearest_point_to_polyline(const PolylineGeometry& l) const
{
    return {point2d, squared_distance_to_polyline(l), point3d.z};
}
NearestPoint PointGeometry::nearest_point_to_polygon(const PolygonGeometry& g) const
{
    return {point2d, squared_distance_to_polygon(g), point3d.z};
}
NearestPoint PointGeometry::nearest_point_on_point(const PointGeometry& p) const
{
    return {p.point2d, squared_distance_to_point(p), p.point3d.z};
}
NearestPoint PointGeometry::nearest_point_on_polyline(const PolylineGeometry& l) const
{
    return l.nearest_point_to_point(*this);
}
NearestPoint PointGeometry::nearest_point_on_polygon(const PolygonGeometry& g) const
{
    return g.nearest_point_to_point(*this);
}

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

} // namespace Carto
