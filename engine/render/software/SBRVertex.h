#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

class CBRVertexShader;
class CBRPSP;

// One transformed vertex. `screenX`, `screenY` and `depth` are valid only when `inside` is set.
// Two-component records carry depth 0; affine records carry clipW 1.
struct SBRVertex
{
    float clipX;
    float clipY;
    float clipZ;
    float clipW;
    std::uint8_t inside;
    float screenX;
    float screenY;
    float depth;
};

// What travels with every rasterizer step: the transformed vertices and the target. Owns
// neither.
struct SBRDrawContext
{
    const CBRVertexShader* vertexStage;
    const CBRPSP* spanProgram;
};

} // namespace tmrender
} // namespace tme
