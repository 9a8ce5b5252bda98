#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CGraphicsPrimitive;
class COpenGLElementArray;
class ISurface;
class ITexture2d;
class SColorStream;
class STextureStream;
class SVectorStream;
class SVertexStream;
namespace glesv2 {
class IVertexAttribArray;
}

// What `initialize` is told of the surface.
struct SRenderSetup
{
    std::int32_t width;
    std::int32_t height;
    std::uint8_t depthBuffer;
    std::uint8_t reserved;
};

// The render-state record: cull mode, depth mode, depth function, blend source and destination
// (the state cache's codes), polygon offset, blend, line width, and the hash that material
// nodes compare to skip their set-up.
struct SRenderState
{
    std::uint32_t cullMode;
    std::uint32_t depthMode;
    std::uint32_t depthFunc;
    std::uint32_t blendSource;
    std::uint32_t blendDestination;
    std::uint8_t polygonOffset;
    std::uint8_t blend;
    std::uint32_t lineWidth;
    std::uint32_t hash;
    std::uint8_t dirty;
};

// The one door through which render nodes draw: render state, programs, textures, vertex
// arrays, transformations and draws, and the GPU objects that nodes keep between frames (each
// created object carries one reference for the caller and must not outlive the renderer).
// Called on the thread that owns the GL context only.
class IRender
{
public:
    virtual ~IRender() = default;
    virtual bool initialize(const SRenderSetup* setup)
    {
        (void)setup;
        return true;
    }
    virtual void releaseResources() {}
    virtual void setScreenOffset(int dx, int dy) = 0;
    virtual void setViewportSize(const tmmath::vector2i* size) = 0;
    virtual bool clear(bool colour, bool depth, unsigned argb, unsigned unused) = 0;
    virtual bool resetState() = 0;
    virtual void resetTransforms(int coordinateMode, const float* density, const tmmath::matrix4r* projection,
                                 int projectionKind, const tmmath::matrix4r* view, const tmmath::matrix4r* model) = 0;
    virtual void pushMatrixStack(int coordinateMode, bool save) = 0;
    virtual void popMatrixStack() = 0;
    virtual void setProjectionMatrix(const tmmath::matrix4r* matrix, int projectionKind, bool push) = 0;
    virtual void popProjectionMatrix() = 0;
    virtual void setViewMatrix(const tmmath::matrix4r* matrix, bool push) = 0;
    virtual void popViewMatrix() = 0;
    virtual void setModelMatrix(const tmmath::matrix4r* matrix, bool push) = 0;
    virtual void multiplyModelMatrix(const tmmath::matrix4r* matrix, bool push) = 0;
    virtual void popModelMatrix() = 0;
    virtual void setShaderMatrix(const tmmath::matrix4r* matrix) = 0;
    virtual const tmmath::matrix4r* projectionMatrix() = 0;
    virtual const tmmath::matrix4r* viewMatrix() = 0;
    virtual const tmmath::matrix4r* modelMatrix() = 0;
    virtual const tmmath::matrix4r* combinedMatrix() = 0;
    virtual const float* viewportTransform() = 0;
    virtual ITexture2d* createRaster(ISurface* surface, const tmmath::vector2r* hotspot) = 0;
    virtual ITexture2d* createTexture(ISurface* surface, int unused, int flags) = 0;
    virtual ITexture2d* createMipmapTexture(ISurface* const* surfaces, int levelCount, int flags) = 0;
    virtual ITexture2d* createEmptyTexture(int size) = 0;
    virtual void setCullMode(int mode) = 0;
    virtual void setDepthMode(int mode) = 0;
    virtual void setDepthFunc(int code) = 0;
    virtual void setPolygonOffsetEnabled(bool enabled) = 0;
    virtual void setBlendEnabled(bool enabled) = 0;
    virtual void setBlendFunc(int source, int destination) = 0;
    virtual void setLineWidth(unsigned width) = 0;
    virtual void setColor(unsigned argb) = 0;
    virtual void bindTexture(ITexture2d* texture, int unit) = 0;
    virtual const SRenderState* renderState() = 0;
    virtual unsigned renderStateHash() = 0;
    virtual SColorStream* colorStream() = 0;
    virtual void setColorStream(SColorStream* stream) = 0;
    virtual void selectStreamColor(int index) = 0;
    virtual STextureStream* textureStream() = 0;
    virtual void setTextureStream(STextureStream* stream) = 0;
    virtual void setTextureScale(const tmmath::vector2r* scale) = 0;
    virtual glesv2::IVertexAttribArray* createVertexArray(const SVertexStream* stream, int usage) = 0;
    virtual glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) = 0;
    virtual glesv2::IVertexAttribArray* createColorArray(const SColorStream* stream, int usage) = 0;
    virtual glesv2::IVertexAttribArray* createAttribArray(const void* data, unsigned count, int components, int stride,
                                                          int typeIndex, int usage) = 0;
    virtual COpenGLElementArray* createElementArray32(const std::uint32_t* indices, unsigned count, int usage) = 0;
    virtual COpenGLElementArray* createElementArray16(const std::uint16_t* indices, unsigned count, int usage) = 0;
    virtual void purgeBufferCaches() = 0;
    virtual int currentProgram() = 0;
    virtual void useProgram(int program) = 0;
    virtual void useProgramWithArrays(int program, const glesv2::IVertexAttribArray* const* arrays,
                                      const std::uintptr_t* offsets) = 0;
    virtual void bindAttributeArrays(const glesv2::IVertexAttribArray* const* arrays,
                                     const std::uintptr_t* offsets) = 0;
    virtual void setConstantAttribute1f(const float* values, int slot) = 0;
    virtual void setConstantAttribute2f(const float* values, int slot) = 0;
    virtual void setConstantAttribute3f(const float* values, int slot) = 0;
    virtual void setConstantAttribute4f(const float* values, int slot) = 0;
    virtual void flush() = 0;
    virtual void drawPrimitive(const CGraphicsPrimitive* primitive) = 0;
    virtual void drawPrimitiveWithStreamColor(const CGraphicsPrimitive* primitive, int colorIndex) = 0;
    virtual void drawElements(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements) = 0;
    virtual void drawElementsWithStreamColor(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements,
                                             int colorIndex) = 0;
    virtual void bindRaster(ITexture2d* raster, const float* scale) = 0;
    virtual void bindRasterWithColor(ITexture2d* raster, unsigned argb, const float* scale) = 0;
    virtual void drawRasterAtPixel(const tmmath::vector2i* position) = 0;
    virtual void drawRasterAtPoint(const tmmath::vector2r* point) = 0;
    virtual void drawRasterAtPoint3D(const tmmath::vector3r* point) = 0;
    virtual void drawRasterAtPoints(const float* points, unsigned count) = 0;
    virtual void drawPoints(int first, int count) = 0;
    virtual void drawTransformed(const tmmath::matrix4r* matrix, const glesv2::IVertexAttribArray* const* arrays,
                                 const CGraphicsPrimitive* primitive, int colorIndex) = 0;
    virtual void restoreShaderMatrix() = 0;
};

} // namespace tmrender
} // namespace tme
