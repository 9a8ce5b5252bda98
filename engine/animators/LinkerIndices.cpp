#include "engine/animators/LinkerIndices.h"

#include "engine/render/CPrimitiveRenderNode.h"

#include <initializer_list>

namespace tme {

using namespace tmrender;

void appendListIndices(const CGraphicsPrimitive& p, std::uint32_t limit, std::uint32_t base,
                       std::vector<std::uint32_t>& out)
{
    std::vector<std::uint32_t> v;
    v.reserve(p.count);
    p.forEachVertex([&v](std::uint32_t i) { v.push_back(i); });
    const std::size_t n = v.size();
    const auto put = [&](std::initializer_list<std::uint32_t> piece) {
        for (std::uint32_t i : piece)
            if (i >= limit)
                return;
        for (std::uint32_t i : piece)
            out.push_back(base + i);
    };
    switch (p.mode) {
    case Points:
        for (std::size_t k = 0; k < n; ++k)
            put({v[k]});
        break;
    case Lines:
        for (std::size_t k = 0; k + 1 < n; k += 2)
            put({v[k], v[k + 1]});
        break;
    case LineLoop:
    case LineStrip:
        for (std::size_t k = 0; k + 1 < n; ++k)
            put({v[k], v[k + 1]});
        if (p.mode == LineLoop && n >= 1)
            put({v[n - 1], v[0]});
        break;
    case Triangles:
        for (std::size_t k = 0; k + 2 < n; k += 3)
            put({v[k], v[k + 1], v[k + 2]});
        break;
    case TriangleStrip:
        for (std::size_t k = 0; k + 2 < n; ++k) {
            if (k % 2 == 0)
                put({v[k], v[k + 1], v[k + 2]});
            else
                put({v[k + 1], v[k], v[k + 2]});
        }
        break;
    case TriangleFan:
        for (std::size_t k = 1; k + 1 < n; ++k)
            put({v[0], v[k], v[k + 1]});
        break;
    case Quads:
        for (std::size_t k = 0; k + 3 < n; k += 4) {
            put({v[k], v[k + 1], v[k + 2]});
            put({v[k + 2], v[k + 3], v[k]});
        }
        break;
    case QuadStrip:
        for (std::size_t k = 0; k + 3 < n; k += 2) {
            put({v[k], v[k + 1], v[k + 3]});
            put({v[k + 3], v[k + 2], v[k]});
        }
        break;
    default:
        break;
    }
}

CPrimitiveRenderNode* newListPrimitive(std::int32_t mode, const std::vector<std::uint32_t>& indices, bool wide,
                                       std::int32_t colorIndex)
{
    CPrimitiveRenderNode* node;
    if (wide) {
        node = new CPrimitiveRenderNode(mode, indices.data(), std::uint32_t(indices.size()), true);
    } else {
        auto* shorts = new std::uint16_t[indices.size()];
        for (std::size_t i = 0; i < indices.size(); ++i)
            shorts[i] = std::uint16_t(indices[i]);
        node = new CPrimitiveRenderNode(mode, shorts, std::uint32_t(indices.size()), false);
    }
    node->colorIndex = colorIndex;
    ++node->refCount;
    return node;
}

} // namespace tme
