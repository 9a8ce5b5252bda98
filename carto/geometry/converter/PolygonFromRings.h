#pragma once

#include "carto/geometry/Geometry.h"

#include <vector>

namespace Carto {

// An area given as outer boundaries and holes in any order and orientation (crossings and
// repeats cancel as with the even-odd rule) as convex counter-clockwise polygons covering it:
// one polygon, a compound of them, or null when nothing is left. The converter's check errors
// (MapGeometryConverter::GeometryCheckError) and internal errors (std::runtime_error) pass
// through.
GeometryPtr create_polygon_geometry_from_rings(const std::vector<std::vector<Point2d<int>>>& rings);

} // namespace Carto
