#pragma once

#include "engine/render/software/PixelOps.h"
#include "engine/render/software/SBRVertex.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace tme {
namespace tmrender {
namespace raster {

// A one-pixel anti-aliased line between two screen positions. Along its major axis it covers
// the centres strictly beyond its smaller end up to its larger end; across, the colour is
// split between the two pixels that straddle the line, in proportion to their closeness, and
// each part is blended. With DepthTest a pair is drawn when either pixel's stored depth is
// strictly greater than the line's (never written). A line whose pixels all lie in the planes
// runs unchecked; otherwise each pixel outside the planes is left out.
template <bool DepthTest, bool HasZ>
class LineStep
{
public:
    static void draw(const Target& target, const std::uint32_t& colour, const SBRVertex& a, const SBRVertex& b)
    {
        if (std::isnan(a.screenX) || std::isnan(a.screenY) || std::isnan(b.screenX) || std::isnan(b.screenY))
            return;
        const SBRVertex& s = b.screenY < a.screenY ? b : a;
        const SBRVertex& e = b.screenY < a.screenY ? a : b;
        Line line;
        line.xs = toFixed(s.screenX);
        line.ys = toFixed(s.screenY);
        line.zs = DepthTest && HasZ ? toDepth(s.depth) : 0;
        line.dx = toFixed(e.screenX) - line.xs;
        line.dy = toFixed(e.screenY) - line.ys;
        line.dz = (DepthTest && HasZ ? toDepth(e.depth) : 0) - line.zs;
        if (line.dy < std::llabs(line.dx))
            xMajor(target, colour, line);
        else
            yMajor(target, colour, line);
    }

private:
    struct Line
    {
        std::int64_t xs, ys, zs, dx, dy, dz;
    };

    // Draws the pair: `main` gets the weight w / 256 of the colour, `other` the rest. Checked:
    // pixels outside the planes are left out (and fail the depth test).
    template <bool Checked>
    static void pair(const Target& target, std::uint32_t colour, std::uint32_t w, std::int64_t mainRow,
                     std::int64_t mainColumn, std::int64_t otherRow, std::int64_t otherColumn, std::int64_t z)
    {
        const bool mainIn = !Checked || target.contains(mainRow, mainColumn);
        const bool otherIn = !Checked || target.contains(otherRow, otherColumn);
        if (DepthTest) {
            const bool passes = (mainIn && z < target.depthRow(mainRow)[mainColumn]) ||
                                (otherIn && z < target.depthRow(otherRow)[otherColumn]);
            if (!passes)
                return;
        }
        const std::uint32_t part = coverageScale(colour, w);
        if (mainIn) {
            std::uint32_t& pixel = target.pixelRow(mainRow)[mainColumn];
            pixel = blendOver(pixel, part);
        }
        if (otherIn) {
            std::uint32_t& pixel = target.pixelRow(otherRow)[otherColumn];
            pixel = blendOver(pixel, colour - part);
        }
    }

    static bool within(const Target& target, std::int64_t row0, std::int64_t row1, std::int64_t column0,
                       std::int64_t column1)
    {
        return row0 >= 0 && row1 < target.height && column0 >= 0 && column1 < target.width;
    }

    static void xMajor(const Target& target, const std::uint32_t& colour, const Line& line)
    {
        const std::int64_t adx = std::llabs(line.dx);
        const std::int64_t count = std::llabs(cell(line.xs + line.dx) - cell(line.xs));
        if (count == 0)
            return;
        const std::int64_t dz = DepthTest ? saturateSlope(line.dz * 65536 / adx) : 0;
        const std::int64_t ystep = line.dy * 65536 / adx;
        const bool right = line.dx >= 0;
        const std::int64_t c = right ? cell(line.xs) : cell(line.xs) - 1;
        const std::int64_t q = right ? 0x10000 - ((line.xs + 0x8000) & 0xFFFF) : (line.xs + 0x8000) & 0xFFFF;
        const std::int64_t y = line.ys + 0x8000 + ((ystep * q) >> 16);
        const std::int64_t z = line.zs + ((dz * q) >> 16);
        const std::int64_t r = y >> 16, f = y & 0xFFFF;
        const std::int64_t lastColumn = right ? c + count - 1 : c - count + 1;
        const std::int64_t lastRow = r + ((f + ystep * (count - 1)) >> 16);
        if (within(target, r - 1, lastRow, std::min(c, lastColumn), std::max(c, lastColumn)))
            xSteps<false>(target, colour, count, right ? 1 : -1, c, r, f, ystep, z, dz);
        else
            xSteps<true>(target, colour, count, right ? 1 : -1, c, r, f, ystep, z, dz);
    }

    template <bool Checked>
    static void xSteps(const Target& target, const std::uint32_t& colour, std::int64_t count, std::int64_t direction,
                       std::int64_t c, std::int64_t r, std::int64_t f, std::int64_t ystep, std::int64_t z,
                       std::int64_t dz)
    {
        for (; count > 0; --count) {
            pair<Checked>(target, colour, std::uint32_t(f >> 8), r, c, r - 1, c, z);
            f += ystep;
            if (f >= 0x10000) {
                ++r;
                f -= 0x10000;
            }
            c += direction;
            z += dz;
        }
    }

    static void yMajor(const Target& target, const std::uint32_t& colour, const Line& line)
    {
        const std::int64_t r = cell(line.ys);
        const std::int64_t count = cell(line.ys + line.dy) - r;
        if (count == 0)
            return;
        const std::int64_t dz = DepthTest ? saturateSlope(line.dz * 65536 / line.dy) : 0;
        const std::int64_t xstep = std::llabs(line.dx) * 65536 / line.dy;
        const std::int64_t o = 0x10000 - ((line.ys + 0x8000) & 0xFFFF);
        const std::int64_t z = line.zs + ((dz * o) >> 16);
        const std::int64_t reach = (0x10000 + xstep * count) >> 16;
        if (line.dx >= 0) {
            const std::int64_t x = line.xs + 0x8000 + ((xstep * o) >> 16);
            const std::int64_t c = x >> 16;
            if (within(target, r, r + count - 1, c - 1, c + reach))
                ySteps<false>(target, colour, count, 1, c, x & 0xFFFF, r, xstep, z, dz);
            else
                ySteps<true>(target, colour, count, 1, c, x & 0xFFFF, r, xstep, z, dz);
        } else {
            const std::int64_t x = line.xs - 0x8000 - ((xstep * o) >> 16);
            const std::int64_t c = x >> 16;
            if (within(target, r, r + count - 1, c - reach, c + 1))
                ySteps<false>(target, colour, count, -1, c, 0x10000 - (x & 0xFFFF), r, xstep, z, dz);
            else
                ySteps<true>(target, colour, count, -1, c, 0x10000 - (x & 0xFFFF), r, xstep, z, dz);
        }
    }

    // `direction` +1: pixel c and its left neighbour, the line moving right; -1: pixel c and its
    // right neighbour, the line moving left.
    template <bool Checked>
    static void ySteps(const Target& target, const std::uint32_t& colour, std::int64_t count, std::int64_t direction,
                       std::int64_t c, std::int64_t v, std::int64_t r, std::int64_t xstep, std::int64_t z,
                       std::int64_t dz)
    {
        for (; count > 0; --count) {
            pair<Checked>(target, colour, std::uint32_t(v >> 8), r, c, r, c - direction, z);
            v += xstep;
            if (v > 0xFFFF) {
                c += direction;
                v -= 0x10000;
            }
            ++r;
            z += dz;
        }
    }
};

} // namespace raster
} // namespace tmrender
} // namespace tme
