#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace tme {
namespace tmrender {
class CGraphicsPrimitive;
class SVertexStream;
}

using PointSegment = std::pair<tmmath::vector2r, tmmath::vector2r>;

// Reads the positions (the first two floats of each vertex, at the stream's stride) of a
// primitive's vertices in primitive order, with their vertex numbers when `vertexNumbers` is
// given. False, with both lists empty, when the primitive names its vertices in no known way or
// one of them passes the stream's vertex count.
bool readPrimitivePoints(const tmrender::SVertexStream& stream, const tmrender::CGraphicsPrimitive& primitive,
                         std::vector<tmmath::vector2r>& points,
                         std::vector<std::uint32_t>* vertexNumbers = nullptr);

// Whether every vertex the primitive names lies within `vertexCount` (an unknown index kind names
// none).
bool primitiveWithin(const tmrender::CGraphicsPrimitive& primitive, std::uint32_t vertexCount);

// The position of vertex `index` of a stream; the caller checks the index against the count.
tmmath::vector2r streamPoint(const tmrender::SVertexStream& stream, std::uint32_t index);

// The segments of a line primitive of `type` over `points`: a line strip (3) joins consecutive
// points, a line loop (2) also closes back to the first, lines (1) pair them off (an unpaired
// last point is ignored). Other types and strips or loops of fewer than two points give none.
void lineSegments(int type, const std::vector<tmmath::vector2r>& points, std::vector<PointSegment>& segments);

} // namespace tme
