#pragma once

#include "carto/geometry/converter/Errors.h"
#include "carto/geometry/converter/Predicates.h"

#include <list>
#include <set>
#include <vector>

// The polygon converter: boundaries in any order and orientation, possibly crossing or touching,
// become checked polygons (an exterior with its holes) and then convex counter-clockwise pieces.
// Faults are thrown as the check errors of Errors.h or as std::runtime_error "Internal error: ...".
namespace MapGeometryConverter {

// Cuts every edge where another meets it, cancels pieces that occur an even number of times and
// traces what is left into closed areas without crossings. Areas under 3 points are ignored.
std::list<Area> rebuild_areas(const std::vector<Area>& areas);

// Checks the areas and groups them into polygons by nesting depth, exteriors turned
// counter-clockwise and holes clockwise.
std::list<Polygon> build_polygons(const std::vector<Area>& areas);
void check_area(const Area& area, bool strict);
void check_area_pair(const Area& a, const Area& b, bool allowEqual, bool strict);
// Throws PolygonCheckOutsideError unless inner lies inside outer (outer counter-clockwise).
void check_inside(const Area& outer, const Area& inner);
void record_containment(const std::vector<Area>& areas, std::size_t j, std::size_t i,
                        std::vector<std::set<unsigned>>& sets);
void check_orientation(const Area& area, bool exterior);
void check_polygon_areas(const Area& exterior, Polygon::const_iterator holesBegin, Polygon::const_iterator holesEnd,
                         bool allowEqual, bool strict);
void normalize_polygon(Polygon& polygon);
void filter_interior_areas(Polygon& polygon);
// Every check of one polygon, throwing instead of repairing.
void check_polygon(const Polygon& polygon, bool strict);
void validate_polygon(const Polygon& polygon);
void validate_polygon_strict(const Polygon& polygon);
void remove_repeated_points(std::vector<Area>& areas);
void snap_points(std::vector<Area>& areas, unsigned tolerance);
void clean_areas(std::vector<Area>& areas);
void fix_pinched_areas(std::vector<Area>& areas);
// Reverses the cyclic run from .. to−1 in place.
void reverse_chain(Area& area, std::size_t from, std::size_t to);

// Holes joined into the exterior by bridges, then cut into convex counter-clockwise pieces.
std::vector<Area> split_polygon(const Polygon& polygon);
Area join_interior_areas(const Polygon& polygon);
std::vector<Area> polygon_split(const Area& area);
std::vector<unsigned> blocking_edges(const Area& area, const Point& u, const Point& v);
bool diagonal_crosses_boundary(const Area& area, const Point& p, const Point& q);
bool is_convex_chain(const Area& area, std::size_t i, std::size_t j);
bool is_convex(const Area& area);
bool left_or_straight(const Point& a, const Point& b);

} // namespace MapGeometryConverter
