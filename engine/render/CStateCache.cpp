#include "engine/render/CStateCache.h"

#include "engine/render/COpenGLTexture.h"
#include "engine/render/CShaderProgram.h"
#include "engine/render/DeviceHacks.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {
namespace glesv2 {

namespace {

constexpr std::uint32_t MaxStreamColours = 8; // the polyline program's colour array

bool isTwoTexture(int kind)
{
    return kind == ShaderProgramKind::TextureWithEffect || kind == ShaderProgramKind::AlphaTextureWithEffect;
}

} // namespace

void colourToFloats(std::uint32_t argb, float out[4])
{
    const float scale = 0.003921569f;
    out[0] = float((argb >> 16) & 0xFF) * scale;
    out[1] = float((argb >> 8) & 0xFF) * scale;
    out[2] = float(argb & 0xFF) * scale;
    out[3] = float(argb >> 24) * scale;
}

CStateCache::CStateCache()
    : textureScale_{tmmath::hardfloat::real32_t::One, tmmath::hardfloat::real32_t::One},
      hotspot_{tmmath::hardfloat::real32_t::Half, tmmath::hardfloat::real32_t::Half}
{
}

CStateCache::~CStateCache()
{
    programs_.clear();
    quadTexcoords_.reset();
    quadPositions_.reset();
}

bool CStateCache::buildPrograms(CBufferCache* arrays)
{
    programs_.reserve(ShaderProgramKind::Count);
    for (int kind = int(programs_.size()); kind < ShaderProgramKind::Count; ++kind) {
        const SShaderProgramSource& s = shaderProgramSource(kind);
        auto program = std::make_unique<CShaderProgram>(this);
        if (!program->build(s.vertex, s.fragment, s.attributes, s.attributeCount, s.uniforms, s.uniformCount))
            return false;
        programs_.push_back(std::move(program));
    }
    quadPositions_ = new CVertexAttribArray(nullptr, 0, 2, 8, g_vertex_data_type, 0, arrays);
    quadTexcoords_ = new CVertexAttribArray(nullptr, 0, 2, 8, g_vertex_data_type, 0, arrays);
    quad_[0] = quadPositions_.get();
    quad_[1] = quadTexcoords_.get();
    return true;
}

void CStateCache::releasePrograms()
{
    programs_.clear();
}

unsigned CStateCache::maxAttributeCount() const
{
    unsigned most = 0;
    for (const auto& program : programs_)
        most = std::max(most, program->attributeCount());
    return most;
}

CShaderProgram* CStateCache::program(int kind) const
{
    return kind >= 0 && std::size_t(kind) < programs_.size() ? programs_[std::size_t(kind)].get() : nullptr;
}

const IVertexAttribArray* const* CStateCache::quadArrays() const
{
    return quad_;
}

void CStateCache::sendMatrix() const
{
    if (CShaderProgram* p = program(current_))
        p->setUniformMatrix4fv(0, matrix_.m, 1, false);
}

void CStateCache::sendStreamColours() const
{
    CShaderProgram* p = program(current_);
    if (!p || !stream_)
        return;
    float colours[MaxStreamColours][4];
    const std::uint32_t count = std::min(stream_->count, MaxStreamColours);
    for (std::uint32_t i = 0; i < count; ++i)
        colourToFloats(stream_->data[i], colours[i]);
    if (count)
        p->setUniform4fv(1, colours[0], int(count));
}

void CStateCache::sendViewportSize(unsigned slot) const
{
    const float size[2] = {float(viewport_[2] - viewport_[0]), float(viewport_[3] - viewport_[1])};
    program(current_)->setUniform2fv(slot, size, 1);
}

void CStateCache::useProgram(int kind)
{
    if (kind == current_)
        return;
    if (current_ != ShaderProgramKind::None)
        gl().useProgram(0);
    // A number without a built program selects none.
    CShaderProgram* p = program(kind);
    if (!p) {
        current_ = ShaderProgramKind::None;
        return;
    }
    current_ = kind;
    p->bind();
    sendMatrix();
    if (kind == ShaderProgramKind::PolygonalLine) {
        sendStreamColours();
        sendViewportSize(2);
        return;
    }
    p->setUniform4fv(1, colour_, 1);
    sendTextureUniforms();
    if (isTwoTexture(kind)) {
        p->setUniform4fv(4, effect_, 1);
        p->setUniform1f(5, 0.0f);
    } else if (kind == ShaderProgramKind::PointSprite) {
        sendViewportSize(5);
    } else if (kind == ShaderProgramKind::TiledTexture) {
        p->setUniform1i(2, 0);
        p->setUniform2fv(3, textureScale_, 1);
    }
}

void CStateCache::sendTextureUniforms() const
{
    CShaderProgram* p = program(current_);
    switch (current_) {
    case ShaderProgramKind::Texture:
    case ShaderProgramKind::AlphaTexture:
        p->setUniform1i(2, 0);
        break;
    case ShaderProgramKind::TextureWithEffect:
    case ShaderProgramKind::AlphaTextureWithEffect:
        p->setUniform1i(2, 0);
        p->setUniform1i(3, 1);
        break;
    case ShaderProgramKind::PointSprite:
        p->setUniform1i(2, 0);
        p->setUniform1f(3, pointSize_);
        p->setUniform2fv(4, hotspot_, 1);
        break;
    default:
        break;
    }
}

void CStateCache::useProgramWithArrays(int kind, const IVertexAttribArray* const* arrays,
                                       const std::uintptr_t* offsets)
{
    useProgram(kind);
    if (CShaderProgram* p = program(current_))
        p->bindAttributeArrays(arrays, offsets);
}

void CStateCache::bindAttributeArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets)
{
    if (CShaderProgram* p = program(current_))
        p->bindAttributeArrays(arrays, offsets);
}

// A slot beyond the current program's attributes is ignored.
#define QZ_CONSTANT_ATTRIBUTE(name)                                                                             \
    void CStateCache::name(const float* values, unsigned slot)                                                 \
    {                                                                                                           \
        CShaderProgram* p = program(current_);                                                                  \
        if (p && slot < p->attributeCount())                                                                    \
            p->name(values, slot);                                                                              \
    }
QZ_CONSTANT_ATTRIBUTE(setConstantAttribute4f)
QZ_CONSTANT_ATTRIBUTE(setConstantAttribute3f)
QZ_CONSTANT_ATTRIBUTE(setConstantAttribute2f)
QZ_CONSTANT_ATTRIBUTE(setConstantAttribute1f)
#undef QZ_CONSTANT_ATTRIBUTE

void CStateCache::setAttributeArrayEnabled(bool enable, GLint location)
{
    const bool recorded = location >= 0 && location < 32;
    const std::uint32_t bit = recorded ? 1u << location : 0u;
    const bool isEnabled = (enabled_ & bit) != 0;
    if (isEnabled && !enable) {
        gl().disableVertexAttribArray(GLuint(location));
        enabled_ &= ~bit;
    } else if (!isEnabled && enable) {
        gl().enableVertexAttribArray(GLuint(location));
        enabled_ |= bit;
    }
}

void CStateCache::setEnabledAttributeArrays(std::uint32_t mask)
{
    for (GLuint location = 0; location < 32; ++location) {
        const std::uint32_t bit = 1u << location;
        if ((mask & bit) == (enabled_ & bit))
            continue;
        if (mask & bit)
            gl().enableVertexAttribArray(location);
        else
            gl().disableVertexAttribArray(location);
    }
    enabled_ = mask;
}

void CStateCache::setMatrix(const tmmath::matrix4r& matrix)
{
    matrix_ = matrix;
    sendMatrix();
}

void CStateCache::setViewportRect(const int rectangle[4])
{
    std::copy(rectangle, rectangle + 4, viewport_);
}

void CStateCache::setColor(std::uint32_t argb)
{
    streamIndex_ = -1;
    if (argb == packedColour_)
        return;
    packedColour_ = argb;
    colourToFloats(argb, colour_);
    if (CShaderProgram* p = program(current_))
        p->setUniform4fv(1, colour_, 1);
}

void CStateCache::setEffectColor(std::uint32_t argb)
{
    if (argb == packedEffect_)
        return;
    packedEffect_ = argb;
    colourToFloats(argb, effect_);
    if (isTwoTexture(current_) && program(current_))
        program(current_)->setUniform4fv(4, effect_, 1);
}

void CStateCache::setColorStream(SColorStream* stream)
{
    stream_ = stream;
    streamIndex_ = -1;
    if (current_ == ShaderProgramKind::PolygonalLine && stream)
        sendStreamColours();
}

void CStateCache::selectStreamColor(std::int32_t index)
{
    if (current_ == ShaderProgramKind::PolygonalLine || index == streamIndex_ || !stream_)
        return;
    if (index < 0 || std::uint32_t(index) >= stream_->count)
        return;
    packedColour_ = stream_->data[index];
    colourToFloats(packedColour_, colour_);
    if (isTwoTexture(current_) && std::uint32_t(index) + 1 < stream_->count)
        setEffectColor(stream_->data[index + 1]);
    streamIndex_ = index;
    if (CShaderProgram* p = program(current_))
        p->setUniform4fv(1, colour_, 1);
}

void CStateCache::setPass(int pass)
{
    if (isTwoTexture(current_) && program(current_))
        program(current_)->setUniform1f(5, pass == 1 ? 0.0f : 1.0f);
}

void CStateCache::setTextureScale(const float scale[2])
{
    textureScale_[0] = scale[0];
    textureScale_[1] = scale[1];
    if (current_ == ShaderProgramKind::TiledTexture && program(current_))
        program(current_)->setUniform2fv(3, textureScale_, 1);
}

void CStateCache::setTexture(const COpenGLTexture* texture, const float hotspot[2], const float* scale)
{
    if (unit_[1]) {
        unit_[1] = nullptr;
        gl().activeTexture(GL_TEXTURE1);
        gl().bindTexture(GL_TEXTURE_2D, 0);
        gl().activeTexture(GL_TEXTURE0);
    }
    if (texture == unit_[0])
        return;
    unit_[0] = texture;
    if (!texture) {
        gl().bindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    const float s = scale ? *scale : 1.0f;
    pointSize_ = float(texture->textureSize()[0]) * s;
    hotspot_[0] = s * hotspot[0];
    hotspot_[1] = s * hotspot[1];
    texture->bind();
    if (program(current_))
        sendTextureUniforms();
}

void CStateCache::bindTexture(const COpenGLTexture* texture, int unit)
{
    if (unit != 0 && unit != 1)
        return;
    if (unit_[unit] == texture)
        return;
    unit_[unit] = texture;
    if (unit != 0)
        gl().activeTexture(GL_TEXTURE0 + GLenum(unit));
    if (texture)
        texture->bind();
    else
        gl().bindTexture(GL_TEXTURE_2D, 0);
    if (unit != 0)
        gl().activeTexture(GL_TEXTURE0);
}

void CStateCache::clear(std::uint32_t argb, bool colour, bool depth)
{
    GLbitfield mask = 0;
    if (colour) {
        float c[4];
        colourToFloats(argb, c);
        gl().clearColor(c[0], c[1], c[2], c[3]);
        mask = GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        gl().depthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    gl().clear(mask);
}

void CStateCache::clearAndReset(std::uint32_t argb, bool colour, bool depth)
{
    clear(argb, colour, depth);
    useProgram(ShaderProgramKind::None);
}

void CStateCache::setLineWidth(unsigned width)
{
    gl().lineWidth(float(width));
}

void CStateCache::setBlendFunc(int source, int destination)
{
    static const GLenum factors[10] = {GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                       GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                       GL_ONE,       GL_ZERO};
    if (source < 0 || source > 9 || destination < 0 || destination > 9)
        return;
    gl().blendFunc(factors[source], factors[destination]);
}

void CStateCache::setBlendEnabled(bool enabled)
{
    if (enabled)
        gl().enable(GL_BLEND);
    else
        gl().disable(GL_BLEND);
}

void CStateCache::setDepthMode(int mode)
{
    if (mode == 0) {
        gl().disable(GL_DEPTH_TEST);
    } else if (mode == 1 || mode == 2) {
        gl().depthMask(mode == 2 ? GL_TRUE : GL_FALSE);
        gl().enable(GL_DEPTH_TEST);
    }
}

void CStateCache::setDepthFunc(int code)
{
    static const GLenum functions[8] = {GL_NEVER, GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL,
                                        GL_LESS,  GL_LEQUAL, GL_GREATER, GL_GEQUAL};
    gl().depthFunc(code >= 1 && code <= 7 ? functions[code] : GL_NEVER);
}

void CStateCache::setCullMode(int mode)
{
    if (mode == 1 || mode == 2) {
        gl().frontFace(mode == 1 ? GL_CW : GL_CCW);
        gl().enable(GL_CULL_FACE);
    } else {
        gl().disable(GL_CULL_FACE);
    }
}

void CStateCache::setPolygonOffsetEnabled(bool enabled)
{
    if (enabled) {
        gl().polygonOffset(DeviceHacks::instance()->zeroPolygonOffsetFactor() ? 0.0f : 1.0f, 2.0f);
        gl().enable(GL_POLYGON_OFFSET_FILL);
    } else {
        gl().disable(GL_POLYGON_OFFSET_FILL);
    }
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
