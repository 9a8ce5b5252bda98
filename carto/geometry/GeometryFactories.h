#pragma once

#include "carto/geometry/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

// How application code makes its geometries; only outlines and the conversion of map data make
// polylines and polygons with a height or a level directly.
namespace Carto {

GeometryPtr create_point_geometry(const Point3d<int>& position);
GeometryPtr create_point_with_priority_geometry(const Point3d<int>& position, std::int16_t priority,
                                                std::int32_t raster_key);
GeometryPtr create_point_with_text_geometry(const Point3d<int>& position, std::int16_t priority,
                                            std::int16_t icon_param, std::int32_t raster_key,
                                            std::uint16_t text_priority, const std::wstring& text);
// Repeated points are dropped and straight runs merged to their first, farthest and last
// points, so the path covers the same map points with fewer vertices.
GeometryPtr create_polyline_geometry(const std::vector<Point2d<int>>& points);
// The ring exactly as given.
GeometryPtr create_polygon_geometry(const std::vector<Point2d<int>>& ring);
// The ring (x2, y2), (x1, y2), (x1, y1), (x2, y1): counter-clockwise for an ordered rectangle.
GeometryPtr create_rect_polygon_geometry(const Rect<int>& rect);

// The cleaning of create_polyline_geometry on its own.
std::vector<Point2d<int>> clean_polyline(std::vector<Point2d<int>> points);

} // namespace Carto
