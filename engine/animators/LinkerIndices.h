#pragma once

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
class CGraphicsPrimitive;
class CPrimitiveRenderNode;
}

// Appends the primitive's vertex numbers in list form (points one by one, segments in pairs,
// triangles in triples: strips alternate their winding, fans turn about their first vertex,
// quads split into two triangles), each plus `base`. A piece naming a vertex at or beyond
// `limit` is left out; strips, fans and loops shorter than their mode's minimum give nothing.
void appendListIndices(const tmrender::CGraphicsPrimitive& primitive, std::uint32_t limit, std::uint32_t base,
                       std::vector<std::uint32_t>& out);

// A new render node drawing the list in `mode` with its colour index, over 32-bit indices when
// `wide`, else 16-bit ones; the caller holds its one reference.
tmrender::CPrimitiveRenderNode* newListPrimitive(std::int32_t mode, const std::vector<std::uint32_t>& indices,
                                                 bool wide, std::int32_t colorIndex);

} // namespace tme
