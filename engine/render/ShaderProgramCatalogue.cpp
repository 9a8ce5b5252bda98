#include "engine/render/ShaderProgramCatalogue.h"

namespace tme {
namespace tmrender {

namespace {

#define QZ_INTEGER_ATTRIBUTES                                                                                  \
    "#ifdef USE_INTEGER_ATTRIBUTES\n"                                                                          \
    "const vec4 g_vertex_factor = vec4(vec3(1.0 / 65536.0), 1.0);\n"                                           \
    "#else\n"                                                                                                  \
    "const vec4 g_vertex_factor = vec4(1.0);\n"                                                                \
    "#endif\n"

#define QZ_INTEGER_ATTRIBUTES_WITH_TEXCOORDS                                                                   \
    "#ifdef USE_INTEGER_ATTRIBUTES\n"                                                                          \
    "const vec4 g_vertex_factor = vec4(vec3(1.0 / 65536.0), 1.0);\n"                                           \
    "const float g_texcoord_factor = 1.0 / 65536.0;\n"                                                         \
    "#else\n"                                                                                                  \
    "const vec4 g_vertex_factor = vec4(1.0);\n"                                                                \
    "const float g_texcoord_factor = 1.0;\n"                                                                   \
    "#endif\n"

#define QZ_PRECISION                                                                                           \
    "#ifdef GL_ES\n"                                                                                           \
    "precision mediump float;\n"                                                                               \
    "#endif\n"

#define QZ_TEXTURE_VERTEX                                                                                      \
    QZ_INTEGER_ATTRIBUTES_WITH_TEXCOORDS                                                                       \
    "uniform mat4 g_matrix;\n"                                                                                 \
    "attribute vec4 g_position;\n"                                                                             \
    "attribute vec4 g_texcoord;\n"                                                                             \
    "varying vec2 g_VSTexcoord;\n"                                                                             \
    "void main()\n"                                                                                            \
    "{\n"                                                                                                      \
    "    gl_Position = g_matrix * (g_position * g_vertex_factor);\n"                                           \
    "    g_VSTexcoord = g_texcoord.xy * g_texcoord_factor;\n"                                                  \
    "}\n"

#define QZ_TEXTURE_WITH_EFFECT_VERTEX                                                                          \
    QZ_INTEGER_ATTRIBUTES_WITH_TEXCOORDS                                                                       \
    "uniform mat4 g_matrix;\n"                                                                                 \
    "attribute vec4 g_position;\n"                                                                             \
    "attribute vec4 g_texcoord;\n"                                                                             \
    "attribute vec4 g_texcoord2;\n"                                                                            \
    "varying vec2 g_VSTexcoord;\n"                                                                             \
    "varying vec2 g_VSTexcoor2;\n"                                                                             \
    "void main()\n"                                                                                            \
    "{\n"                                                                                                      \
    "    gl_Position = g_matrix * (g_position * g_vertex_factor);\n"                                           \
    "    g_VSTexcoord = g_texcoord.xy * g_texcoord_factor;\n"                                                  \
    "    g_VSTexcoor2 = g_texcoord2.xy * g_texcoord_factor;\n"                                                 \
    "}\n"

const char* const solidColorVertex = QZ_INTEGER_ATTRIBUTES
    "uniform mat4 g_matrix;\n"
    "attribute vec4 g_position;\n"
    "void main()\n"
    "{\n"
    "    gl_Position = g_matrix * (g_position * g_vertex_factor);\n"
    "}\n";

const char* const solidColorFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = g_mcolor;\n"
    "}\n";

const char* const textureVertex = QZ_TEXTURE_VERTEX;

const char* const textureFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform sampler2D g_texture;\n"
    "varying vec2 g_VSTexcoord;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = texture2D(g_texture, g_VSTexcoord) * g_mcolor;\n"
    "}\n";

const char* const textureWithEffectVertex = QZ_TEXTURE_WITH_EFFECT_VERTEX;

const char* const textureWithEffectFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform vec4 g_ecolor;\n"
    "uniform float g_pass;\n"
    "uniform sampler2D g_texture;\n"
    "uniform sampler2D g_effect;\n"
    "varying vec2 g_VSTexcoord;\n"
    "varying vec2 g_VSTexcoor2;\n"
    "void main()\n"
    "{\n"
    "    vec4 vColor = texture2D(g_texture, g_VSTexcoord) * g_mcolor;\n"
    "    vec4 vColo2 = texture2D(g_effect, g_VSTexcoor2) * g_ecolor;\n"
    "    gl_FragColor = vColor * g_pass + vColo2 * (1.0 - g_pass);\n"
    "}\n";

const char* const pointSpriteVertex =
    "// Point sprites drawn as quads: every vertex carries the sprite's anchor and a corner\n"
    "// offset (-1 left or bottom, 1 right or top). The anchor moves by the hotspot (in\n"
    "// normalised device units) and snaps to the pixel grid; the quad is g_pointsize pixels\n"
    "// wide and high around it.\n"
    QZ_INTEGER_ATTRIBUTES
    "uniform mat4 g_matrix;\n"
    "uniform float g_pointsize;\n"
    "uniform vec2 g_hotspot;\n"
    "uniform vec2 g_viewport_size;\n"
    "attribute vec4 g_position;\n"
    "attribute vec2 g_offset;\n"
    "varying vec2 g_VSTexcoord;\n"
    "void main()\n"
    "{\n"
    "    vec2 offset = g_offset * g_vertex_factor.xy;\n"
    "    vec2 tex_offset = vec2(offset.x, -offset.y);\n"
    "    vec4 pos = g_matrix * (g_position * g_vertex_factor);\n"
    "    pos.xy += g_hotspot * pos.w;\n"
    "    pos.xy = pos.w * (floor((pos.xy / pos.w + 1.0) * g_viewport_size * 0.5 + 0.5) * 2.0 / g_viewport_size - 1.0);\n"
    "    pos.xy += (g_pointsize * pos.w * offset) / g_viewport_size;\n"
    "    gl_Position = pos;\n"
    "    g_VSTexcoord = 0.5*(tex_offset + vec2(1.0, 1.0));\n"
    "}\n";

const char* const pointSpriteFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform sampler2D g_texture;\n"
    "varying vec2 g_VSTexcoord;\n"
    "const float c_min_alpha = 0.001;\n"
    "void main()\n"
    "{\n"
    "    vec4 clr = texture2D(g_texture, g_VSTexcoord) * g_mcolor;\n"
    "    if (clr.a < c_min_alpha)\n"
    "        discard;\n"
    "    gl_FragColor = clr;\n"
    "}\n";

const char* const alphaTextureVertex = QZ_TEXTURE_VERTEX "\n";

const char* const alphaTextureFragment =
    "// Glyphs without halo: the texture's alpha scales the material colour.\n"
    QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform sampler2D g_texture;\n"
    "varying vec2 g_VSTexcoord;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = g_mcolor * texture2D(g_texture, g_VSTexcoord).a;\n"
    "}\n";

const char* const alphaTextureWithEffectVertex = QZ_TEXTURE_WITH_EFFECT_VERTEX "\n";

const char* const alphaTextureWithEffectFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform vec4 g_ecolor;\n"
    "uniform float g_pass;\n"
    "uniform sampler2D g_texture;\n"
    "uniform sampler2D g_effect;\n"
    "varying vec2 g_VSTexcoord;\n"
    "varying vec2 g_VSTexcoor2;\n"
    "void main()\n"
    "{\n"
    "    vec4 vColor = g_mcolor * texture2D(g_texture, g_VSTexcoord).a;\n"
    "    vec4 vColo2 = g_ecolor * texture2D(g_effect, g_VSTexcoor2).a;\n"
    "    gl_FragColor = vColor * g_pass + vColo2 * (1.0 - g_pass);\n"
    "}\n";

const char* const tiledTextureVertex = QZ_INTEGER_ATTRIBUTES
    "uniform mat4 g_matrix;\n"
    "uniform vec2 g_texture_scale;\n"
    "attribute vec4 g_position;\n"
    "varying vec2 g_tex_coords;\n"
    "void main()\n"
    "{\n"
    "    vec4 position = g_position * g_vertex_factor;\n"
    "    g_tex_coords = position.xy * g_texture_scale;\n"
    "    gl_Position = g_matrix * position;\n"
    "}\n";

const char* const tiledTextureFragment = QZ_PRECISION
    "uniform vec4 g_mcolor;\n"
    "uniform sampler2D g_texture;\n"
    "varying vec2 g_tex_coords;\n"
    "void main()\n"
    "{\n"
    "    vec2 tex_coords = g_tex_coords - floor(g_tex_coords);\n"
    "    gl_FragColor = texture2D(g_texture, tex_coords);\n"
    "}\n";

const char* const polygonalLineVertex = QZ_INTEGER_ATTRIBUTES
    "uniform mat4 g_matrix;\n"
    "uniform vec4 g_color_stream[8];\n"
    "uniform vec2 g_viewport_size;\n"
    "attribute vec4 g_position;\n"
    "attribute vec4 g_prev_position;\n"
    "attribute vec4 g_next_position;\n"
    "attribute float g_distance;\n"
    "attribute float g_color_index;\n"
    "varying float g_VSDistance;\n"
    "varying vec4 g_VSColor;\n"
    "void main()\n"
    "{\n"
    "    vec4 position = g_matrix * (g_position * g_vertex_factor);\n"
    "    vec4 next_position = g_matrix * ((g_next_position + g_prev_position - g_position) * g_vertex_factor);\n"
    "    float direction = float(g_position != g_next_position) - float(g_position != g_prev_position);\n"
    "    vec4 delta = next_position - position;\n"
    "    vec4 offset = delta / (delta.w + delta.z + float(delta.zw == vec2(0., 0.)));\n"
    "    position += offset * max(0., -(position.z + position.w));\n"
    "    next_position += offset * max(0., -(next_position.z + next_position.w));\n"
    "    position /= abs(position.w);\n"
    "    next_position /= abs(next_position.w);\n"
    "    vec2 screen_delta = (next_position.xy - position.xy) * g_viewport_size;\n"
    "    vec2 side = (abs(screen_delta).x > abs(screen_delta).y)? vec2(0., -sign(screen_delta).x) : "
    "vec2(sign(screen_delta).y, 0.);\n"
    "    position.xy += side * direction * g_distance * 2. / g_viewport_size;\n"
    "    gl_Position = position;\n"
    "    g_VSDistance = g_distance;\n"
    "    g_VSColor = g_color_stream[int(g_color_index)];\n"
    "}\n";

const char* const polygonalLineFragment = QZ_PRECISION
    "varying float g_VSDistance;\n"
    "varying vec4 g_VSColor;\n"
    "void main()\n"
    "{\n"
    "    gl_FragColor = g_VSColor * (1. - abs(g_VSDistance));\n"
    "}\n";

const char* const positionOnly[] = {"g_position"};
const char* const textured[] = {"g_position", "g_texcoord"};
const char* const texturedTwice[] = {"g_position", "g_texcoord", "g_texcoord2"};
const char* const sprite[] = {"g_position", "g_offset"};
const char* const polyline[] = {"g_position", "g_prev_position", "g_next_position", "g_distance", "g_color_index"};

const char* const colourUniforms[] = {"g_matrix", "g_mcolor"};
const char* const textureUniforms[] = {"g_matrix", "g_mcolor", "g_texture"};
const char* const effectUniforms[] = {"g_matrix", "g_mcolor", "g_texture", "g_effect", "g_ecolor", "g_pass"};
const char* const spriteUniforms[] = {"g_matrix",    "g_mcolor",  "g_texture",
                                      "g_pointsize", "g_hotspot", "g_viewport_size"};
const char* const tiledUniforms[] = {"g_matrix", "g_mcolor", "g_texture", "g_texture_scale"};
const char* const polylineUniforms[] = {"g_matrix", "g_color_stream", "g_viewport_size"};

#define QZ_NAMES(list) list, unsigned(sizeof(list) / sizeof(list[0]))

const SShaderProgramSource catalogue[ShaderProgramKind::Count] = {
    {solidColorVertex, solidColorFragment, QZ_NAMES(positionOnly), QZ_NAMES(colourUniforms)},
    {textureVertex, textureFragment, QZ_NAMES(textured), QZ_NAMES(textureUniforms)},
    {textureWithEffectVertex, textureWithEffectFragment, QZ_NAMES(texturedTwice), QZ_NAMES(effectUniforms)},
    {pointSpriteVertex, pointSpriteFragment, QZ_NAMES(sprite), QZ_NAMES(spriteUniforms)},
    {alphaTextureVertex, alphaTextureFragment, QZ_NAMES(textured), QZ_NAMES(textureUniforms)},
    {alphaTextureWithEffectVertex, alphaTextureWithEffectFragment, QZ_NAMES(texturedTwice), QZ_NAMES(effectUniforms)},
    {tiledTextureVertex, tiledTextureFragment, QZ_NAMES(positionOnly), QZ_NAMES(tiledUniforms)},
    {polygonalLineVertex, polygonalLineFragment, QZ_NAMES(polyline), QZ_NAMES(polylineUniforms)},
};

} // namespace

const SShaderProgramSource& shaderProgramSource(int kind)
{
    return catalogue[kind];
}

} // namespace tmrender
} // namespace tme
