#include "carto/view/GeometryFromConstruction.h"

#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"
#include "carto/geometry/FixedPoint.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/PlanBindingSceneConstruction.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace Carto {

namespace {

namespace construction_data = tme::tmrender;

Point3d<int> fixed(float x, float y, float z)
{
    return {tmmath::to_fixedpoint(x), tmmath::to_fixedpoint(y), tmmath::to_fixedpoint(z)};
}

// `count` positions from vertex `first` of the stream, as pairs of floats at each vertex's
// start; empty when the range does not lie within the stream.
bool read_positions(const construction_data::SVertexStream* stream, std::uint32_t first, std::uint32_t count,
                    std::vector<Point2d<int>>& out)
{
    out.clear();
    if (!stream || !stream->data || stream->stride < 2 * sizeof(float) || first > stream->count ||
        count > stream->count - first)
        return false;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        float xy[2];
        std::memcpy(xy, stream->data + std::size_t(first + i) * stream->stride, sizeof xy);
        out.push_back({tmmath::to_fixedpoint(xy[0]), tmmath::to_fixedpoint(xy[1])});
    }
    return true;
}

void add_primitive_sets(const construction_data::PrimitiveSetConstructionData& data, GeometryList& out)
{
    constexpr std::uint32_t line_strip = 3, triangle_fan = 6, indexed = 2;
    GeometryList polylines, polygons;
    std::vector<Point2d<int>> points;
    for (const auto& item : data.items) {
        if (!item)
            continue;
        boost::optional<int> height;
        boost::optional<unsigned char> level;
        if (data.geometryType == 5)
            height = tmmath::to_fixedpoint(item->height);
        else if (data.geometryType == 2 || data.geometryType == 4)
            level = static_cast<unsigned char>(item->level);
        for (const auto& primitive : item->primitives) {
            if (!primitive)
                continue;
            const bool isIndexed = primitive->kind == indexed;
            if (primitive->mode == line_strip && !isIndexed) {
                if (read_positions(data.vertexStream(), primitive->first, primitive->count, points))
                    polylines.push_back(boost::make_shared<PolylineGeometry>(points, height, level));
            } else if (primitive->mode == triangle_fan) {
                const std::uint32_t first = isIndexed ? 0 : primitive->first;
                if (read_positions(data.vertexStream(), first, primitive->count, points))
                    polygons.push_back(boost::make_shared<PolygonGeometry>(points, height, level));
            }
        }
    }
    const GeometryList& kept = polygons.empty() ? polylines : polygons;
    out.insert(out.end(), kept.begin(), kept.end());
}

void add_texts(const construction_data::TextConstructionData& data, GeometryList& out)
{
    for (const auto& item : data.items) {
        const construction_data::SVectorStream* path = item ? item->path.get() : nullptr;
        if (!path || !path->data || path->count == 0)
            continue;
        const std::uint32_t components = construction_data::SVectorStream::componentsForType(path->type);
        if (components < 2)
            continue;
        const float* v = path->data;
        if (path->count == 1) {
            out.push_back(create_point_geometry(fixed(v[0], v[1], components > 2 ? v[2] : 0.0f)));
            continue;
        }
        std::vector<Point2d<int>> points;
        points.reserve(path->count);
        for (std::uint32_t i = 0; i < path->count; ++i)
            points.push_back({tmmath::to_fixedpoint(v[i * components]), tmmath::to_fixedpoint(v[i * components + 1])});
        out.push_back(create_polyline_geometry(points));
    }
}

} // namespace

GeometryPtr geometry_from_construction(const construction_data::ISceneConstruction& source)
{
    const construction_data::ISceneConstruction* construction = &source;
    if (construction->getType() == construction_data::ISceneConstruction::plan_binding_kind) {
        const auto wrapped = static_cast<const construction_data::PlanBindingSceneConstruction*>(construction)->getConstruction();
        if (!wrapped)
            return GeometryPtr();
        return geometry_from_construction(*wrapped);
    }
    GeometryList parts;
    switch (construction->getType()) {
    case construction_data::ISceneConstruction::primitive_set_kind:
        add_primitive_sets(static_cast<const construction_data::PrimitiveSetConstructionData&>(*construction), parts);
        break;
    case construction_data::ISceneConstruction::raster_kind:
        for (const auto& item : static_cast<const construction_data::RasterConstructionData&>(*construction).items)
            parts.push_back(create_point_geometry(fixed(item.x, item.y, 0.0f)));
        break;
    case construction_data::ISceneConstruction::text_kind:
        add_texts(static_cast<const construction_data::TextConstructionData&>(*construction), parts);
        break;
    case construction_data::ISceneConstruction::labelable_raster_kind:
        // Map data gives these icons no priority of their own.
        for (const auto& item : static_cast<const construction_data::LabelableRasterConstructionData&>(*construction).items)
            parts.push_back(create_point_with_priority_geometry(fixed(item.x, item.y, item.z), 0, item.icon));
        break;
    case construction_data::ISceneConstruction::poi_with_text_kind:
        for (const auto& item : static_cast<const construction_data::PoiWithTextConstructionData&>(*construction).items)
            parts.push_back(create_point_with_text_geometry(fixed(item.x, item.y, item.z), 0,
                                                            std::int16_t(item.icon2), std::int32_t(item.icon1),
                                                            item.captionPriority, item.caption));
        break;
    default:
        break;
    }
    return create_complex_geometry(parts);
}

} // namespace Carto
