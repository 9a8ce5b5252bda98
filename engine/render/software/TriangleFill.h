#pragma once

#include "engine/render/software/PixelOps.h"
#include "engine/render/software/SBRVertex.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tme {
namespace tmrender {
namespace raster {

// The fill of one screen-space triangle in 16.16 fixed point. A pixel is drawn when its centre
// lies strictly below the top vertex and at or above the bottom one, strictly right of the
// left edge and at or left of the right edge, so triangles sharing an edge never both draw a
// pixel of it. With DepthTest the triangle's depth, pushed back by its bias, must be strictly
// less than the stored depth (never written) and the colour is blended; without, the colour is
// blended or, with Store, stored. HasZ: the records carry a depth (else depth 0). Rows and
// spans are clamped to the planes; arithmetic is exact in 64 bits.
template <bool DepthTest, bool Store, bool HasZ>
class TriangleFill
{
public:
    static void fill(const Target& target, std::uint32_t colour, const SBRVertex& a, const SBRVertex& b,
                     const SBRVertex& c)
    {
        if (std::isnan(a.screenX) || std::isnan(a.screenY) || std::isnan(b.screenX) || std::isnan(b.screenY) ||
            std::isnan(c.screenX) || std::isnan(c.screenY))
            return;
        // Stable sort by screen y.
        const SBRVertex* t = &a;
        const SBRVertex* m = &b;
        const SBRVertex* bottom = &c;
        if (m->screenY < t->screenY)
            std::swap(t, m);
        if (bottom->screenY < m->screenY) {
            std::swap(m, bottom);
            if (m->screenY < t->screenY)
                std::swap(t, m);
        }
        const Point T = point(*t), M = point(*m), B = point(*bottom);
        const std::int64_t rowT = cell(T.y), rowM = cell(M.y), rowB = cell(B.y);
        if (rowT == rowB)
            return;

        std::int64_t dzdx = 0, bias = 0;
        if (DepthTest)
            depthPlane(T, M, B, dzdx, bias);

        const std::int64_t p = 0x10000 - ((T.y + 0x8000) & 0xFFFF);
        Edge longEdge = edge(T, B, p, bias);
        std::int64_t rows = rowM - rowT;
        if (rows > 0) {
            const Edge shortEdge = edge(T, M, p, bias);
            if (shortEdge.x + shortEdge.dx < longEdge.x + longEdge.dx)
                fillRows(target, colour, rowT, rows, shortEdge, longEdge, dzdx);
            else
                fillRows(target, colour, rowT, rows, longEdge, shortEdge, dzdx);
            longEdge.x += rows * longEdge.dx;
            longEdge.z += rows * longEdge.dz;
        }
        rows = rowB - rowM;
        if (rows <= 0)
            return;
        const Edge lower = edge(M, B, 0x10000 - ((M.y + 0x8000) & 0xFFFF), bias);
        if (longEdge.x <= lower.x)
            fillRows(target, colour, rowM, rows, longEdge, lower, dzdx);
        else
            fillRows(target, colour, rowM, rows, lower, longEdge, dzdx);
    }

private:
    struct Point
    {
        std::int64_t x, y, z;
    };
    struct Edge
    {
        std::int64_t x, dx, z, dz;
    };

    static Point point(const SBRVertex& v)
    {
        return {toFixed(v.screenX), toFixed(v.screenY), DepthTest && HasZ ? toDepth(v.depth) : 0};
    }

    // An edge from `from` toward `to` (to.y > from.y), stepped `prestep` down to a row centre.
    static Edge edge(const Point& from, const Point& to, std::int64_t prestep, std::int64_t bias)
    {
        const std::int64_t dy = to.y - from.y;
        Edge e{};
        e.dx = (to.x - from.x) * 65536 / dy;
        e.x = from.x + ((e.dx * prestep) >> 16);
        if (DepthTest) {
            e.dz = saturateSlope((to.z - from.z) * 65536 / dy);
            e.z = from.z + bias + ((e.dz * prestep) >> 16);
        }
        return e;
    }

    static std::int64_t product(std::int64_t u, std::int64_t v) { return (u * v) >> 22; }

    static void depthPlane(const Point& T, const Point& M, const Point& B, std::int64_t& dzdx, std::int64_t& bias)
    {
        const std::int64_t dxTM = M.x - T.x, dyTM = M.y - T.y, dzTM = M.z - T.z;
        const std::int64_t dxTB = B.x - T.x, dyTB = B.y - T.y, dzTB = B.z - T.z;
        const std::int64_t den = product(dxTM, dyTB) - product(dxTB, dyTM);
        const std::int64_t numX = product(dzTB, dyTM) - product(dzTM, dyTB);
        dzdx = (numX == 0 || den == 0) ? 0 : saturateSlope(-(numX * 65536 / den));
        const std::int64_t numY = product(dxTM, dzTB) - product(dxTB, dzTM);
        const std::int64_t dzdy = (numY == 0 || den == 0) ? 0 : saturateSlope(numY * 65536 / den);
        bias = std::max(std::llabs(dzdx), std::llabs(dzdy)) + 64;
    }

    static void fillRows(const Target& target, std::uint32_t colour, std::int64_t row, std::int64_t rows, Edge left,
                         Edge right, std::int64_t dzdx)
    {
        if (row < 0) {
            const std::int64_t skip = std::min(-row, rows);
            left.x += skip * left.dx;
            left.z += skip * left.dz;
            right.x += skip * right.dx;
            row += skip;
            rows -= skip;
        }
        rows = std::min(rows, target.height - row);
        for (; rows > 0; --rows, ++row) {
            const std::int64_t c0 = cell(left.x);
            const std::int64_t c1 = std::min(cell(right.x), target.width);
            if (c1 > c0)
                span(target, colour, row, c0, c1, left, dzdx);
            left.x += left.dx;
            left.z += left.dz;
            right.x += right.dx;
        }
    }

    static void span(const Target& target, std::uint32_t colour, std::int64_t row, std::int64_t c0, std::int64_t c1,
                     const Edge& left, std::int64_t dzdx)
    {
        std::uint32_t* pixels = target.pixelRow(row);
        if (DepthTest) {
            std::int64_t z = left.z + (((0x10000 - ((left.x + 0x8000) & 0xFFFF)) * dzdx) >> 16);
            if (c0 < 0) {
                z += -c0 * dzdx;
                c0 = 0;
            }
            const std::int32_t* depth = target.depthRow(row);
            for (std::int64_t c = c0; c < c1; ++c, z += dzdx)
                if (z < depth[c])
                    pixels[c] = blendOver(pixels[c], colour);
        } else {
            c0 = std::max<std::int64_t>(c0, 0);
            if (c0 >= c1)
                return;
            if (Store) {
                std::fill(pixels + c0, pixels + c1, colour);
            } else {
                blendSpan(pixels + c0, c1 - c0, colour);
            }
        }
    }
};

} // namespace raster
} // namespace tmrender
} // namespace tme
