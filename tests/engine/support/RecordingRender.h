#pragma once

#include "engine/render/CBufferCache.h"
#include "engine/render/COpenGLElementArray.h"
#include "engine/render/IRender.h"
#include "engine/render/IVertexAttribArray.h"
#include "tests/engine/support/RecordingGL.h"

#include <string>

namespace rendertest {

using namespace tme::tmrender;

// A vertex attribute array that records its uploads.
class RecordedArray : public glesv2::IVertexAttribArray
{
public:
    RecordedArray(glesv2::CBufferCache* cache, std::string* calls)
        : IVertexAttribArray(1, 4, GL_FLOAT, cache), calls_(calls)
    {
    }
    void setData(const void*, unsigned size, int hint) override
    {
        *calls_ += (calls_->empty() ? "" : "; ") + std::string("setData ") + std::to_string(size) + " " +
                   std::to_string(hint);
    }

private:
    std::string* calls_;
};

// A renderer that records the operations render nodes call, as text; arrays it creates are
// numbered in creation order ("array 1", ...).
class RecordingRender : public IRender
{
public:
    bool initialize(const SRenderSetup* setup) override
    {
        log(std::string("initialize"));
        return true;
    }
    void releaseResources() override { log(std::string("releaseResources")); }
    void setScreenOffset(int dx, int dy) override
    {
        log(std::string("setScreenOffset") + " " + std::to_string(dx) + " " + std::to_string(dy));
    }
    void setViewportSize(const tmmath::vector2i* size) override { log(std::string("setViewportSize")); }
    bool clear(bool colour, bool depth, unsigned argb, unsigned unused) override
    {
        log(std::string("clear") + " " + std::to_string(colour) + " " + std::to_string(depth) + " " +
            std::to_string(argb));
        return true;
    }
    bool resetState() override
    {
        log(std::string("resetState"));
        return true;
    }
    void resetTransforms(int coordinateMode, const float* density, const tmmath::matrix4r* projection,
                         int projectionKind, const tmmath::matrix4r* view, const tmmath::matrix4r* model) override
    {
        log(std::string("resetTransforms") + " " + std::to_string(coordinateMode) + " " +
            std::to_string(projectionKind));
    }
    void pushMatrixStack(int coordinateMode, bool save) override
    {
        log(std::string("pushMatrixStack") + " " + std::to_string(coordinateMode) + " " + std::to_string(save));
    }
    void popMatrixStack() override { log(std::string("popMatrixStack")); }
    void setProjectionMatrix(const tmmath::matrix4r* matrix, int projectionKind, bool push) override
    {
        log(std::string("setProjectionMatrix") + " " + std::to_string(projectionKind) + " " + std::to_string(push));
    }
    void popProjectionMatrix() override { log(std::string("popProjectionMatrix")); }
    void setViewMatrix(const tmmath::matrix4r* matrix, bool push) override
    {
        log(std::string("setViewMatrix") + " " + std::to_string(push));
    }
    void popViewMatrix() override { log(std::string("popViewMatrix")); }
    void setModelMatrix(const tmmath::matrix4r* matrix, bool push) override
    {
        log(std::string("setModelMatrix") + " " + std::to_string(push));
    }
    void multiplyModelMatrix(const tmmath::matrix4r* matrix, bool push) override
    {
        log(std::string("multiplyModelMatrix") + " " + std::to_string(push));
    }
    void popModelMatrix() override { log(std::string("popModelMatrix")); }
    void setShaderMatrix(const tmmath::matrix4r* matrix) override { log(std::string("setShaderMatrix")); }
    const tmmath::matrix4r* projectionMatrix() override
    {
        log(std::string("projectionMatrix"));
        return nullptr;
    }
    const tmmath::matrix4r* viewMatrix() override
    {
        log(std::string("viewMatrix"));
        return nullptr;
    }
    const tmmath::matrix4r* modelMatrix() override
    {
        log(std::string("modelMatrix"));
        return nullptr;
    }
    const tmmath::matrix4r* combinedMatrix() override
    {
        log(std::string("combinedMatrix"));
        return nullptr;
    }
    const float* viewportTransform() override
    {
        log(std::string("viewportTransform"));
        return nullptr;
    }
    ITexture2d* createRaster(ISurface* surface, const tmmath::vector2r* hotspot) override
    {
        log(std::string("createRaster"));
        return nullptr;
    }
    ITexture2d* createTexture(ISurface* surface, int unused, int flags) override
    {
        log(std::string("createTexture") + " " + std::to_string(flags));
        return nullptr;
    }
    ITexture2d* createMipmapTexture(ISurface* const* surfaces, int levelCount, int flags) override
    {
        log(std::string("createMipmapTexture") + " " + std::to_string(levelCount) + " " + std::to_string(flags));
        return nullptr;
    }
    ITexture2d* createEmptyTexture(int size) override
    {
        log(std::string("createEmptyTexture"));
        return nullptr;
    }
    void setCullMode(int mode) override { log(std::string("setCullMode") + " " + std::to_string(mode)); }
    void setDepthMode(int mode) override { log(std::string("setDepthMode") + " " + std::to_string(mode)); }
    void setDepthFunc(int code) override { log(std::string("setDepthFunc") + " " + std::to_string(code)); }
    void setPolygonOffsetEnabled(bool enabled) override
    {
        log(std::string("setPolygonOffsetEnabled") + " " + std::to_string(enabled));
    }
    void setBlendEnabled(bool enabled) override { log(std::string("setBlendEnabled") + " " + std::to_string(enabled)); }
    void setBlendFunc(int source, int destination) override
    {
        log(std::string("setBlendFunc") + " " + std::to_string(source) + " " + std::to_string(destination));
    }
    void setLineWidth(unsigned width) override { log(std::string("setLineWidth") + " " + std::to_string(width)); }
    void setColor(unsigned argb) override { log(std::string("setColor") + " " + std::to_string(argb)); }
    void bindTexture(ITexture2d* texture, int unit) override
    {
        log(std::string("bindTexture") + " " + std::to_string(unit));
    }
    const SRenderState* renderState() override
    {
        log(std::string("renderState"));
        return nullptr;
    }
    unsigned renderStateHash() override
    {
        log(std::string("renderStateHash"));
        return hash;
    }
    SColorStream* colorStream() override
    {
        log(std::string("colorStream"));
        return nullptr;
    }
    void setColorStream(SColorStream* stream) override { log(std::string("setColorStream")); }
    void selectStreamColor(int index) override { log(std::string("selectStreamColor") + " " + std::to_string(index)); }
    STextureStream* textureStream() override
    {
        log(std::string("textureStream"));
        return nullptr;
    }
    void setTextureStream(STextureStream* stream) override { log(std::string("setTextureStream")); }
    void setTextureScale(const tmmath::vector2r* scale) override { log(std::string("setTextureScale")); }
    glesv2::IVertexAttribArray* createVertexArray(const SVertexStream* stream, int usage) override
    {
        log(std::string("createVertexArray") + " " + std::to_string(usage));
        return makeArray();
    }
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override
    {
        log(std::string("createVectorArray") + " " + std::to_string(usage));
        return nullptr;
    }
    glesv2::IVertexAttribArray* createColorArray(const SColorStream* stream, int usage) override
    {
        log(std::string("createColorArray") + " " + std::to_string(usage));
        return nullptr;
    }
    glesv2::IVertexAttribArray* createAttribArray(const void* data, unsigned count, int components, int stride,
                                                  int typeIndex, int usage) override
    {
        log(std::string("createAttribArray") + " " + std::to_string(count) + " " + std::to_string(components) + " " +
            std::to_string(stride) + " " + std::to_string(typeIndex) + " " + std::to_string(usage));
        return makeArray();
    }
    COpenGLElementArray* createElementArray32(const std::uint32_t* indices, unsigned count, int) override
    {
        log("createElementArray32 " + std::to_string(count));
        return failElements ? nullptr : new COpenGLElementArray(indices, count, false, 0, &elements);
    }
    COpenGLElementArray* createElementArray16(const std::uint16_t* indices, unsigned count, int) override
    {
        log("createElementArray16 " + std::to_string(count));
        return failElements ? nullptr : new COpenGLElementArray(indices, count, true, 0, &elements);
    }
    void purgeBufferCaches() override { log(std::string("purgeBufferCaches")); }
    int currentProgram() override { return program; } // a query: not logged
    void useProgram(int program) override { log(std::string("useProgram") + " " + std::to_string(program)); }
    void useProgramWithArrays(int program, const glesv2::IVertexAttribArray* const* arrays,
                              const std::uintptr_t* offsets) override
    {
        log(std::string("useProgramWithArrays") + " " + std::to_string(program));
    }
    // Logged as the arrays' slots that are set, with their offsets when given: "bind 1 1 1 - -".
    void bindAttributeArrays(const glesv2::IVertexAttribArray* const* arrays, const std::uintptr_t* offsets) override
    {
        const int used = program == 7 ? 5 : 1;
        std::string call = "bind";
        for (int i = 0; i < used; ++i) {
            call += arrays[i] ? " a" : " -";
            if (offsets)
                call += std::to_string(offsets[i]);
        }
        log(call);
    }
    void setConstantAttribute1f(const float* values, int slot) override
    {
        log("constant " + std::to_string(slot) + " " + std::to_string(int(values[0])));
    }
    void setConstantAttribute2f(const float* values, int slot) override
    {
        log(std::string("setConstantAttribute2f") + " " + std::to_string(slot));
    }
    void setConstantAttribute3f(const float* values, int slot) override
    {
        log(std::string("setConstantAttribute3f") + " " + std::to_string(slot));
    }
    void setConstantAttribute4f(const float* values, int slot) override
    {
        log(std::string("setConstantAttribute4f") + " " + std::to_string(slot));
    }
    void flush() override { log(std::string("flush")); }
    void drawPrimitive(const CGraphicsPrimitive* primitive) override { log(std::string("drawPrimitive")); }
    void drawPrimitiveWithStreamColor(const CGraphicsPrimitive* primitive, int colorIndex) override
    {
        log(std::string("drawPrimitiveWithStreamColor") + " " + std::to_string(colorIndex));
    }
    void drawElements(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements) override
    {
        log(std::string("drawElements"));
    }
    void drawElementsWithStreamColor(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements,
                                     int colorIndex) override
    {
        log(std::string("drawElementsWithStreamColor") + " " + std::to_string(colorIndex));
    }
    void bindRaster(ITexture2d* raster, const float* scale) override { log(std::string("bindRaster")); }
    void bindRasterWithColor(ITexture2d* raster, unsigned argb, const float* scale) override
    {
        log(std::string("bindRasterWithColor") + " " + std::to_string(argb));
    }
    void drawRasterAtPixel(const tmmath::vector2i* position) override { log(std::string("drawRasterAtPixel")); }
    void drawRasterAtPoint(const tmmath::vector2r* point) override { log(std::string("drawRasterAtPoint")); }
    void drawRasterAtPoint3D(const tmmath::vector3r* point) override { log(std::string("drawRasterAtPoint3D")); }
    void drawRasterAtPoints(const float* points, unsigned count) override
    {
        log(std::string("drawRasterAtPoints") + " " + std::to_string(count));
    }
    void drawPoints(int first, int count) override
    {
        log(std::string("drawPoints") + " " + std::to_string(first) + " " + std::to_string(count));
    }
    void drawTransformed(const tmmath::matrix4r* matrix, const glesv2::IVertexAttribArray* const* arrays,
                         const CGraphicsPrimitive* primitive, int colorIndex) override
    {
        log(std::string("drawTransformed") + " " + std::to_string(colorIndex));
    }
    void restoreShaderMatrix() override { log(std::string("restoreShaderMatrix")); }

    std::string take()
    {
        std::string out;
        out.swap(calls);
        return out;
    }
    std::string calls;
    int program = -1;
    unsigned hash = 0;
    bool failElements = false;
    RecordingGL gl;
    glesv2::CBufferCache arrays{GL_ARRAY_BUFFER};
    glesv2::CBufferCache elements{GL_ELEMENT_ARRAY_BUFFER};

private:
    void log(const std::string& call) { calls += (calls.empty() ? "" : "; ") + call; }
    glesv2::IVertexAttribArray* makeArray() { return new RecordedArray(&arrays, &calls); }
};

} // namespace rendertest
