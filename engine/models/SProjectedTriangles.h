#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/CGraphicsPrimitive.h"

#include <cstdint>
#include <vector>

namespace tmmath {
struct ray3r;
}

namespace tme {
namespace tmrender {

class ISceneViewPort;
class SVertexStream;

// The viewer-facing triangles of one primitive set under a viewport: their corners in model
// space and where the eye rays through them meet the map plane, with the bounds of both, and one
// plain triangle list over the kept corners. Built once per camera position.
struct SProjectedTriangles
{
    explicit SProjectedTriangles(std::uint32_t tag);

    // Keeps the triangles of `primitives` over `stream` that face the viewer (their screen
    // corners turn negatively) and whose corner rays meet the map plane; true when one was kept.
    // A primitive naming a vertex outside the stream contributes nothing; lines give no triangles.
    bool build(const SVertexStream* stream, const std::vector<CGraphicsPrimitive>& primitives,
               const ISceneViewPort& viewport);
    // Tests and keeps one triangle of vertex numbers a, b, c (inside the stream).
    void addTriangle(const SVertexStream& stream, const ISceneViewPort& viewport, std::uint32_t a, std::uint32_t b,
                     std::uint32_t c);

    std::uint32_t tag;
    CGraphicsPrimitive primitive;
    std::vector<tmmath::vector3r> points;
    std::vector<tmmath::vector2r> footprint;
    float bounds[6];                 // minimum x, y, z, then maximum x, y, z
    tmmath::rect2r footprintBounds;
};

// Where `ray` meets `plane`: 0 when it runs parallel (point unchanged), −1 when the plane lies
// behind the ray's origin, 1 otherwise.
int intersectRay(const tmmath::plane3r& plane, const tmmath::ray3r& ray, tmmath::vector3r& point);

} // namespace tmrender
} // namespace tme
