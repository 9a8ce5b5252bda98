#include "engine/models/SProjectedTriangles.h"

#include "engine/data/SharedStream.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/ViewGeometry.h"

#include <algorithm>
#include <cstring>

namespace tme {
namespace tmrender {

namespace {

const float kLargest = tmmath::hardfloat::real32_t::Max;

tmmath::vector3r VertexAt(const SVertexStream& stream, std::uint32_t index)
{
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    std::memcpy(xyz, stream.data + std::size_t(index) * stream.stride, (stream.format & VertexHasZ) ? 12 : 8);
    return tmmath::vector3r{xyz[0], xyz[1], xyz[2]};
}

float Dot(const tmmath::vector3r& a, const tmmath::vector3r& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The vertex numbers of a range, or none when one lies outside `count` vertices.
bool RangeVertices(const CGraphicsPrimitive& range, std::uint32_t count, std::vector<std::uint32_t>& vertices)
{
    vertices.clear();
    if (range.indexKind != NoIndices && range.indexKind != Indices16 && range.indexKind != Indices32)
        return false;
    bool inside = true;
    range.forEachVertex([&](std::uint32_t vertex) {
        inside = inside && vertex < count;
        vertices.push_back(vertex);
    });
    return inside;
}

} // namespace

int intersectRay(const tmmath::plane3r& plane, const tmmath::ray3r& ray, tmmath::vector3r& point)
{
    const float g = Dot(plane.normal, ray.direction);
    if (g == 0.0f)
        return 0;
    const float t = -(Dot(plane.normal, ray.origin) + plane.d) / g;
    point = tmmath::vector3r{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y,
                             ray.origin.z + t * ray.direction.z};
    return t < 0.0f ? -1 : 1;
}

SProjectedTriangles::SProjectedTriangles(std::uint32_t tag)
    : tag(tag)
    , bounds{0, 0, 0, 0, 0, 0}
    , footprintBounds{0, 0, 0, 0}
{
}

bool SProjectedTriangles::build(const SVertexStream* stream, const std::vector<CGraphicsPrimitive>& primitives,
                                const ISceneViewPort& viewport)
{
    const std::uint32_t count = stream && stream->data ? stream->count : 0;
    points.reserve(count);
    footprint.reserve(count);
    std::fill(bounds, bounds + 3, kLargest);
    std::fill(bounds + 3, bounds + 6, -kLargest);
    footprintBounds = tmmath::rect2r{kLargest, kLargest, -kLargest, -kLargest};
    std::vector<std::uint32_t> p;
    for (const CGraphicsPrimitive& range : primitives) {
        if (!count || !RangeVertices(range, count, p))
            continue;
        const std::size_t n = p.size();
        const auto add = [&](std::size_t a, std::size_t b, std::size_t c) { addTriangle(*stream, viewport, p[a], p[b], p[c]); };
        if (range.mode == Triangles)
            for (std::size_t i = 0; i + 3 <= n; i += 3)
                add(i, i + 1, i + 2);
        else if (range.mode == TriangleStrip)
            for (std::size_t i = 0; i + 3 <= n; ++i)
                (i % 2 == 0) ? add(i, i + 1, i + 2) : add(i + 1, i, i + 2);
        else if (range.mode == TriangleFan)
            for (std::size_t i = 1; i + 2 <= n; ++i)
                add(0, i, i + 1);
        else if (range.mode == Quads)
            for (std::size_t i = 0; i + 4 <= n; i += 4) {
                add(i, i + 1, i + 2);
                add(i + 2, i + 3, i);
            }
        else if (range.mode == QuadStrip)
            for (std::size_t k = 0; 2 * k + 3 < n; ++k) {
                add(2 * k, 2 * k + 1, 2 * k + 3);
                add(2 * k + 3, 2 * k + 2, 2 * k);
            }
    }
    if (points.empty()) {
        std::fill(bounds, bounds + 6, 0.0f);
        footprintBounds = tmmath::rect2r{0, 0, 0, 0};
        return false;
    }
    primitive = CGraphicsPrimitive();
    primitive.mode = Triangles;
    primitive.count = std::uint32_t(footprint.size());
    return true;
}

void SProjectedTriangles::addTriangle(const SVertexStream& stream, const ISceneViewPort& viewport, std::uint32_t a,
                                      std::uint32_t b, std::uint32_t c)
{
    const tmmath::vector3r corners[3] = {VertexAt(stream, a), VertexAt(stream, b), VertexAt(stream, c)};
    tmmath::vector2r screen[3];
    for (int i = 0; i < 3; ++i)
        viewport.projectToScreen(corners[i], screen[i]);
    const float s = (screen[0].x - screen[1].x) * (screen[1].y - screen[2].y) -
                    (screen[0].y - screen[1].y) * (screen[1].x - screen[2].x);
    if (!(s < 0.0f))
        return;
    tmmath::vector3r onPlane[3];
    for (int i = 0; i < 3; ++i)
        if (intersectRay(tmmath::MapPlane, viewport.screenToRay(screen[i]), onPlane[i]) == 0)
            return;
    for (int i = 0; i < 3; ++i) {
        const float xyz[3] = {corners[i].x, corners[i].y, corners[i].z};
        for (int k = 0; k < 3; ++k) {
            bounds[k] = std::min(bounds[k], xyz[k]);
            bounds[3 + k] = std::max(bounds[3 + k], xyz[k]);
        }
        points.push_back(corners[i]);
        footprintBounds.minX = std::min(footprintBounds.minX, onPlane[i].x);
        footprintBounds.minY = std::min(footprintBounds.minY, onPlane[i].y);
        footprintBounds.maxX = std::max(footprintBounds.maxX, onPlane[i].x);
        footprintBounds.maxY = std::max(footprintBounds.maxY, onPlane[i].y);
        footprint.push_back(tmmath::vector2r{onPlane[i].x, onPlane[i].y});
    }
}

} // namespace tmrender
} // namespace tme
