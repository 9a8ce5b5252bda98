#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/PrimitiveAssembly.h"
#include "engine/render/software/SBRVertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tme {
namespace tmrender {

// A transformed vertex with its texture coordinates (0..1 over the texture; texels inside the
// triangle routine).
struct STransformedVertex : SBRVertex
{
    float u;
    float v;
};

// The vertex stage of textured drawing: the viewport mapping and cull mode of the software
// vertex stage, and a record array that only grows (16-byte aligned). One draw at a time.
class CBRTexturedVertexStage
{
public:
    CBRTexturedVertexStage() = default;
    CBRTexturedVertexStage(const CBRTexturedVertexStage&) = delete;
    CBRTexturedVertexStage& operator=(const CBRTexturedVertexStage&) = delete;
    ~CBRTexturedVertexStage();

    // Takes the viewport mapping, matrix and cull mode of `stage`.
    void copyTransform(const CBRVertexShader& stage);
    // Room for `count` records, vertexCount = count; throws std::bad_alloc and then keeps no array.
    void reserve(std::uint32_t count);
    // Transforms `count` positions of `components` floats each (a third only when there are more
    // than two) with their texture coordinate pairs into the records.
    void transform(const float* positions, std::uint32_t components, const float* texCoords, std::uint32_t count);
    // The same over interleaved records: a position of `components` floats every `stride` bytes
    // (read unaligned), and a (u, v) pair every `texStride` bytes, or (0, 0) for null `texCoords`.
    void transform(const std::uint8_t* positions, std::uint32_t stride, std::uint32_t components,
                   const std::uint8_t* texCoords, std::uint32_t texStride, std::uint32_t count);

    std::int32_t cullMode = 0;
    float scaleX = 0, offsetX = 0, scaleY = 0, offsetY = 0;
    float matrix[16] = {}; // rows w, x, y, z as in CBRVertexShader
    STransformedVertex* vertices = nullptr;
    std::uint32_t vertexCount = 0;
    std::uint32_t capacity = 0;
};

// The span programs of textured triangles: an 8-bit texture of `textureWidth` × `textureHeight`
// texels, row pitch the width, sampled bilinearly.
class CBRTexturedPSP : public CBRPSP
{
public:
    const std::uint8_t* texels = nullptr;
    std::uint32_t textureWidth = 0;
    std::uint32_t textureHeight = 0;
};

// Texture coverage scales the current premultiplied colour, blended over the target; no depth.
class CBRPSPATMCI : public CBRTexturedPSP
{
};

// The texture value scales the current colour's red, green and blue (alpha written 0xFF), where
// nearer than the depth plane, which then takes the pixel's depth.
class CBRPSPLTMCID : public CBRTexturedPSP
{
};

namespace textured {

// Bilinear 8-bit sample at 16.16 texel coordinates (texel centres at whole values), weights
// f + 1; the bottom row's result in bits 16-23 is interpolated with the top row's at once.
inline std::uint32_t sample(const std::uint8_t* texels, std::uint32_t width, std::int32_t u, std::int32_t v)
{
    const std::uint8_t* t = texels + std::size_t(std::uint32_t(v) >> 16) * width + (std::uint32_t(u) >> 16);
    const std::int32_t fx = ((u >> 8) & 0xFF) + 1;
    const std::int32_t fy = ((v >> 8) & 0xFF) + 1;
    const std::int32_t top = t[0] + (((t[1] - t[0]) * fx) >> 8);
    const std::int32_t bottom = t[width] + (((t[width + 1] - t[width]) * fx) >> 8);
    return std::uint32_t(top + (((bottom - top) * fy) >> 8));
}

// The label pixel: coverage a scales every byte of the colour, which goes over the pixel
// without saturation.
inline std::uint32_t coverOver(std::uint32_t pixel, std::uint32_t colour, std::uint32_t a)
{
    const std::uint32_t s = ((((colour & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu) |
                            ((((colour >> 8) & 0x00FF00FFu) * a) & 0xFF00FF00u);
    const std::uint32_t k = 256u - (s >> 24);
    return s + (((((pixel & 0x00FF00FFu) * k) >> 8) & 0x00FF00FFu) | ((((pixel >> 8) & 0x00FF00FFu) * k) & 0xFF00FF00u));
}

// The model pixel: red, green and blue scaled by a, alpha opaque.
inline std::uint32_t modulate(std::uint32_t colour, std::uint32_t a)
{
    return 0xFF000000u | ((((colour & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu) | ((((colour & 0x0000FF00u) * a) >> 8) & 0x0000FF00u);
}

// One fan triangle's fixed-point values at a vertex.
struct FixedVertex
{
    std::int64_t x, y, z, u, v;
};

// A polygon of the routine; three vertices, four clip planes and four texture cuts make at most
// eleven, and the rest is room.
struct Polygon
{
    static constexpr int Capacity = 16;
    STransformedVertex p[Capacity];
    int n = 0;
};

// Where the routine writes: the planes of the span program, clamped to their extent.
struct Walk
{
    const CBRTexturedPSP* program;
    bool depth;
};

void rasterizePiece(const Walk& walk, const Polygon& piece);
// Cuts the polygon (u, v in texels) into the clamped pieces and walks each; nothing for
// textures narrower or lower than 2 texels.
void cutAndWalk(const Walk& walk, const CBRTexturedVertexStage& stage, const Polygon& polygon);
// Clips against the planes selected (bit 0 near, 1 far, 2 y >= -w, 3 y <= w, 4 x >= -w,
// 5 x <= w; in that order) and projects what the clip made; false when nothing is left.
bool clip(const CBRTexturedVertexStage& stage, Polygon& polygon, unsigned planes);
// Whether the triangle's three screen positions lie on one line (it covers no pixel centre).
inline bool flat(const Polygon& polygon)
{
    const STransformedVertex &a = polygon.p[0], &b = polygon.p[1], &c = polygon.p[2];
    // Differences and products of floats are exact in doubles.
    const double abx = double(b.screenX) - double(a.screenX), aby = double(b.screenY) - double(a.screenY);
    const double acx = double(c.screenX) - double(a.screenX), acy = double(c.screenY) - double(a.screenY);
    return abx * acy == acx * aby;
}
// Whether the stage's cull mode keeps the polygon.
bool culled(std::int32_t mode, const Polygon& polygon);

} // namespace textured

// Textured triangles of one draw: `Policy` names the clip planes, whether the cull mode and the
// depth plane are used, and the span program.
template <typename Policy>
class TexturedTriangles
{
public:
    struct Context
    {
        const CBRTexturedVertexStage* stage;
        const typename Policy::Program* program;
    };

    static void assemble(const CGraphicsPrimitive& primitive, const CBRTexturedVertexStage& stage,
                         const typename Policy::Program& program)
    {
        Context context{&stage, &program};
        raster::PrimitiveAssembly<TexturedTriangles, Context>::assemble(primitive, context);
    }

    static void rasterizeTriangle(Context& context, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2)
    {
        const CBRTexturedVertexStage& stage = *context.stage;
        if (i0 >= stage.vertexCount || i1 >= stage.vertexCount || i2 >= stage.vertexCount)
            return;
        const CBRTexturedPSP& program = *context.program;
        if (program.textureWidth < 2 || program.textureHeight < 2 || !program.texels || !program.pixels)
            return;
        textured::Polygon polygon;
        const std::uint32_t index[3] = {i0, i1, i2};
        bool allInside = true;
        for (int k = 0; k < 3; ++k) {
            polygon.p[k] = stage.vertices[index[k]];
            polygon.p[k].u *= float(program.textureWidth);
            polygon.p[k].v *= float(program.textureHeight);
            allInside = allInside && polygon.p[k].inside;
        }
        polygon.n = 3;
        if (allInside && textured::flat(polygon))
            return;
        if (!allInside && !textured::clip(stage, polygon, Policy::clipPlanes))
            return;
        if (Policy::culls && !textured::culled(stage.cullMode, polygon))
            return;
        textured::cutAndWalk(textured::Walk{&program, Policy::depth}, stage, polygon);
    }
    static void rasterizeLine(Context&, std::uint32_t, std::uint32_t) {}
    static void rasterizePoint(Context&, std::uint32_t) {}
};

// Labels: the four side planes, no culling, no depth, coverage over the target.
struct LabelTrianglePolicy
{
    using Program = CBRPSPATMCI;
    static constexpr unsigned clipPlanes = 0x3C;
    static constexpr bool culls = false;
    static constexpr bool depth = false;
};

// Model geometry: the near and far planes, the stage's cull mode, depth-tested and written.
struct ModelTrianglePolicy
{
    using Program = CBRPSPLTMCID;
    static constexpr unsigned clipPlanes = 0x03;
    static constexpr bool culls = true;
    static constexpr bool depth = true;
};

using LabelTriangles = TexturedTriangles<LabelTrianglePolicy>;
using ModelTriangles = TexturedTriangles<ModelTrianglePolicy>;

} // namespace tmrender
} // namespace tme
