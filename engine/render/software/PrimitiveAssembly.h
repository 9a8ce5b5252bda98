#pragma once

#include "engine/render/CGraphicsPrimitive.h"
#include "engine/render/software/SBRVertex.h"

#include <cstdint>

namespace tme {
namespace tmrender {
namespace raster {

// Walks a range in its primitive type and calls the triangle, line and point steps of `Steps`
// (static rasterizeTriangle, rasterizeLine, rasterizePoint) in the fixed order: strips keep
// the winding of their first triangle, quads split into (a, b, c) and (c, d, a), incomplete
// trailing groups are ignored, types outside 1-8 are points and unknown index kinds draw
// nothing.
template <typename Steps, typename Context>
class PrimitiveAssembly
{
public:
    static void assemble(const CGraphicsPrimitive& primitive, Context& context)
    {
        const std::uint64_t n = primitive.count;
        switch (primitive.indexKind) {
        case NoIndices: {
            const auto first = static_cast<std::uint32_t>(primitive.data);
            walk(primitive.mode, n, context, [first](std::uint64_t i) { return std::uint32_t(first + i); });
            break;
        }
        case Indices32: {
            const std::uint32_t* list = primitive.indices32();
            walk(primitive.mode, n, context, [list](std::uint64_t i) { return list[i]; });
            break;
        }
        case Indices16: {
            const std::uint16_t* list = primitive.indices16();
            walk(primitive.mode, n, context, [list](std::uint64_t i) { return std::uint32_t(list[i]); });
            break;
        }
        default:
            break;
        }
    }

private:
    template <typename Vertex>
    static void walk(std::int32_t type, std::uint64_t n, Context& context, Vertex v)
    {
        switch (type) {
        case Lines:
            for (std::uint64_t i = 0; i + 1 < n; i += 2)
                Steps::rasterizeLine(context, v(i), v(i + 1));
            break;
        case LineLoop:
            if (n < 2)
                break;
            for (std::uint64_t i = 0; i + 1 < n; ++i)
                Steps::rasterizeLine(context, v(i), v(i + 1));
            Steps::rasterizeLine(context, v(n - 1), v(0));
            break;
        case LineStrip:
            for (std::uint64_t i = 0; i + 1 < n; ++i)
                Steps::rasterizeLine(context, v(i), v(i + 1));
            break;
        case Triangles:
            for (std::uint64_t i = 0; i + 2 < n; i += 3)
                Steps::rasterizeTriangle(context, v(i), v(i + 1), v(i + 2));
            break;
        case TriangleStrip:
            for (std::uint64_t k = 0; k + 2 < n; ++k) {
                if (k & 1)
                    Steps::rasterizeTriangle(context, v(k + 1), v(k), v(k + 2));
                else
                    Steps::rasterizeTriangle(context, v(k), v(k + 1), v(k + 2));
            }
            break;
        case TriangleFan:
            for (std::uint64_t k = 0; k + 2 < n; ++k)
                Steps::rasterizeTriangle(context, v(0), v(k + 1), v(k + 2));
            break;
        case Quads:
            for (std::uint64_t i = 0; i + 3 < n; i += 4) {
                Steps::rasterizeTriangle(context, v(i), v(i + 1), v(i + 2));
                Steps::rasterizeTriangle(context, v(i + 2), v(i + 3), v(i));
            }
            break;
        case QuadStrip:
            for (std::uint64_t k = 0; k + 3 < n; k += 2) {
                Steps::rasterizeTriangle(context, v(k), v(k + 1), v(k + 3));
                Steps::rasterizeTriangle(context, v(k + 3), v(k + 2), v(k));
            }
            break;
        default:
            for (std::uint64_t i = 0; i < n; ++i)
                Steps::rasterizePoint(context, v(i));
            break;
        }
    }
};

} // namespace raster
} // namespace tmrender
} // namespace tme
