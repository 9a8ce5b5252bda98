#pragma once

namespace tme {
namespace tmrender {

// The engine's program numbers; None selects no program.
struct ShaderProgramKind
{
    enum Value : int {
        None = -1,
        SolidColor = 0,
        Texture = 1,
        TextureWithEffect = 2,
        PointSprite = 3,
        AlphaTexture = 4,
        AlphaTextureWithEffect = 5,
        TiledTexture = 6,
        PolygonalLine = 7,
        Count = 8,
    };
};

// One program of the catalogue: its GLSL ES 1.00 texts and its attribute and uniform names in
// slot order.
struct SShaderProgramSource
{
    const char* vertex;
    const char* fragment;
    const char* const* attributes;
    unsigned attributeCount;
    const char* const* uniforms;
    unsigned uniformCount;
};

// The program of number `kind` (0 to 7).
const SShaderProgramSource& shaderProgramSource(int kind);

} // namespace tmrender
} // namespace tme
