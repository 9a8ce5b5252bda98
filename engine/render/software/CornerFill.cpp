#include "engine/render/software/CornerFill.h"

#include "engine/render/software/CBRPSP.h"
#include "engine/render/software/CBRVertexShader.h"
#include "engine/render/software/PixelOps.h"

#include <cstdlib>

namespace tme {
namespace tmrender {

template <bool DepthTest>
void SBRCornerFill::addVertex(std::uint32_t v)
{
    if (fed < 3) {
        if (fed == 0)
            first = v;
        else if (fed == 1)
            second = v;
    } else {
        const SBRVertex* records = context.vertexStage->vertices;
        const SBRVertex& a = records[beforeLast];
        const SBRVertex& b = records[last];
        const SBRVertex& c = records[v];
        const bool allInside = a.inside && b.inside && c.inside;
        const bool in = allInside && std::abs(a.screenY - b.screenY) < std::abs(a.screenX - b.screenX);
        const bool out = allInside && std::abs(c.screenY - b.screenY) < std::abs(c.screenX - b.screenX);
        if (allInside && in != out) {
            const float xDifference = in ? a.screenX - b.screenX : c.screenX - b.screenX;
            const float yDifference = in ? c.screenY - b.screenY : a.screenY - b.screenY;
            const std::int64_t x = raster::toFixed(b.screenX), y = raster::toFixed(b.screenY);
            const std::int64_t px = xDifference > 0 ? (x - 0x8000) >> 16 : (x + 0x8000) >> 16;
            const std::int64_t py = yDifference > 0 ? (y - 0x8000) >> 16 : (y + 0x8000) >> 16;
            const std::int64_t coverage =
                0xFFFF - std::llabs(px * 65536 + 0x8000 - x) - std::llabs(py * 65536 + 0x8000 - y);
            const CBRPSP& program = *context.spanProgram;
            const bool inPlane = px >= 0 && px < program.planeWidth && py >= 0 && py < program.planeHeight;
            if (coverage > 0 && inPlane) {
                const std::size_t offset = std::size_t(py) * std::size_t(program.rowStride) + std::size_t(px) * 4;
                const bool nearer = !DepthTest || raster::toDepth(b.depth) <
                                                      *reinterpret_cast<const std::int32_t*>(
                                                          reinterpret_cast<const std::uint8_t*>(program.depthBuffer) + offset);
                if (nearer) {
                    auto* pixel = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(program.pixels) + offset);
                    *pixel = blendOver(*pixel, coverageScale(program.colour, std::uint32_t(coverage >> 8)));
                }
            }
        }
    }
    beforeLast = last;
    last = v;
    ++fed;
}

template <bool DepthTest>
void SBRCornerFill::run(const CGraphicsPrimitive& primitive, const SBRDrawContext& context)
{
    SBRCornerFill fill;
    fill.context = context;
    primitive.forEachVertex([&fill](std::uint32_t v) { fill.addVertex<DepthTest>(v); });
    if (primitive.mode == LineLoop && fill.fed > 1) {
        const std::uint32_t first = fill.first, second = fill.second;
        fill.addVertex<DepthTest>(first);
        fill.addVertex<DepthTest>(second);
    }
}

template void SBRCornerFill::run<true>(const CGraphicsPrimitive&, const SBRDrawContext&);
template void SBRCornerFill::run<false>(const CGraphicsPrimitive&, const SBRDrawContext&);

} // namespace tmrender
} // namespace tme
