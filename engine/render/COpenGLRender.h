#pragma once

#include "engine/render/IRender.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

class CTransformState;
namespace glesv2 {
class CBufferCache;
class CStateCache;
} // namespace glesv2

// The renderer over OpenGL ES 2. It keeps a render-state record that filters repeated
// fixed-function settings and hashes them for the render nodes, the viewport, the
// transformation stacks and the raster placement; programs, uniforms, texture units and
// attribute arrays live in its state cache, GPU buffers in its two buffer caches. Constructed
// without GL; `initialize` and destruction need the GL context current. GL thread only.
class COpenGLRender : public IRender
{
public:
    COpenGLRender();
    COpenGLRender(const COpenGLRender&) = delete;
    COpenGLRender& operator=(const COpenGLRender&) = delete;
    ~COpenGLRender() override;

    bool initialize(const SRenderSetup* setup) override;
    void releaseResources() override;
    void setScreenOffset(int dx, int dy) override;
    void setViewportSize(const tmmath::vector2i* size) override;
    bool clear(bool colour, bool depth, unsigned argb, unsigned unused) override;
    bool resetState() override;
    void resetTransforms(int coordinateMode, const float* density, const tmmath::matrix4r* projection,
                         int projectionKind, const tmmath::matrix4r* view, const tmmath::matrix4r* model) override;
    void pushMatrixStack(int coordinateMode, bool save) override;
    void popMatrixStack() override;
    void setProjectionMatrix(const tmmath::matrix4r* matrix, int projectionKind, bool push) override;
    void popProjectionMatrix() override;
    void setViewMatrix(const tmmath::matrix4r* matrix, bool push) override;
    void popViewMatrix() override;
    void setModelMatrix(const tmmath::matrix4r* matrix, bool push) override;
    void multiplyModelMatrix(const tmmath::matrix4r* matrix, bool push) override;
    void popModelMatrix() override;
    void setShaderMatrix(const tmmath::matrix4r* matrix) override;
    const tmmath::matrix4r* projectionMatrix() override;
    const tmmath::matrix4r* viewMatrix() override;
    const tmmath::matrix4r* modelMatrix() override;
    const tmmath::matrix4r* combinedMatrix() override;
    const float* viewportTransform() override;
    ITexture2d* createRaster(ISurface* surface, const tmmath::vector2r* hotspot) override;
    ITexture2d* createTexture(ISurface* surface, int unused, int flags) override;
    ITexture2d* createMipmapTexture(ISurface* const* surfaces, int levelCount, int flags) override;
    ITexture2d* createEmptyTexture(int size) override;
    void setCullMode(int mode) override;
    void setDepthMode(int mode) override;
    void setDepthFunc(int code) override;
    void setPolygonOffsetEnabled(bool enabled) override;
    void setBlendEnabled(bool enabled) override;
    void setBlendFunc(int source, int destination) override;
    void setLineWidth(unsigned width) override;
    void setColor(unsigned argb) override;
    void bindTexture(ITexture2d* texture, int unit) override;
    const SRenderState* renderState() override;
    unsigned renderStateHash() override;
    SColorStream* colorStream() override;
    void setColorStream(SColorStream* stream) override;
    void selectStreamColor(int index) override;
    STextureStream* textureStream() override;
    void setTextureStream(STextureStream* stream) override;
    void setTextureScale(const tmmath::vector2r* scale) override;
    glesv2::IVertexAttribArray* createVertexArray(const SVertexStream* stream, int usage) override;
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override;
    glesv2::IVertexAttribArray* createColorArray(const SColorStream* stream, int usage) override;
    glesv2::IVertexAttribArray* createAttribArray(const void* data, unsigned count, int components, int stride,
                                                  int typeIndex, int usage) override;
    COpenGLElementArray* createElementArray32(const std::uint32_t* indices, unsigned count, int usage) override;
    COpenGLElementArray* createElementArray16(const std::uint16_t* indices, unsigned count, int usage) override;
    void purgeBufferCaches() override;
    int currentProgram() override;
    void useProgram(int program) override;
    void useProgramWithArrays(int program, const glesv2::IVertexAttribArray* const* arrays,
                              const std::uintptr_t* offsets) override;
    void bindAttributeArrays(const glesv2::IVertexAttribArray* const* arrays, const std::uintptr_t* offsets) override;
    void setConstantAttribute1f(const float* values, int slot) override;
    void setConstantAttribute2f(const float* values, int slot) override;
    void setConstantAttribute3f(const float* values, int slot) override;
    void setConstantAttribute4f(const float* values, int slot) override;
    void flush() override;
    void drawPrimitive(const CGraphicsPrimitive* primitive) override;
    void drawPrimitiveWithStreamColor(const CGraphicsPrimitive* primitive, int colorIndex) override;
    void drawElements(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements) override;
    void drawElementsWithStreamColor(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements,
                                     int colorIndex) override;
    void bindRaster(ITexture2d* raster, const float* scale) override;
    void bindRasterWithColor(ITexture2d* raster, unsigned argb, const float* scale) override;
    void drawRasterAtPixel(const tmmath::vector2i* position) override;
    void drawRasterAtPoint(const tmmath::vector2r* point) override;
    void drawRasterAtPoint3D(const tmmath::vector3r* point) override;
    void drawRasterAtPoints(const float* points, unsigned count) override;
    void drawPoints(int first, int count) override;
    void drawTransformed(const tmmath::matrix4r* matrix, const glesv2::IVertexAttribArray* const* arrays,
                         const CGraphicsPrimitive* primitive, int colorIndex) override;
    void restoreShaderMatrix() override;

    const tmmath::matrix4r& pixelProjection() const { return pixelProjection_; }
    const int* viewportRect() const { return viewport_; }
    const glesv2::CStateCache& stateCache() const { return *stateCache_; }

private:
    // The raster rectangle (left, bottom, right, top) with its hotspot at window position (x, y),
    // or false when the position is not a finite value in int range.
    bool rasterRect(float x, float y, float rect[4]) const;
    // The window position of a point through the combined matrix and the viewport transform,
    // moved by the screen offset.
    void project(float x, float y, float z, float& wx, float& wy) const;
    void drawRasterAtWindow(float x, float y);
    void sendCombined();

    std::unique_ptr<glesv2::CStateCache> stateCache_;
    STextureStream* textureStream_ = nullptr;
    std::unique_ptr<CTransformState> stack_;
    ITexture2d* raster_ = nullptr;
    std::vector<std::uint16_t> indexScratch_;
    // Shared with the arrays made on them, which may outlive the renderer.
    std::shared_ptr<glesv2::CBufferCache> arrayCache_;
    std::shared_ptr<glesv2::CBufferCache> elementCache_;
    tmmath::matrix4r pixelProjection_{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    int viewport_[4] = {0, 0, 0, 0};
    float rasterSize_[2] = {0, 0};
    float rasterOffset_[2] = {0, 0};
    std::uint8_t depthBuffer_ = 0;
    std::vector<std::unique_ptr<CTransformState>> savedStacks_;
    int screenOffset_[2] = {0, 0};
    SRenderState state_{};
};

// The hash of a render-state record: boost's hash_combine over cull mode, depth mode, depth
// function, blend source, blend destination, blend flag, polygon-offset flag and line width.
std::uint32_t renderStateHashOf(const SRenderState& state);

} // namespace tmrender
} // namespace tme
