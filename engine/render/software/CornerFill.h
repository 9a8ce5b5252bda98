#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/SBRVertex.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The corner pass of a line loop or strip: fed the primitive's vertex numbers in order, it
// blends one anti-aliased pixel at every joint where the line turns from mostly horizontal to
// mostly vertical or back (the joint at the second vertex is not tested). With the depth test
// the pixel must be nearer than the depth plane, which is not written.
struct SBRCornerFill
{
    SBRDrawContext context;
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    std::uint32_t last = 0;
    std::uint32_t beforeLast = 0;
    std::uint32_t fed = 0;

    template <bool DepthTest>
    void addVertex(std::uint32_t v);

    // Feeds every vertex number of `primitive`, closing a LineLoop.
    template <bool DepthTest>
    static void run(const CGraphicsPrimitive& primitive, const SBRDrawContext& context);
};

extern template void SBRCornerFill::run<true>(const CGraphicsPrimitive&, const SBRDrawContext&);
extern template void SBRCornerFill::run<false>(const CGraphicsPrimitive&, const SBRDrawContext&);

} // namespace tmrender
} // namespace tme
