#include "carto/geometry/converter/PolygonFromRings.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/converter/Converter.h"

namespace Carto {

GeometryPtr create_polygon_geometry_from_rings(const std::vector<std::vector<Point2d<int>>>& rings)
{
    const std::list<MapGeometryConverter::Area> rebuilt = MapGeometryConverter::rebuild_areas(rings);
    if (rebuilt.empty())
        return GeometryPtr();
    const std::vector<MapGeometryConverter::Area> areas(rebuilt.begin(), rebuilt.end());
    GeometryList pieces;
    for (const MapGeometryConverter::Polygon& polygon : MapGeometryConverter::build_polygons(areas))
        for (const MapGeometryConverter::Area& piece : MapGeometryConverter::split_polygon(polygon))
            pieces.push_back(create_polygon_geometry(piece));
    return create_complex_geometry(pieces);
}

} // namespace Carto
