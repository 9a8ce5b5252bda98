#pragma once

#include "carto/geometry/GeometryRoutines.h"

#include <QMetaType>

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Immutable shapes of application content in integer map units: points, polylines, convex
// polygons and their compounds, with their spatial relations by double dispatch.
namespace Carto {

// 0 to 2 are the point family, 3 polylines, 4 polygons, anything else compound.
enum class GeometryType : std::int32_t
{
    Point = 0,
    PointWithPriority = 1,
    PointWithText = 2,
    Polyline = 3,
    Polygon = 4,
    Complex = 5,
};

class IGeometry;
class PointGeometry;
class PolylineGeometry;
class PolygonGeometry;

using GeometryPtr = boost::shared_ptr<const IGeometry>;
using GeometryList = std::vector<GeometryPtr>;

constexpr Rect<int> empty_rect() { return {1, 1, 0, 0}; }
constexpr Box<int> empty_box() { return {1, 1, 1, 0, 0, 0}; }
inline bool is_empty(const Rect<int>& r) { return r.x2 < r.x1 || r.y2 < r.y1; }
// An empty rectangle becomes the other; otherwise each bound widens to it.
void merge(Rect<int>& into, const Rect<int>& other);
void merge(Box<int>& into, const Box<int>& other);

class IGeometry : boost::noncopyable
{
public:
    virtual ~IGeometry();
    GeometryType type() const { return type_; }

    // Calls f once for every simple geometry this one is made of.
    virtual void visit(const boost::function<void(const IGeometry&)>& f) const;
    // The boundary of the geometry's areas as polylines; null without area.
    virtual GeometryPtr outline() const;
    // The boundary as separate edges.
    virtual GeometryPtr outline_edges() const;
    virtual Rect<int> bounding_rect() const = 0;
    virtual Box<int> bounding_box() const = 0;
    virtual Point3d<int> center() const = 0;
    virtual std::int64_t area() const = 0;

    virtual bool intersects(const IGeometry& other) const = 0;
    virtual bool contains(const IGeometry& other) const = 0;
    virtual std::int64_t squared_distance(const IGeometry& other) const = 0;
    // The point of this geometry nearest to the other.
    virtual NearestPoint nearest_point(const IGeometry& other) const = 0;

    virtual bool intersects_point(const PointGeometry& p) const = 0;
    virtual bool intersects_polyline(const PolylineGeometry& l) const = 0;
    virtual bool intersects_polygon(const PolygonGeometry& g) const = 0;
    virtual bool contains_point(const PointGeometry& p) const = 0;
    virtual bool contains_polyline(const PolylineGeometry& l) const = 0;
    virtual bool contains_polygon(const PolygonGeometry& g) const = 0;
    virtual bool within_point(const PointGeometry& p) const = 0;
    virtual bool within_polyline(const PolylineGeometry& l) const = 0;
    virtual bool within_polygon(const PolygonGeometry& g) const = 0;
    virtual std::int64_t squared_distance_to_point(const PointGeometry& p) const = 0;
    virtual std::int64_t squared_distance_to_polyline(const PolylineGeometry& l) const = 0;
    virtual std::int64_t squared_distance_to_polygon(const PolygonGeometry& g) const = 0;
    // The point of this geometry nearest to the argument.
    virtual NearestPoint nearest_point_to_point(const PointGeometry& p) const = 0;
    virtual NearestPoint nearest_point_to_polyline(const PolylineGeometry& l) const = 0;
    virtual NearestPoint nearest_point_to_polygon(const PolygonGeometry& g) const = 0;
    // The point of the argument nearest to this geometry.
    virtual NearestPoint nearest_point_on_point(const PointGeometry& p) const = 0;
    virtual NearestPoint nearest_point_on_polyline(const PolylineGeometry& l) const = 0;
    virtual NearestPoint nearest_point_on_polygon(const PolygonGeometry& g) const = 0;

protected:
    explicit IGeometry(GeometryType type) : type_(type) {}

private:
    GeometryType type_;
};

// What the three simple families share: the two-geometry questions are put to the other
// geometry's operation named after this one's family, which does the work.
class SimpleGeometry : public IGeometry
{
public:
    bool intersects(const IGeometry& other) const override;
    bool contains(const IGeometry& other) const override;
    std::int64_t squared_distance(const IGeometry& other) const override;
    NearestPoint nearest_point(const IGeometry& other) const override;

protected:
    using IGeometry::IGeometry;
};

// A point with its height. Answers with its own point and height; the questions about a
// polyline or polygon are handed to that geometry.
class PointGeometry : public SimpleGeometry
{
public:
    explicit PointGeometry(const Point3d<int>& point);
    Rect<int> bounding_rect() const override;
    Box<int> bounding_box() const override;
    Point3d<int> center() const override;
    std::int64_t area() const override { return 0; }
    bool intersects_point(const PointGeometry& p) const override;
    bool intersects_polyline(const PolylineGeometry& l) const override;
    bool intersects_polygon(const PolygonGeometry& g) const override;
    bool contains_point(const PointGeometry& p) const override;
    bool contains_polyline(const PolylineGeometry& l) const override;
    bool contains_polygon(const PolygonGeometry& g) const override;
    bool within_point(const PointGeometry& p) const override;
    bool within_polyline(const PolylineGeometry& l) const override;
    bool within_polygon(const PolygonGeometry& g) const override;
    std::int64_t squared_distance_to_point(const PointGeometry& p) const override;
    std::int64_t squared_distance_to_polyline(const PolylineGeometry& l) const override;
    std::int64_t squared_distance_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_to_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_to_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_on_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_on_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_on_polygon(const PolygonGeometry& g) const override;

    const Point3d<int> point3d;
    const Point2d<int> point2d;

protected:
    PointGeometry(const Point3d<int>& point, GeometryType type);
};

class PointWithPriorityGeometry : public PointGeometry
{
public:
    PointWithPriorityGeometry(const Point3d<int>& point, std::int16_t priority, std::int32_t raster_key);
    const std::int16_t priority;
    const std::int32_t raster_key;
};

class PointWithTextGeometry : public PointGeometry
{
public:
    PointWithTextGeometry(const Point3d<int>& point, std::int16_t priority, std::int16_t icon_param,
                          std::int32_t raster_key, std::uint16_t text_priority, std::wstring text);
    const std::int16_t priority;
    const std::int16_t icon_param;
    const std::int32_t raster_key;
    const std::uint16_t text_priority;
    const std::wstring text;
};

// Segments join consecutive points; fewer than two points make no segment and hold no point.
// Every result carries the polyline's height (0 without) as z; a search that finds nothing to
// measure answers no_distance at (0, 0). Ties keep the first segment pair in order.
class PolylineGeometry : public SimpleGeometry
{
public:
    PolylineGeometry(std::vector<Point2d<int>> points, boost::optional<int> height = {},
                     boost::optional<unsigned char> level = {});
    Rect<int> bounding_rect() const override;
    Box<int> bounding_box() const override;
    // The point at half the length, the height as z.
    Point3d<int> center() const override;
    std::int64_t area() const override { return 0; }
    // Segment lengths rounded to whole units, summed.
    std::int64_t length() const;
    bool intersects_point(const PointGeometry& p) const override;
    bool intersects_polyline(const PolylineGeometry& l) const override;
    bool intersects_polygon(const PolygonGeometry& g) const override;
    bool contains_point(const PointGeometry& p) const override;
    bool contains_polyline(const PolylineGeometry& l) const override;
    bool contains_polygon(const PolygonGeometry& g) const override;
    bool within_point(const PointGeometry& p) const override;
    bool within_polyline(const PolylineGeometry& l) const override;
    bool within_polygon(const PolygonGeometry& g) const override;
    std::int64_t squared_distance_to_point(const PointGeometry& p) const override;
    std::int64_t squared_distance_to_polyline(const PolylineGeometry& l) const override;
    std::int64_t squared_distance_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_to_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_to_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_on_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_on_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_on_polygon(const PolygonGeometry& g) const override;

    const std::vector<Point2d<int>> points;
    const boost::optional<int> height;
    const boost::optional<unsigned char> level;
};

// One ring, not closed, read as convex and counter-clockwise with its boundary inside: a ring
// running the other way holds no point off its boundary, a ring of at most one point holds
// every point. Edges are taken from the closing one on, each against the ring's direction; every
// result carries the polygon's height (0 without) as z.
class PolygonGeometry : public SimpleGeometry
{
public:
    PolygonGeometry(std::vector<Point2d<int>> ring, boost::optional<int> height = {},
                    boost::optional<unsigned char> level = {});
    // The ring closed again, with the polygon's height and level.
    GeometryPtr outline() const override;
    Rect<int> bounding_rect() const override;
    Box<int> bounding_box() const override;
    // The centre of the perimeter, each edge weighted by its rounded length; a ring without
    // length answers its first point.
    Point3d<int> center() const override;
    // Signed: positive for a counter-clockwise ring.
    std::int64_t area() const override;
    // Inside or on the ring.
    bool inside(const Point2d<int>& p) const;
    bool intersects_point(const PointGeometry& p) const override;
    bool intersects_polyline(const PolylineGeometry& l) const override;
    bool intersects_polygon(const PolygonGeometry& g) const override;
    bool contains_point(const PointGeometry& p) const override;
    bool contains_polyline(const PolylineGeometry& l) const override;
    bool contains_polygon(const PolygonGeometry& g) const override;
    bool within_point(const PointGeometry& p) const override;
    bool within_polyline(const PolylineGeometry& l) const override;
    bool within_polygon(const PolygonGeometry& g) const override;
    std::int64_t squared_distance_to_point(const PointGeometry& p) const override;
    std::int64_t squared_distance_to_polyline(const PolylineGeometry& l) const override;
    std::int64_t squared_distance_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_to_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_to_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_to_polygon(const PolygonGeometry& g) const override;
    NearestPoint nearest_point_on_point(const PointGeometry& p) const override;
    NearestPoint nearest_point_on_polyline(const PolylineGeometry& l) const override;
    NearestPoint nearest_point_on_polygon(const PolygonGeometry& g) const override;

    const std::vector<Point2d<int>> points;
    const boost::optional<int> height;
    const boost::optional<unsigned char> level;

private:
    // Whether every point lies inside; true for none.
    bool holds(const std::vector<Point2d<int>>& points) const;
};

// Calls the function for the family of a simple geometry with the geometry as that class.
template <typename R, typename OnPoint, typename OnPolyline, typename OnPolygon>
R by_family(const IGeometry& g, OnPoint onPoint, OnPolyline onPolyline, OnPolygon onPolygon)
{
    switch (g.type()) {
    case GeometryType::Point:
    case GeometryType::PointWithPriority:
    case GeometryType::PointWithText:
        return onPoint(static_cast<const PointGeometry&>(g));
    case GeometryType::Polyline:
        return onPolyline(static_cast<const PolylineGeometry&>(g));
    default:
        return onPolygon(static_cast<const PolygonGeometry&>(g));
    }
}

} // namespace Carto

Q_DECLARE_METATYPE(Carto::GeometryList)
Q_DECLARE_METATYPE(Carto::Point2d<int>)
