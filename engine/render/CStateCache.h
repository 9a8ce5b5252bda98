#pragma once

#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>
#include <qopengl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class COpenGLTexture;
class SColorStream;

namespace glesv2 {

class CBufferCache;
class CShaderProgram;
class CVertexAttribArray;
class IVertexAttribArray;

// The renderer's record of GL state that only it changes, so that nothing is sent twice: the
// eight engine programs and the one in use, the uniform values the programs take from the
// renderer (sent to a program when it is selected and to the current program when they change),
// the enabled attribute arrays, the textures on units 0 and 1, and the fixed-function settings
// behind the engine's small codes. The records hold only while nothing else changes that GL
// state. Owned by the renderer; GL thread only.
class CStateCache
{
public:
    CStateCache();
    CStateCache(const CStateCache&) = delete;
    CStateCache& operator=(const CStateCache&) = delete;
    ~CStateCache();

    // Builds the catalogue's programs in number order and the two quad arrays on `arrays`;
    // false at the first program that does not build (those before it stay).
    bool buildPrograms(CBufferCache* arrays);
    // Destroys every program; the current number stays until the next clearAndReset.
    void releasePrograms();
    unsigned maxAttributeCount() const;
    std::int32_t currentProgram() const { return current_; }
    CShaderProgram* program(int kind) const;

    // Selects program `kind` (-1: none) and sends it every uniform it declares.
    void useProgram(int kind);
    void useProgramWithArrays(int kind, const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets);
    void bindAttributeArrays(const IVertexAttribArray* const* arrays, const std::uintptr_t* offsets);
    void setConstantAttribute4f(const float* values, unsigned slot);
    void setConstantAttribute3f(const float* values, unsigned slot);
    void setConstantAttribute2f(const float* values, unsigned slot);
    void setConstantAttribute1f(const float* values, unsigned slot);

    // Enables or disables the array at `location` when its recorded state differs; locations
    // outside 0-31 get the GL call every time and are not recorded.
    void setAttributeArrayEnabled(bool enable, GLint location);
    // Makes the enabled arrays of locations 0-31 exactly those of `mask`.
    void setEnabledAttributeArrays(std::uint32_t mask);
    std::uint32_t enabledAttributeArrays() const { return enabled_; }

    void setMatrix(const tmmath::matrix4r& matrix);
    void setViewportRect(const int rectangle[4]);
    // The material colour (0xAARRGGBB); forgets the stream colour index.
    void setColor(std::uint32_t argb);
    void setEffectColor(std::uint32_t argb);
    // The stream of stream colours and of the polyline program's colour array (not owned; the
    // caller keeps it alive while it is set).
    void setColorStream(SColorStream* stream);
    SColorStream* colorStream() const { return stream_; }
    // The material colour from entry `index` of the stream (and, under the two-texture programs,
    // the effect colour from entry index + 1). Indices outside the stream change nothing.
    void selectStreamColor(std::int32_t index);
    // Pass 1 draws the effect layer of the two-texture programs, any other the main layer.
    void setPass(int pass);
    void setTextureScale(const float scale[2]);

    // The material texture on unit 0 with the point-sprite size and hotspot; unit 1 is emptied.
    void setTexture(const COpenGLTexture* texture, const float hotspot[2], const float* scale);
    // Binds `texture` (or none) on unit 0 or 1; other units are ignored.
    void bindTexture(const COpenGLTexture* texture, int unit);
    // The texture recorded on unit 0 or 1.
    const COpenGLTexture* unitTexture(int unit) const { return unit_[unit & 1]; }

    void clear(std::uint32_t argb, bool colour, bool depth);
    void clearAndReset(std::uint32_t argb, bool colour, bool depth);
    void setLineWidth(unsigned width);
    // Codes 0-9: GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    // GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO;
    // a pair with another code is ignored.
    void setBlendFunc(int source, int destination);
    void setBlendEnabled(bool enabled);
    // 0 no depth test, 1 test without writing, 2 test and write; other values: nothing.
    void setDepthMode(int mode);
    // 1-7: GL_ALWAYS, GL_EQUAL, GL_NOTEQUAL, GL_LESS, GL_LEQUAL, GL_GREATER, GL_GEQUAL; else GL_NEVER.
    void setDepthFunc(int code);
    // 1 front faces clockwise, 2 counter-clockwise, culling the back faces; other values: off.
    void setCullMode(int mode);
    void setPolygonOffsetEnabled(bool enabled);

    // The two quad arrays, slot 0 positions and slot 1 texture coordinates, as an array list.
    const IVertexAttribArray* const* quadArrays() const;

private:
    void sendMatrix() const;
    void sendStreamColours() const;
    void sendViewportSize(unsigned slot) const;
    // The samplers (and the point sprite's size and hotspot) of the current program.
    void sendTextureUniforms() const;

    std::vector<std::unique_ptr<CShaderProgram>> programs_;
    std::int32_t current_ = -1;
    const COpenGLTexture* unit_[2] = {nullptr, nullptr};
    int viewport_[4] = {0, 0, 0, 0};
    SColorStream* stream_ = nullptr;
    std::int32_t streamIndex_ = -1;
    std::uint32_t packedColour_ = 0;
    std::uint32_t packedEffect_ = 0;
    float colour_[4] = {0, 0, 0, 0};
    float effect_[4] = {0, 0, 0, 0};
    tmmath::matrix4r matrix_{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    float textureScale_[2];
    float hotspot_[2];
    float pointSize_ = 1.0f;
    std::uint32_t enabled_ = 0;
    // The quad position and texture-coordinate arrays, next to each other as an array list.
    const IVertexAttribArray* quad_[2] = {nullptr, nullptr};
    boost::intrusive_ptr<CVertexAttribArray> quadPositions_;
    boost::intrusive_ptr<CVertexAttribArray> quadTexcoords_;
};

// Four floats R, G, B, A of a packed 0xAARRGGBB colour, each byte × 0.003921569.
void colourToFloats(std::uint32_t argb, float out[4]);

} // namespace glesv2
} // namespace tmrender
} // namespace tme
