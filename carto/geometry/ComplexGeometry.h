#pragma once

#include "carto/geometry/Geometry.h"

#include <mutex>

namespace Carto {

// One geometry made of simple members kept in three families; it never holds another compound.
// Member order (points, polylines, polygons, each as given) is the order of every enumeration
// and every tie-break.
class ComplexGeometry : public IGeometry
{
public:
    using Points = std::vector<boost::shared_ptr<const PointGeometry>>;
    using Polylines = std::vector<boost::shared_ptr<const PolylineGeometry>>;
    using Polygons = std::vector<boost::shared_ptr<const PolygonGeometry>>;

    explicit ComplexGeometry(const Points& points);
    explicit ComplexGeometry(const Polylines& polylines);
    explicit ComplexGeometry(const Polygons& polygons);
    ComplexGeometry(const Points& points, const Polylines& polylines, const Polygons& polygons);

    // The boundary of the union of the polygons as joined polylines, one per height and level;
    // null without polygons or boundary. Computed once, safely from any thread.
    GeometryPtr outline() const override;
    // The polygon edges that no other polygon edge with the same height and level repeats, each
    // a two-point polyline; null when there is none.
    GeometryPtr outline_edges() const override;
    // The parts of polygon edges that two polygons share, each with its points in x-then-y order.
    const std::vector<Segment2d<int>>& inner_edges() const;

    // Every member, never the compound itself.
    void visit(const boost::function<void(const IGeometry&)>& f) const override;
    Rect<int> bounding_rect() const override;
    Box<int> bounding_box() const override;
    // The member centre nearest to the members' weighted centroid.
    Point3d<int> center() const override;
    std::int64_t area() const override;

    bool intersects(const IGeometry& other) const override;
    bool contains(const IGeometry& other) const override;
    std::int64_t squared_distance(const IGeometry& other) const override;
    NearestPoint nearest_point(const IGeometry& other) const override;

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

    const Points points;
    const Polylines polylines;
    const Polygons polygons;

private:
    void compute_outline() const;
    // Whether every point of the chain lies in the union of the polygons.
    bool polygons_contain(const std::vector<Point2d<int>>& chain) const;

    mutable std::once_flag outline_once_;
    mutable GeometryPtr outline_cache_;
    mutable std::vector<Segment2d<int>> inner_edges_;

    // Whether pred holds for some member, in member order.
    bool any_member(const boost::function<bool(const SimpleGeometry&)>& pred) const;
    // The smallest squared distance over the members, stopping at 0.
    NearestPoint min_member(const boost::function<NearestPoint(const SimpleGeometry&)>& measure) const;
};

// Null for no geometry, the geometry itself for one, otherwise a compound of the simple members
// of them all.
GeometryPtr create_complex_geometry(const GeometryList& geometries);

} // namespace Carto
