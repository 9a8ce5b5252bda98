#include "engine/render/COpenGLTexture.h"

#include "engine/io/tmMath.h"
#include "engine/render/CStateCache.h"
#include "engine/render/GLFunctions.h"
#include "engine/render/IVertexAttribArray.h"
#include "engine/render/ShaderProgramCatalogue.h"
#include "engine/scene/CSysMemSurface.h"

#include <cstring>

#include <vector>

namespace tme {
namespace tmrender {

using glesv2::gl;

namespace {

constexpr std::int32_t MaxSide = 1 << 30;

// GL's upload format of a surface format code; 0 when there is none.
GLenum uploadFormat(std::int32_t code)
{
    switch (code) {
    case 2:
        return GL_RGBA;
    case 3:
        return GL_RGB;
    case 8:
        return GL_ALPHA;
    case 9:
        return GL_LUMINANCE;
    default:
        return 0;
    }
}

std::int32_t padded(std::int32_t side)
{
    std::int32_t p = 1;
    while (p < side)
        p *= 2;
    return p;
}

void texImage(GLint level, GLenum format, ISurface& copy)
{
    // Rows are tightly packed: unpack them byte-aligned.
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().texImage2D(GL_TEXTURE_2D, level, GLint(format), GLsizei(copy.getSize().x), GLsizei(copy.getSize().y), 0,
                    format, GL_UNSIGNED_BYTE, copy.lock());
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, 4);
    copy.unlock();
}

} // namespace

boost::intrusive_ptr<ISurface> COpenGLTexture::makeUploadSurface(ISurface* surface)
{
    const tmmath::vector2i size = surface->getSize();
    if (size.x > MaxSide || size.y > MaxSide)
        return nullptr;
    const unsigned from = surface->getFormat();
    unsigned format;
    switch (from) {
    case SF_XRGB8888:
    case SF_ARGB8888:
    case SF_RGBA8888:
        format = SF_RGBA8888;
        break;
    case SF_RGB888:
    case SF_A8:
    case SF_L8:
        format = from;
        break;
    default:
        return nullptr;
    }
    // A blank power-of-two surface with the image in its top-left corner.
    boost::intrusive_ptr<ISurface> copy(new CSysMemSurface(format, {padded(size.x), padded(size.y)}, 0u));
    copy->fill(0);
    surface->copyTo(copy.get(), {0, 0}, {0, 0, size.x, size.y});
    return copy;
}

COpenGLTexture::COpenGLTexture(glesv2::CStateCache* cache, ISurface* surface, int, int flags)
    : stateCache_(cache), levelCount_(1), flags_(flags)
{
    uploadSingle(surface, (flags & 1) != 0);
}

COpenGLTexture::COpenGLTexture(glesv2::CStateCache* cache, ISurface* const* surfaces, int count, int flags)
    : stateCache_(cache), levelCount_(count), flags_(flags)
{
    if (count <= 0)
        return;
    const auto width = surfaces[0]->getSize().x;
    const auto height = surfaces[0]->getSize().y;
    std::int32_t paddedWidth = 0, paddedHeight = 0;
    GLuint name = 0;
    gl().genTextures(1, &name);
    gl().bindTexture(GL_TEXTURE_2D, name);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const bool nearest = (flags & 1) != 0;
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    for (int level = 0; level < count; ++level) {
        const boost::intrusive_ptr<ISurface> copy = makeUploadSurface(surfaces[level]);
        if (!copy)
            break;
        if (level == 0) {
            paddedWidth = copy->getSize().x;
            paddedHeight = copy->getSize().y;
        }
        // The copy's own format: words of codes 0 and 1 arrive as bytes R, G, B, A.
        texImage(level, uploadFormat(copy->getFormat()), *copy);
    }
    setImage(name, width, height, paddedWidth, paddedHeight);
    restoreBinding();
}

void COpenGLTexture::uploadSingle(ISurface* surface, bool nearest)
{
    const auto width = surface->getSize().x;
    const auto height = surface->getSize().y;
    const boost::intrusive_ptr<ISurface> copy = makeUploadSurface(surface);
    if (!copy) {
        setImage(0, width, height, 0, 0);
        return;
    }
    setImage(0, width, height, copy->getSize().x, copy->getSize().y);
    GLuint name = 0;
    gl().genTextures(1, &name);
    name_ = name;
    gl().bindTexture(GL_TEXTURE_2D, name);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    texImage(0, uploadFormat(copy->getFormat()), *copy);
    restoreBinding();
}

void COpenGLTexture::restoreBinding() const
{
    const COpenGLTexture* bound = stateCache_ ? stateCache_->unitTexture(0) : nullptr;
    if (bound)
        bound->bind();
    else
        gl().bindTexture(GL_TEXTURE_2D, 0);
}

void COpenGLTexture::drawQuad(const float tex[4], const float pos[4]) const
{
    const float positions[8] = {pos[0], pos[1], pos[2], pos[1], pos[0], pos[3], pos[2], pos[3]};
    const float coordinates[8] = {tex[0], tex[3], tex[2], tex[3], tex[0], tex[1], tex[2], tex[1]};
    const glesv2::IVertexAttribArray* const* quad = stateCache_->quadArrays();
    if (!quad[0] || !quad[1])
        return;
    const_cast<glesv2::IVertexAttribArray*>(quad[0])->setData(positions, 32, 0);
    const_cast<glesv2::IVertexAttribArray*>(quad[1])->setData(coordinates, 32, 0);
    stateCache_->bindAttributeArrays(quad, nullptr);
    gl().drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void COpenGLTexture::draw(const float pos[4]) const
{
    const float tex[4] = {tmmath::hardfloat::real32_t::Zero, tmmath::hardfloat::real32_t::Zero, extent_[0],
                          extent_[1]};
    drawQuad(tex, pos);
}

void COpenGLTexture::drawPixelRectAt(const int src[4], const float dst[4]) const
{
    const float tex[4] = {float(src[0]) * inverse_[0] * extent_[0], float(src[1]) * inverse_[1] * extent_[1],
                          float(src[2]) * inverse_[0] * extent_[0], float(src[3]) * inverse_[1] * extent_[1]};
    drawQuad(tex, dst);
}

void COpenGLTexture::drawPixelRect(const int src[4], const int dst[4]) const
{
    const float target[4] = {float(dst[0]), float(dst[1]), float(dst[2]), float(dst[3])};
    drawPixelRectAt(src, target);
}

void COpenGLTexture::drawQuads(const float (*rects)[4], unsigned count) const
{
    // Shared by every texture; GL thread only.
    static std::vector<float> scratch;
    const glesv2::IVertexAttribArray* const* quad = stateCache_->quadArrays();
    if (count == 0 || !quad[0] || !quad[1])
        return;
    scratch.resize(std::size_t(count) * 24);
    float* positions = scratch.data();
    float* coordinates = scratch.data() + std::size_t(count) * 12;
    const float u = extent_[0], v = extent_[1];
    for (unsigned k = 0; k < count; ++k) {
        const float x0 = rects[k][0], y0 = rects[k][1], x1 = rects[k][2], y1 = rects[k][3];
        const float p[12] = {x0, y0, x1, y0, x0, y1, x1, y1, x0, y1, x1, y0};
        const float t[12] = {0, v, u, v, 0, 0, u, 0, 0, 0, u, v};
        std::copy(p, p + 12, positions + 12 * std::size_t(k));
        std::copy(t, t + 12, coordinates + 12 * std::size_t(k));
    }
    const_cast<glesv2::IVertexAttribArray*>(quad[0])->setData(positions, 48 * count, 0);
    const_cast<glesv2::IVertexAttribArray*>(quad[1])->setData(coordinates, 48 * count, 0);
    stateCache_->useProgramWithArrays(ShaderProgramKind::Texture, quad, nullptr);
    gl().drawArrays(GL_TRIANGLES, 0, GLsizei(6 * count));
}

COpenGLRaster::COpenGLRaster(glesv2::CStateCache* cache, ISurface* surface, const float hotspot[2])
{
    stateCache_ = cache;
    levelCount_ = 1;
    uploadSingle(surface, true);
    hotspot_[0] = hotspot[0];
    hotspot_[1] = hotspot[1];
}

COpenGLTexture::~COpenGLTexture()
{
    if (name_)
        gl().deleteTextures(1, &name_);
}

void COpenGLTexture::bind() const
{
    if (name_)
        gl().bindTexture(GL_TEXTURE_2D, name_);
}

void COpenGLTexture::setImage(GLuint name, std::int32_t width, std::int32_t height, std::int32_t paddedWidth,
                              std::int32_t paddedHeight)
{
    const float largest = tmmath::hardfloat::real32_t::Max;
    name_ = name;
    size_[0] = width;
    size_[1] = height;
    padded_[0] = paddedWidth;
    padded_[1] = paddedHeight;
    inverse_[0] = width ? 1.0f / float(width) : largest;
    inverse_[1] = height ? 1.0f / float(height) : largest;
    extent_[0] = paddedWidth ? float(width) / float(paddedWidth) : tmmath::hardfloat::real32_t::Zero;
    extent_[1] = paddedHeight ? float(height) / float(paddedHeight) : tmmath::hardfloat::real32_t::Zero;
}

} // namespace tmrender
} // namespace tme
