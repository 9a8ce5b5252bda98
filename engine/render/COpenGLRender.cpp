#include "engine/render/COpenGLRender.h"

#include "engine/data/SharedStream.h"
#include "engine/render/CBufferCache.h"
#include "engine/render/CGraphicsPrimitive.h"
#include "engine/scene/CTransformState.h"
#include "engine/render/COpenGLElementArray.h"
#include "engine/render/COpenGLTexture.h"
#include "engine/render/CStateCache.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/SColorStream.h"

#include <cmath>
#include <array>
#include <limits>

namespace tme {
namespace tmrender {

using glesv2::gl;

std::uint32_t renderStateHashOf(const SRenderState& s)
{
    const std::uint32_t values[8] = {s.cullMode,         s.depthMode,  s.depthFunc,          s.blendSource,
                                     s.blendDestination, s.blend ? 1u : 0u, s.polygonOffset ? 1u : 0u, s.lineWidth};
    std::uint32_t seed = 0;
    for (std::uint32_t v : values)
        seed ^= v + 0x9E3779B9u + (seed << 6) + (seed >> 2);
    return seed;
}

COpenGLRender::COpenGLRender()
    : stateCache_(new glesv2::CStateCache), stack_(new CTransformState(0)),
      arrayCache_(std::make_shared<glesv2::CBufferCache>(GL_ARRAY_BUFFER)),
      elementCache_(std::make_shared<glesv2::CBufferCache>(GL_ELEMENT_ARRAY_BUFFER))
{
    state_.depthFunc = 1;
    state_.blendSource = 255;
    state_.blendDestination = 255;
    state_.lineWidth = 1;
    state_.hash = renderStateHashOf(state_);
}

COpenGLRender::~COpenGLRender()
{
    indexScratch_.clear();
    savedStacks_.clear();
    stack_.reset();
    stateCache_.reset();
    elementCache_.reset();
    arrayCache_.reset();
}

bool COpenGLRender::initialize(const SRenderSetup* setup)
{
    viewport_[2] = setup->width;
    viewport_[3] = setup->height;
    depthBuffer_ = setup->depthBuffer;
    if (!stateCache_->buildPrograms(arrayCache_.get())) {
        releaseResources();
        return false;
    }
    stateCache_->setViewportRect(viewport_);
    return true;
}

void COpenGLRender::releaseResources()
{
    stateCache_->releasePrograms();
}

void COpenGLRender::setScreenOffset(int dx, int dy)
{
    screenOffset_[0] = dx;
    screenOffset_[1] = dy;
}

void COpenGLRender::setViewportSize(const tmmath::vector2i* size)
{
    if (viewport_[2] - viewport_[0] == size->x && viewport_[3] - viewport_[1] == size->y)
        return;
    viewport_[0] = viewport_[1] = 0;
    viewport_[2] = size->x;
    viewport_[3] = size->y;
    stateCache_->setViewportRect(viewport_);
}

bool COpenGLRender::clear(bool colour, bool depth, unsigned argb, unsigned)
{
    stateCache_->setViewportRect(viewport_);
    stateCache_->clearAndReset(argb, colour, depth && depthBuffer_);
    return true;
}

bool COpenGLRender::resetState()
{
    setCullMode(0);
    setDepthMode(0);
    setDepthFunc(4);
    setPolygonOffsetEnabled(false);
    setBlendEnabled(false);
    setBlendFunc(8, 9);
    setLineWidth(1);
    bindTexture(nullptr, 0);
    bindTexture(nullptr, 1);
    useProgram(ShaderProgramKind::None);
    stateCache_->setEnabledAttributeArrays(0);
    gl().depthMask(GL_TRUE);
    gl().polygonOffset(0.0f, 0.0f);
    gl().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl().bindBuffer(GL_ARRAY_BUFFER, 0);
    gl().frontFace(GL_CCW);
    gl().clearColor(0, 0, 0, 0);
    for (GLuint i = 0; i < stateCache_->maxAttributeCount(); ++i)
        gl().vertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    renderState();
    return true;
}

void COpenGLRender::sendCombined()
{
    stateCache_->setMatrix(stack_->getModelViewProjection());
}

void COpenGLRender::resetTransforms(int coordinateMode, const float* density, const tmmath::matrix4r* projection,
                                    int projectionKind, const tmmath::matrix4r* view, const tmmath::matrix4r* model)
{
    savedStacks_.clear();
    stack_.reset();
    const float x0 = float(viewport_[0]), y0 = float(viewport_[1]), x1 = float(viewport_[2]), y1 = float(viewport_[3]);
    const float corners[4] = {x0, y0, x1, y1};
    stack_.reset(new CTransformState(coordinateMode, corners, density, *projection, projectionKind, *view, *model));
    sendCombined();
    auto quotient = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    pixelProjection_ = tmmath::matrix4r{};
    pixelProjection_.m[0] = quotient(2.0f, x1 - x0);
    pixelProjection_.m[5] = quotient(2.0f, y1 - y0);
    pixelProjection_.m[10] = 1.0f;
    pixelProjection_.m[12] = quotient(x0 + x1, x0 - x1);
    pixelProjection_.m[13] = quotient(y0 + y1, y0 - y1);
    pixelProjection_.m[14] = -0.0f;
    pixelProjection_.m[15] = 1.0f;
}

void COpenGLRender::pushMatrixStack(int coordinateMode, bool save)
{
    std::unique_ptr<CTransformState> next(new CTransformState(coordinateMode, *stack_));
    if (save)
        savedStacks_.push_back(std::move(stack_));
    stack_ = std::move(next);
    sendCombined();
}

void COpenGLRender::popMatrixStack()
{
    if (savedStacks_.empty())
        return;
    stack_ = std::move(savedStacks_.back());
    savedStacks_.pop_back();
    sendCombined();
}

void COpenGLRender::setProjectionMatrix(const tmmath::matrix4r* matrix, int projectionKind, bool push)
{
    stack_->setProjection(*matrix, projectionKind, push);
    sendCombined();
}

void COpenGLRender::popProjectionMatrix()
{
    stack_->popProjection();
    sendCombined();
}

void COpenGLRender::setViewMatrix(const tmmath::matrix4r* matrix, bool push)
{
    stack_->setView(*matrix, push);
    sendCombined();
}

void COpenGLRender::popViewMatrix()
{
    stack_->popView();
    sendCombined();
}

void COpenGLRender::setModelMatrix(const tmmath::matrix4r* matrix, bool push)
{
    stack_->setModel(*matrix, push);
    sendCombined();
}

void COpenGLRender::multiplyModelMatrix(const tmmath::matrix4r* matrix, bool push)
{
    stack_->multiplyModel(*matrix, push);
    sendCombined();
}

void COpenGLRender::popModelMatrix()
{
    stack_->popModel();
    sendCombined();
}

void COpenGLRender::setShaderMatrix(const tmmath::matrix4r* matrix)
{
    stateCache_->setMatrix(*matrix);
}

const tmmath::matrix4r* COpenGLRender::projectionMatrix()
{
    return &stack_->getProjection();
}

const tmmath::matrix4r* COpenGLRender::viewMatrix()
{
    return &stack_->getView();
}

const tmmath::matrix4r* COpenGLRender::modelMatrix()
{
    return &stack_->getModel();
}

const tmmath::matrix4r* COpenGLRender::combinedMatrix()
{
    return &stack_->getModelViewProjection();
}

const float* COpenGLRender::viewportTransform()
{
    return stack_->getScreenTransform();
}

ITexture2d* COpenGLRender::createRaster(ISurface* surface, const tmmath::vector2r* hotspot)
{
    const float spot[2] = {hotspot->x, hotspot->y};
    return new COpenGLRaster(stateCache_.get(), surface, spot);
}

ITexture2d* COpenGLRender::createTexture(ISurface* surface, int unused, int flags)
{
    return new COpenGLTexture(stateCache_.get(), surface, unused, flags);
}

ITexture2d* COpenGLRender::createMipmapTexture(ISurface* const* surfaces, int levelCount, int flags)
{
    return new COpenGLTexture(stateCache_.get(), surfaces, levelCount, flags);
}

ITexture2d* COpenGLRender::createEmptyTexture(int)
{
    return new COpenGLTexture(stateCache_.get());
}

// The render-state setters: a value equal to the record's reaches nothing.
#define QZ_RENDER_STATE(setter, field, type, cast)                                                              \
    void COpenGLRender::setter(type value)                                                                      \
    {                                                                                                           \
        if (state_.field == cast(value))                                                                        \
            return;                                                                                             \
        state_.field = cast(value);                                                                             \
        state_.dirty = 1;                                                                                       \
        stateCache_->setter(value);                                                                             \
    }
QZ_RENDER_STATE(setCullMode, cullMode, int, std::uint32_t)
QZ_RENDER_STATE(setDepthMode, depthMode, int, std::uint32_t)
QZ_RENDER_STATE(setDepthFunc, depthFunc, int, std::uint32_t)
QZ_RENDER_STATE(setPolygonOffsetEnabled, polygonOffset, bool, std::uint8_t)
QZ_RENDER_STATE(setBlendEnabled, blend, bool, std::uint8_t)
QZ_RENDER_STATE(setLineWidth, lineWidth, unsigned, std::uint32_t)
#undef QZ_RENDER_STATE

void COpenGLRender::setBlendFunc(int source, int destination)
{
    const bool changed = state_.blendSource != std::uint32_t(source) || state_.blendDestination != std::uint32_t(destination);
    if (!changed)
        return;
    state_.blendSource = std::uint32_t(source);
    state_.blendDestination = std::uint32_t(destination);
    state_.dirty = 1;
    stateCache_->setBlendFunc(source, destination);
}

const SRenderState* COpenGLRender::renderState()
{
    if (state_.dirty) {
        state_.hash = renderStateHashOf(state_);
        state_.dirty = 0;
    }
    return &state_;
}

unsigned COpenGLRender::renderStateHash()
{
    return state_.hash;
}

void COpenGLRender::setColor(unsigned argb)
{
    stateCache_->setColor(argb);
}

void COpenGLRender::bindTexture(ITexture2d* texture, int unit)
{
    // Only GL textures can be bound; anything else unbinds the unit.
    stateCache_->bindTexture(texture && texture->rendererType() == 1 ? static_cast<COpenGLTexture*>(texture) : nullptr,
                             unit);
}

SColorStream* COpenGLRender::colorStream()
{
    return stateCache_->colorStream();
}

void COpenGLRender::setColorStream(SColorStream* stream)
{
    stateCache_->setColorStream(stream);
}

void COpenGLRender::selectStreamColor(int index)
{
    stateCache_->selectStreamColor(index);
}

STextureStream* COpenGLRender::textureStream()
{
    return textureStream_;
}

void COpenGLRender::setTextureStream(STextureStream* stream)
{
    textureStream_ = stream;
    // Units 0 and 1 only: the state cache tracks no others.
    for (int unit = 0; unit < 2; ++unit) {
        ITexture2d* texture = stream && std::uint32_t(unit) < stream->count ? stream->data[unit] : nullptr;
        bindTexture(texture, unit);
    }
}

void COpenGLRender::setTextureScale(const tmmath::vector2r* scale)
{
    const float values[2] = {scale->x, scale->y};
    stateCache_->setTextureScale(values);
}

glesv2::IVertexAttribArray* COpenGLRender::createVertexArray(const SVertexStream* stream, int usage)
{
    return new glesv2::CVertexAttribArray(stream->data, stream->count * stream->stride,
                                          (stream->format & VertexHasZ) ? 3 : 2, int(stream->stride),
                                          glesv2::g_vertex_data_type, usage, arrayCache_.get());
}

glesv2::IVertexAttribArray* COpenGLRender::createVectorArray(const SVectorStream* stream, int usage)
{
    const int components = int(stream->components);
    return new glesv2::CVertexAttribArray(stream->data, stream->count * unsigned(components) * 4, components,
                                          4 * components, glesv2::g_vertex_data_type, usage, arrayCache_.get());
}

glesv2::IVertexAttribArray* COpenGLRender::createColorArray(const SColorStream* stream, int usage)
{
    return new glesv2::CColorVertexAttribArray(stream->data, stream->count, usage, arrayCache_.get());
}

glesv2::IVertexAttribArray* COpenGLRender::createAttribArray(const void* data, unsigned count, int components,
                                                             int stride, int typeIndex, int usage)
{
    return new glesv2::CVertexAttribArray(data, count * unsigned(stride), components, stride, typeIndex, usage,
                                          arrayCache_.get());
}

COpenGLElementArray* COpenGLRender::createElementArray32(const std::uint32_t* indices, unsigned count, int usage)
{
    return new COpenGLElementArray(indices, count, false, usage, elementCache_.get());
}

COpenGLElementArray* COpenGLRender::createElementArray16(const std::uint16_t* indices, unsigned count, int usage)
{
    return new COpenGLElementArray(indices, count, true, usage, elementCache_.get());
}

void COpenGLRender::purgeBufferCaches()
{
    arrayCache_->purge();
    elementCache_->purge();
}

int COpenGLRender::currentProgram()
{
    return stateCache_->currentProgram();
}

void COpenGLRender::useProgram(int program)
{
    stateCache_->useProgram(program);
}

void COpenGLRender::useProgramWithArrays(int program, const glesv2::IVertexAttribArray* const* arrays,
                                         const std::uintptr_t* offsets)
{
    stateCache_->useProgramWithArrays(program, arrays, offsets);
}

void COpenGLRender::bindAttributeArrays(const glesv2::IVertexAttribArray* const* arrays, const std::uintptr_t* offsets)
{
    stateCache_->bindAttributeArrays(arrays, offsets);
}

void COpenGLRender::setConstantAttribute1f(const float* values, int slot)
{
    stateCache_->setConstantAttribute1f(values, unsigned(slot));
}

void COpenGLRender::setConstantAttribute2f(const float* values, int slot)
{
    stateCache_->setConstantAttribute2f(values, unsigned(slot));
}

void COpenGLRender::setConstantAttribute3f(const float* values, int slot)
{
    stateCache_->setConstantAttribute3f(values, unsigned(slot));
}

void COpenGLRender::setConstantAttribute4f(const float* values, int slot)
{
    stateCache_->setConstantAttribute4f(values, unsigned(slot));
}

void COpenGLRender::flush()
{
    gl().flush();
}

void COpenGLRender::drawPrimitive(const CGraphicsPrimitive* p)
{
    switch (p->indexKind) {
    case NoIndices:
        gl().drawArrays(GLenum(p->mode), GLint(p->data), GLsizei(p->count));
        break;
    case Indices16:
        gl().drawElements(GLenum(p->mode), GLsizei(p->count), GL_UNSIGNED_SHORT, p->indices16());
        break;
    case Indices32:
        if (indexScratch_.size() < p->count)
            indexScratch_.assign(p->count, 0);
        for (std::uint32_t i = 0; i < p->count; ++i)
            indexScratch_[i] = std::uint16_t(p->indices32()[i]);
        gl().drawElements(GLenum(p->mode), GLsizei(p->count), GL_UNSIGNED_SHORT, indexScratch_.data());
        break;
    default:
        break;
    }
}

void COpenGLRender::drawPrimitiveWithStreamColor(const CGraphicsPrimitive* primitive, int colorIndex)
{
    stateCache_->selectStreamColor(colorIndex);
    drawPrimitive(primitive);
}

void COpenGLRender::drawElements(const CGraphicsPrimitive* p, COpenGLElementArray* elements)
{
    const std::uintptr_t offset = p->indexKind == NoIndices ? p->data : 0;
    elements->draw(GLenum(p->mode), offset, GLsizei(p->count));
}

void COpenGLRender::drawElementsWithStreamColor(const CGraphicsPrimitive* primitive, COpenGLElementArray* elements,
                                                int colorIndex)
{
    stateCache_->selectStreamColor(colorIndex);
    drawElements(primitive, elements);
}

void COpenGLRender::drawPoints(int first, int count)
{
    gl().drawArrays(GL_POINTS, first, count);
}

void COpenGLRender::drawTransformed(const tmmath::matrix4r* matrix, const glesv2::IVertexAttribArray* const* arrays,
                                    const CGraphicsPrimitive* primitive, int colorIndex)
{
    stateCache_->bindAttributeArrays(arrays, nullptr);
    stateCache_->setMatrix(stack_->getModelViewProjection() * *matrix);
    const int program = stateCache_->currentProgram();
    stateCache_->selectStreamColor(colorIndex);
    if (program == ShaderProgramKind::Texture || program == ShaderProgramKind::AlphaTexture) {
        drawPrimitive(primitive);
        return;
    }
    stateCache_->setPass(1);
    drawPrimitive(primitive);
    stateCache_->setPass(2);
    drawPrimitive(primitive);
}

void COpenGLRender::restoreShaderMatrix()
{
    stateCache_->setMatrix(stack_->getModelViewProjection());
}

void COpenGLRender::bindRaster(ITexture2d* texture, const float* scale)
{
    if (!texture || texture->rendererType() != 1) {
        raster_ = nullptr;
        return;
    }
    raster_ = texture;
    const auto* glTexture = static_cast<COpenGLTexture*>(texture);
    rasterSize_[0] = float(texture->size()[0]);
    rasterSize_[1] = float(texture->size()[1]);
    const auto* asRaster = dynamic_cast<const IRaster*>(glTexture);
    rasterOffset_[0] = asRaster ? asRaster->hotspot()[0] * rasterSize_[0] : 0.0f;
    rasterOffset_[1] = asRaster ? asRaster->hotspot()[1] * rasterSize_[1] : 0.0f;
    const float vw = float(viewport_[2] - viewport_[0]), vh = float(viewport_[3] - viewport_[1]);
    const float pw = float(texture->textureSize()[0]), ph = float(texture->textureSize()[1]);
    const float spot[2] = {vw == 0.0f ? 0.0f : (pw - 2 * rasterOffset_[0]) / vw,
                           vh == 0.0f ? 0.0f : (2 * rasterOffset_[1] - ph) / vh};
    stateCache_->setTexture(glTexture, spot, scale);
    const float s = scale ? *scale : 1.0f;
    rasterSize_[0] *= s;
    rasterSize_[1] *= s;
    rasterOffset_[0] *= s;
    rasterOffset_[1] *= s;
}

void COpenGLRender::bindRasterWithColor(ITexture2d* raster, unsigned argb, const float* scale)
{
    bindRaster(raster, scale);
    stateCache_->setColor(argb);
}

bool COpenGLRender::rasterRect(float x, float y, float rect[4]) const
{
    // Positions that are not finite or beyond int range give no raster.
    const float limit = float(std::numeric_limits<int>::max() / 2);
    if (!(std::fabs(x) < limit) || !(std::fabs(y) < limit))
        return false;
    auto round = [](float v) { return float(int(v < 0 ? v - 0.5f : v + 0.5f)); };
    const float X = round(x), Y = round(y);
    rect[0] = X;
    rect[1] = Y - rasterSize_[1];
    rect[2] = X + rasterSize_[0];
    rect[3] = Y;
    return true;
}

void COpenGLRender::project(float x, float y, float z, float& wx, float& wy) const
{
    const float* c = stack_->getModelViewProjection().m;
    const float w = c[3] * x + c[7] * y + c[11] * z + c[15];
    const float f = w == 1.0f ? 1.0f : (w == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / w);
    const float nx = (c[0] * x + c[4] * y + c[8] * z + c[12]) * f;
    const float ny = (c[1] * x + c[5] * y + c[9] * z + c[13]) * f;
    const float* t = stack_->getScreenTransform();
    wx = t[1] + t[0] * nx + float(screenOffset_[0]) - rasterOffset_[0];
    wy = t[3] + t[2] * ny - float(screenOffset_[1]) + rasterOffset_[1];
}

void COpenGLRender::drawRasterAtWindow(float x, float y)
{
    float rect[4];
    if (!rasterRect(x, y, rect))
        return;
    stateCache_->setMatrix(pixelProjection_);
    static_cast<COpenGLTexture*>(raster_)->draw(rect);
    stateCache_->setMatrix(stack_->getModelViewProjection());
}

void COpenGLRender::drawRasterAtPixel(const tmmath::vector2i* position)
{
    if (raster_)
        drawRasterAtWindow(float(position->x) - rasterOffset_[0], float(position->y) + rasterOffset_[1]);
}

void COpenGLRender::drawRasterAtPoint(const tmmath::vector2r* point)
{
    if (!raster_)
        return;
    float x, y;
    project(point->x, point->y, 0.0f, x, y);
    drawRasterAtWindow(x, y);
}

void COpenGLRender::drawRasterAtPoint3D(const tmmath::vector3r* point)
{
    if (!raster_)
        return;
    float x, y;
    project(point->x, point->y, point->z, x, y);
    drawRasterAtWindow(x, y);
}

void COpenGLRender::drawRasterAtPoints(const float* points, unsigned count)
{
    if (!raster_ || count == 0)
        return;
    // Shared by every renderer; GL thread only.
    static std::vector<std::array<float, 4>> rects;
    if (rects.size() < count)
        rects.resize(count);
    unsigned drawn = 0;
    for (unsigned i = 0; i < count; ++i) {
        float x, y;
        project(points[2 * i], points[2 * i + 1], 0.0f, x, y);
        if (rasterRect(x, y, rects[drawn].data()))
            ++drawn;
    }
    if (drawn == 0)
        return;
    stateCache_->setMatrix(pixelProjection_);
    static_cast<COpenGLTexture*>(raster_)->drawQuads(reinterpret_cast<const float(*)[4]>(rects.data()), drawn);
    stateCache_->setMatrix(stack_->getModelViewProjection());
}

} // namespace tmrender
} // namespace tme
