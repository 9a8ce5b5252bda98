#pragma once

#include "engine/render/software/CBRVertexShader.h"

namespace tme {
namespace tmrender {

class SVertexStream;

// Loads the vertex stage with the stream's positions: clip coordinates by the stage's matrix, the
// inside flag (a w that is not a positive finite number is outside) and, for inside vertices, the
// screen position and depth (0 for two-component positions). The stage grows to the stream's
// vertex count; `affine` skips the division by w.
void transformStream(CBRVertexShader& stage, const SVertexStream& stream, bool affine);

} // namespace tmrender
} // namespace tme
