#include "engine/animators/PrimitivePoints.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CGraphicsPrimitive.h"

#include <cstring>

namespace tme {

using tmmath::vector2r;

vector2r streamPoint(const tmrender::SVertexStream& stream, std::uint32_t index)
{
    float xy[2];
    std::memcpy(xy, stream.data + std::size_t(index) * stream.stride, sizeof xy);
    return {xy[0], xy[1]};
}

bool readPrimitivePoints(const tmrender::SVertexStream& stream, const tmrender::CGraphicsPrimitive& primitive,
                         std::vector<vector2r>& points, std::vector<std::uint32_t>* vertexNumbers)
{
    points.clear();
    if (vertexNumbers)
        vertexNumbers->clear();
    const bool known = primitive.indexKind == tmrender::NoIndices || primitive.indexKind == tmrender::Indices32 ||
                       primitive.indexKind == tmrender::Indices16;
    if (!known || (primitive.count > 0 && (!stream.data || stream.stride < 8)))
        return false;
    bool inside = true;
    primitive.forEachVertex([&](std::uint32_t vertex) {
        if (!inside || vertex >= stream.count) {
            inside = false;
            return;
        }
        points.push_back(streamPoint(stream, vertex));
        if (vertexNumbers)
            vertexNumbers->push_back(vertex);
    });
    if (primitive.indexKind == tmrender::NoIndices &&
        std::uint64_t(primitive.data) + primitive.count > stream.count)
        inside = false;
    if (!inside) {
        points.clear();
        if (vertexNumbers)
            vertexNumbers->clear();
    }
    return inside;
}

bool primitiveWithin(const tmrender::CGraphicsPrimitive& primitive, std::uint32_t vertexCount)
{
    if (primitive.indexKind == tmrender::NoIndices)
        return std::uint64_t(primitive.data) + primitive.count <= vertexCount;
    bool inside = true;
    primitive.forEachVertex([&](std::uint32_t vertex) { inside = inside && vertex < vertexCount; });
    return inside;
}

void lineSegments(int type, const std::vector<vector2r>& points, std::vector<PointSegment>& segments)
{
    const std::size_t n = points.size();
    if (type == tmrender::Lines) {
        for (std::size_t i = 0; i + 1 < n; i += 2)
            segments.emplace_back(points[i], points[i + 1]);
        return;
    }
    if ((type != tmrender::LineStrip && type != tmrender::LineLoop) || n < 2)
        return;
    for (std::size_t i = 0; i + 1 < n; ++i)
        segments.emplace_back(points[i], points[i + 1]);
    if (type == tmrender::LineLoop)
        segments.emplace_back(points[n - 1], points[0]);
}

} // namespace tme
