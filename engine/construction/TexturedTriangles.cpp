#include "engine/construction/TexturedTriangles.h"

#include "engine/render/software/AlignedAlloc.h"

#include <cstring>
#include <utility>

namespace tme {
namespace tmrender {

CBRTexturedVertexStage::~CBRTexturedVertexStage()
{
    aligned_free(vertices);
}

void CBRTexturedVertexStage::copyTransform(const CBRVertexShader& stage)
{
    cullMode = stage.cullMode;
    scaleX = stage.scaleX;
    offsetX = stage.offsetX;
    scaleY = stage.scaleY;
    offsetY = stage.offsetY;
    std::copy(stage.matrix, stage.matrix + 16, matrix);
}

void CBRTexturedVertexStage::reserve(std::uint32_t count)
{
    if (count > capacity) {
        aligned_free(vertices);
        vertices = nullptr;
        capacity = 0;
        vertexCount = 0;
        vertices = static_cast<STransformedVertex*>(aligned_alloc(std::size_t(count) * sizeof(STransformedVertex), 16));
        capacity = count;
    }
    vertexCount = count;
}

void CBRTexturedVertexStage::transform(const float* positions, std::uint32_t components, const float* texCoords,
                                       std::uint32_t count)
{
    transform(reinterpret_cast<const std::uint8_t*>(positions), components * sizeof(float), components,
              reinterpret_cast<const std::uint8_t*>(texCoords), 2 * sizeof(float), count);
}

void CBRTexturedVertexStage::transform(const std::uint8_t* positions, std::uint32_t stride, std::uint32_t components,
                                       const std::uint8_t* texCoords, std::uint32_t texStride, std::uint32_t count)
{
    reserve(count);
    const float* m = matrix;
    for (std::uint32_t i = 0; i < count; ++i) {
        float p[3] = {0.0f, 0.0f, 0.0f};
        std::memcpy(p, positions + std::size_t(i) * stride, std::min<std::uint32_t>(components, 3) * sizeof(float));
        const float x = p[0], y = p[1], z = components > 2 ? p[2] : 0.0f;
        STransformedVertex& out = vertices[i];
        out.clipW = m[0] * x + m[1] * y + m[2] * z + m[3];
        out.clipX = m[4] * x + m[5] * y + m[6] * z + m[7];
        out.clipY = m[8] * x + m[9] * y + m[10] * z + m[11];
        out.clipZ = components > 2 ? m[12] * x + m[13] * y + m[14] * z + m[15] : 0.0f;
        const float w = out.clipW;
        bool inside = -w <= out.clipX && out.clipX <= w && -w <= out.clipY && out.clipY <= w;
        if (components > 2)
            inside = inside && -w <= out.clipZ && out.clipZ <= w;
        out.inside = inside ? 1 : 0;
        out.depth = 0.0f;
        if (inside) {
            const float r = 1.0f / w;
            out.screenX = offsetX + r * (out.clipX * scaleX);
            out.screenY = offsetY + r * (out.clipY * scaleY);
            if (components > 2)
                out.depth = out.clipZ * r;
        }
        float uv[2] = {0.0f, 0.0f};
        if (texCoords)
            std::memcpy(uv, texCoords + std::size_t(i) * texStride, sizeof uv);
        out.u = uv[0];
        out.v = uv[1];
    }
}

namespace textured {

namespace {

constexpr float smallestDenominator = 1.0f / 4096.0f;
constexpr float edgeMargin = 1.0f / 256.0f;

// a + t (b − a) for every value a vertex carries; the caller sets the boundary coordinate.
STransformedVertex between(const STransformedVertex& a, const STransformedVertex& b, float da, float db)
{
    float t = da + db > smallestDenominator ? da / (da + db) : da;
    if (da == 0.0f)
        t = 0.0f;
    t = std::min(1.0f, std::max(0.0f, t));
    STransformedVertex v = a;
    v.clipX = a.clipX + t * (b.clipX - a.clipX);
    v.clipY = a.clipY + t * (b.clipY - a.clipY);
    v.clipZ = a.clipZ + t * (b.clipZ - a.clipZ);
    v.clipW = a.clipW + t * (b.clipW - a.clipW);
    v.u = a.u + t * (b.u - a.u);
    v.v = a.v + t * (b.v - a.v);
    v.inside = 0;
    return v;
}

bool project(const CBRTexturedVertexStage& stage, STransformedVertex& v)
{
    const float r = 1.0f / v.clipW;
    v.screenX = stage.offsetX + r * (v.clipX * stage.scaleX);
    v.screenY = stage.offsetY + r * (v.clipY * stage.scaleY);
    v.depth = v.clipZ * r;
    return std::isfinite(v.screenX) && std::isfinite(v.screenY) && std::isfinite(v.depth);
}

float planeDistance(const STransformedVertex& v, int plane)
{
    switch (plane) {
    case 0:
        return v.clipZ + v.clipW;
    case 1:
        return v.clipW - v.clipZ;
    case 2:
        return v.clipY + v.clipW;
    case 3:
        return v.clipW - v.clipY;
    case 4:
        return v.clipX + v.clipW;
    default:
        return v.clipW - v.clipX;
    }
}

void putOnPlane(STransformedVertex& v, int plane)
{
    float* coordinate = plane < 2 ? &v.clipZ : (plane < 4 ? &v.clipY : &v.clipX);
    *coordinate = (plane & 1) ? v.clipW : -v.clipW;
}

// One Sutherland–Hodgman pass; `distance(v)` is positive inside, `inner(v)` whether v is kept,
// `settle(v)` puts a made vertex on the boundary. False when the polygon outgrows its room.
template <typename Distance, typename Inner, typename Settle, typename Beyond>
bool splitPolygon(const Polygon& in, Polygon& out, Distance distance, Inner inner, Settle settle, Beyond beyond)
{
    out.n = 0;
    for (int k = 0; k < in.n; ++k) {
        const STransformedVertex& s = in.p[(k + in.n - 1) % in.n];
        const STransformedVertex& e = in.p[k];
        const bool sIn = inner(s), eIn = inner(e);
        if (out.n > Polygon::Capacity - 2)
            return false;
        if (sIn != eIn) {
            const STransformedVertex& outer = sIn ? e : s;
            const STransformedVertex& kept = sIn ? s : e;
            STransformedVertex made = between(outer, kept, -distance(outer), distance(kept));
            settle(made);
            out.p[out.n++] = made;
            beyond(made, true);
        }
        if (eIn)
            out.p[out.n++] = e;
        else
            beyond(e, false);
    }
    return true;
}

std::int64_t toFixed(float value, float scale)
{
    return std::int64_t(value * scale);
}

struct EdgeStep
{
    std::int64_t x, dx, u, du, v, dv, z, dz;

    void advance(std::int64_t rows)
    {
        x += rows * dx;
        u += rows * du;
        v += rows * dv;
        z += rows * dz;
    }
};

std::int64_t slope(std::int64_t delta, std::int64_t dy)
{
    return dy < 0x1000 ? 0 : delta * 65536 / dy;
}

EdgeStep makeEdge(const FixedVertex& from, const FixedVertex& to)
{
    const std::int64_t dy = to.y - from.y;
    EdgeStep e{};
    e.dx = slope(to.x - from.x, dy);
    e.du = slope(to.u - from.u, dy);
    e.dv = slope(to.v - from.v, dy);
    e.dz = slope(to.z - from.z, dy);
    const std::int64_t prestep = 0x10000 - ((from.y + 0x8000) & 0xFFFF);
    e.x = from.x + ((e.dx * prestep) >> 16);
    e.u = from.u + ((e.du * prestep) >> 16);
    e.v = from.v + ((e.dv * prestep) >> 16);
    e.z = from.z + ((e.dz * prestep) >> 16);
    return e;
}

std::int64_t product(std::int64_t a, std::int64_t b)
{
    return (a * b) >> 22;
}

// ∂z/∂x and ∂z/∂y in depth units per pixel.
void depthGradients(const FixedVertex& T, const FixedVertex& M, const FixedVertex& B, std::int64_t& dzdx,
                    std::int64_t& dzdy)
{
    const std::int64_t dxTM = M.x - T.x, dyTM = M.y - T.y, dzTM = M.z - T.z;
    const std::int64_t dxTB = B.x - T.x, dyTB = B.y - T.y, dzTB = B.z - T.z;
    const std::int64_t area = product(dxTM, dyTB) - product(dxTB, dyTM);
    const std::int64_t numX = product(dzTB, dyTM) - product(dzTM, dyTB);
    const std::int64_t numY = product(dxTM, dzTB) - product(dxTB, dzTM);
    dzdx = (numX == 0 || area == 0) ? 0 : -(numX * 65536 / area);
    dzdy = (numY == 0 || area == 0) ? 0 : numY * 65536 / area;
}

// A label span whose samples all lie inside the texture: 32-bit steps, no bounds to test;
// texels without coverage leave their pixel (the rule gives it back unchanged).
void coverSpan(const CBRTexturedPSP& program, std::uint32_t* pixels, std::int64_t count, std::int32_t u,
               std::int32_t v, std::int32_t dudx, std::int32_t dvdx)
{
    const std::uint8_t* texels = program.texels;
    const std::uint32_t width = program.textureWidth;
    const std::uint32_t colour = program.colour;
    for (std::int64_t i = 0; i < count; ++i, u += dudx, v += dvdx) {
        const std::uint8_t* t = texels + std::size_t(std::uint32_t(v) >> 16) * width + (std::uint32_t(u) >> 16);
        const std::uint32_t t00 = t[0], t01 = t[1], t10 = t[width], t11 = t[width + 1];
        if ((t00 | t01 | t10 | t11) == 0)
            continue;
        const std::int32_t fx = ((u >> 8) & 0xFF) + 1;
        const std::int32_t fy = ((v >> 8) & 0xFF) + 1;
        const std::int32_t top = std::int32_t(t00) + ((std::int32_t(t01 - t00) * fx) >> 8);
        const std::int32_t bottom = std::int32_t(t10) + ((std::int32_t(t11 - t10) * fx) >> 8);
        const auto a = std::uint32_t(top + (((bottom - top) * fy) >> 8));
        pixels[i] = coverOver(pixels[i], colour, a);
    }
}

void span(const Walk& walk, std::int64_t row, const EdgeStep& left, const EdgeStep& right, std::int64_t dzdx)
{
    const CBRTexturedPSP& program = *walk.program;
    std::int64_t c0 = (left.x + 0x8000) >> 16;
    std::int64_t c1 = std::min<std::int64_t>((right.x + 0x8000) >> 16, program.planeWidth);
    if (c1 <= c0 || c1 <= 0)
        return;
    const std::int64_t width = right.x - left.x;
    const std::int64_t dudx = width > 0xFFF ? (right.u - left.u) * 65536 / width : 0;
    const std::int64_t dvdx = width > 0xFFF ? (right.v - left.v) * 65536 / width : 0;
    const std::int64_t p = 0x10000 - ((left.x + 0x8000) & 0xFFFF);
    std::int64_t u = left.u + ((dudx * p) >> 16);
    std::int64_t v = left.v + ((dvdx * p) >> 16);
    std::int64_t z = left.z + ((dzdx * p) >> 16);
    if (c0 < 0) {
        u += -c0 * dudx;
        v += -c0 * dvdx;
        z += -c0 * dzdx;
        c0 = 0;
    }
    // The cuts keep samples inside; the clamp only absorbs rounding at the texture's edges.
    const std::int64_t maxU = (std::int64_t(program.textureWidth - 1) << 16) - 1;
    const std::int64_t maxV = (std::int64_t(program.textureHeight - 1) << 16) - 1;
    auto* pixels = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(program.pixels) +
                                                    std::size_t(row) * std::size_t(program.rowStride));
    const std::uint32_t colour = program.colour;
    if (walk.depth) {
        auto* depths = reinterpret_cast<std::int32_t*>(reinterpret_cast<std::uint8_t*>(program.depthBuffer) +
                                                       std::size_t(row) * std::size_t(program.rowStride));
        for (std::int64_t c = c0; c < c1; ++c, u += dudx, v += dvdx, z += dzdx) {
            const std::int32_t depth = std::int32_t(z);
            if (depth >= depths[c])
                continue;
            const std::uint32_t a = sample(program.texels, program.textureWidth,
                                           std::int32_t(std::min(std::max<std::int64_t>(u, 0), maxU)),
                                           std::int32_t(std::min(std::max<std::int64_t>(v, 0), maxV)));
            pixels[c] = modulate(colour, a);
            depths[c] = depth;
        }
    } else {
        const std::int64_t last = c1 - 1 - c0;
        const std::int64_t uEnd = u + last * dudx, vEnd = v + last * dvdx;
        if (std::min(u, uEnd) >= 0 && std::max(u, uEnd) <= maxU && std::min(v, vEnd) >= 0 &&
            std::max(v, vEnd) <= maxV) {
            coverSpan(program, pixels + c0, c1 - c0, std::int32_t(u), std::int32_t(v), std::int32_t(dudx),
                      std::int32_t(dvdx));
            return;
        }
        for (std::int64_t c = c0; c < c1; ++c, u += dudx, v += dvdx) {
            const std::uint32_t a = sample(program.texels, program.textureWidth,
                                           std::int32_t(std::min(std::max<std::int64_t>(u, 0), maxU)),
                                           std::int32_t(std::min(std::max<std::int64_t>(v, 0), maxV)));
            pixels[c] = coverOver(pixels[c], colour, a);
        }
    }
}

void rows(const Walk& walk, std::int64_t row, std::int64_t end, EdgeStep& left, EdgeStep& right, std::int64_t dzdx)
{
    if (row < 0) {
        const std::int64_t skip = std::min(-row, end - row);
        left.advance(skip);
        right.advance(skip);
        row += skip;
    }
    end = std::min<std::int64_t>(end, walk.program->planeHeight);
    for (; row < end; ++row) {
        span(walk, row, left, right, dzdx);
        left.advance(1);
        right.advance(1);
    }
}

bool fixedVertex(const STransformedVertex& s, FixedVertex& f)
{
    constexpr float limit = 1.0e9f;
    if (!(std::fabs(s.screenX) < limit && std::fabs(s.screenY) < limit && std::fabs(s.depth) < 16.0f &&
          std::fabs(s.u) < 32768.0f && std::fabs(s.v) < 32768.0f))
        return false;
    f = FixedVertex{toFixed(s.screenX, 65536.0f), toFixed(s.screenY, 65536.0f), toFixed(s.depth, 67108864.0f),
                    toFixed(s.u, 65536.0f) - 0x8000, toFixed(s.v, 65536.0f) - 0x8000};
    return true;
}

void walkTriangle(const Walk& walk, const STransformedVertex& a, const STransformedVertex& b,
                  const STransformedVertex& c)
{
    const STransformedVertex* t = &a;
    const STransformedVertex* m = &b;
    const STransformedVertex* bottom = &c;
    if (m->screenY < t->screenY)
        std::swap(t, m);
    if (bottom->screenY < m->screenY) {
        std::swap(m, bottom);
        if (m->screenY < t->screenY)
            std::swap(t, m);
    }
    FixedVertex T, M, B;
    if (!fixedVertex(*t, T) || !fixedVertex(*m, M) || !fixedVertex(*bottom, B))
        return;
    const std::int64_t rowFirst = (T.y + 0x8000) >> 16, rowMiddle = (M.y + 0x8000) >> 16,
                       rowEnd = (B.y + 0x8000) >> 16;
    if (rowFirst == rowEnd)
        return;
    std::int64_t dzdx = 0;
    if (walk.depth) {
        std::int64_t dzdy = 0;
        depthGradients(T, M, B, dzdx, dzdy);
        const std::int64_t offset = std::max(std::llabs(dzdx), std::llabs(dzdy)) + 0x40;
        T.z += offset;
        M.z += offset;
        B.z += offset;
    }
    // The middle vertex lies left of the long edge when the turn T → B → M is clockwise on screen.
    const bool middleLeft = double(M.x - T.x) * double(B.y - T.y) < double(B.x - T.x) * double(M.y - T.y);
    EdgeStep longEdge = makeEdge(T, B);
    if (rowMiddle > rowFirst) {
        EdgeStep upper = makeEdge(T, M);
        EdgeStep longPart = longEdge;
        if (middleLeft)
            rows(walk, rowFirst, rowMiddle, upper, longPart, dzdx);
        else
            rows(walk, rowFirst, rowMiddle, longPart, upper, dzdx);
        longEdge.advance(rowMiddle - rowFirst);
    }
    if (rowEnd > rowMiddle) {
        EdgeStep lower = makeEdge(M, B);
        if (middleLeft)
            rows(walk, rowMiddle, rowEnd, lower, longEdge, dzdx);
        else
            rows(walk, rowMiddle, rowEnd, longEdge, lower, dzdx);
    }
}

// Splits `in` at `bound` of u (coordinate 0) or v (1): `kept` holds the part on the texture's
// side, `beyond` the rest with that coordinate set to the bound.
bool cut(const CBRTexturedVertexStage& stage, const Polygon& in, int coordinate, float bound, bool lower,
         Polygon& kept, Polygon& beyond)
{
    auto value = [coordinate](const STransformedVertex& v) { return coordinate == 0 ? v.u : v.v; };
    auto distance = [&](const STransformedVertex& v) { return lower ? value(v) - bound : bound - value(v); };
    auto inner = [&](const STransformedVertex& v) { return distance(v) >= 0.0f; };
    bool projected = true;
    auto settle = [&](STransformedVertex& v) {
        (coordinate == 0 ? v.u : v.v) = bound;
        projected = project(stage, v) && projected;
    };
    beyond.n = 0;
    bool roomy = true;
    auto addBeyond = [&](const STransformedVertex& v, bool) {
        if (beyond.n >= Polygon::Capacity) {
            roomy = false;
            return;
        }
        STransformedVertex clamped = v;
        (coordinate == 0 ? clamped.u : clamped.v) = bound;
        beyond.p[beyond.n++] = clamped;
    };
    return splitPolygon(in, kept, distance, inner, settle, addBeyond) && roomy && projected;
}

} // namespace

bool clip(const CBRTexturedVertexStage& stage, Polygon& polygon, unsigned planes)
{
    Polygon other;
    for (int plane = 0; plane < 6; ++plane) {
        if (!(planes & (1u << plane)))
            continue;
        auto distance = [plane](const STransformedVertex& v) { return planeDistance(v, plane); };
        auto inner = [plane](const STransformedVertex& v) { return v.inside || planeDistance(v, plane) >= 0.0f; };
        auto settle = [plane](STransformedVertex& v) { putOnPlane(v, plane); };
        if (!splitPolygon(polygon, other, distance, inner, settle, [](const STransformedVertex&, bool) {}))
            return false;
        polygon = other;
        if (polygon.n < 3)
            return false;
    }
    for (int k = 0; k < polygon.n; ++k)
        if (!polygon.p[k].inside && !project(stage, polygon.p[k]))
            return false;
    return true;
}

bool culled(std::int32_t mode, const Polygon& polygon)
{
    if (mode != 1 && mode != 2)
        return true;
    const STransformedVertex& p0 = polygon.p[0];
    for (int k = 2; k < polygon.n; ++k) {
        const STransformedVertex& a = polygon.p[k - 1];
        const STransformedVertex& b = polygon.p[k];
        const float c = (p0.screenX - a.screenX) * (p0.screenY - b.screenY) -
                        (p0.screenY - a.screenY) * (p0.screenX - b.screenX);
        if ((mode == 1 && c > 0) || (mode == 2 && c < 0))
            return true;
    }
    return false;
}

void rasterizePiece(const Walk& walk, const Polygon& piece)
{
    for (int k = 2; k < piece.n; ++k)
        walkTriangle(walk, piece.p[0], piece.p[k - 1], piece.p[k]);
}

void cutAndWalk(const Walk& walk, const CBRTexturedVertexStage& stage, const Polygon& polygon)
{
    const float width = float(walk.program->textureWidth), height = float(walk.program->textureHeight);
    if (width < 2 || height < 2)
        return;
    const float highU = width - 0.5f - edgeMargin, highV = height - 0.5f - edgeMargin;
    Polygon rest, column[3];
    if (!cut(stage, polygon, 0, 0.5f, true, rest, column[0]) || !cut(stage, rest, 0, highU, false, column[1], column[2]))
        return;
    for (const Polygon& strip : column) {
        if (strip.n < 3)
            continue;
        Polygon upperRest, piece[3];
        if (!cut(stage, strip, 1, 0.5f, true, upperRest, piece[0]) ||
            !cut(stage, upperRest, 1, highV, false, piece[1], piece[2]))
            continue;
        for (const Polygon& p : piece)
            if (p.n >= 3)
                rasterizePiece(walk, p);
    }
}

} // namespace textured

} // namespace tmrender
} // namespace tme
