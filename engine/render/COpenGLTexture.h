#pragma once

#include "engine/render/ITexture2d.h"
#include "engine/scene/ISurface.h"

#include <boost/intrusive_ptr.hpp>
#include <qopengl.h>

#include <cstdint>

namespace tme {
namespace tmrender {

namespace glesv2 {
class CStateCache;
}

// A GL texture made from image surfaces; the image covers the part (u extent, v extent) of the
// power-of-two GL texture, the rest is zero. Deletes its GL texture when it dies; a texture that
// the state cache still records on a unit must not die. GL thread only.
class COpenGLTexture : public ITexture2d
{
public:
    // An empty texture: no image and no GL texture.
    COpenGLTexture() = default;
    explicit COpenGLTexture(glesv2::CStateCache* cache) : stateCache_(cache) {}
    // A texture of one surface (flags bit 0: nearest filtering). A surface without an upload
    // format, or with a side above 2^30, gives no GL texture.
    COpenGLTexture(glesv2::CStateCache* cache, ISurface* surface, int unused, int flags);
    // A texture whose mipmap levels are `count` surfaces, level 0 first; uploading stops at the
    // first level without an upload format.
    COpenGLTexture(glesv2::CStateCache* cache, ISurface* const* surfaces, int count, int flags);
    ~COpenGLTexture() override;

    // The zero-filled power-of-two copy of `surface` in its upload format (2 for codes 0, 1
    // and 2, else 3, 8 or 9); null for other formats and for sides above 2^30.
    static boost::intrusive_ptr<ISurface> makeUploadSurface(ISurface* surface);

    // One quad over the current program: texture coordinates (ua, va, ub, vb) on positions
    // (x0, y0, x1, y1); the va edge lies at y1, so the image is upright when y grows upwards.
    void drawQuad(const float tex[4], const float pos[4]) const;
    // The whole image over `pos`.
    void draw(const float pos[4]) const;
    // The image pixels `src` (x0, y0, x1, y1) over `dst`.
    void drawPixelRect(const int src[4], const int dst[4]) const;
    void drawPixelRectAt(const int src[4], const float dst[4]) const;
    // `count` whole-image quads in one draw with the texture program.
    void drawQuads(const float (*rects)[4], unsigned count) const;

    // Binds the GL texture on the active unit; nothing without one.
    void bind() const;

    std::int32_t rendererType() const override { return 1; }
    std::int32_t flags() const override { return flags_; }
    std::int32_t levelCount() const override { return levelCount_; }
    const std::int32_t* textureSize() const override { return padded_; }
    const std::int32_t* size() const override { return size_; }

    GLuint name() const { return name_; }
    const float* inverseSize() const { return inverse_; }
    const float* extent() const { return extent_; }

protected:
    // Uploads one surface as level 0 (with `nearest` filtering or linear) and restores the
    // unit-0 binding.
    void uploadSingle(ISurface* surface, bool nearest);
    void restoreBinding() const;

    // Records the image and GL sizes of an uploaded texture: the GL name `name`, the image
    // `width` × `height`, the GL texture padded to powers of two.
    void setImage(GLuint name, std::int32_t width, std::int32_t height, std::int32_t paddedWidth,
                  std::int32_t paddedHeight);

    glesv2::CStateCache* stateCache_ = nullptr;
    std::int32_t levelCount_ = 0;
    std::int32_t flags_ = 0;
    GLuint name_ = 0;
    std::int32_t size_[2] = {0, 0};
    float inverse_[2] = {0.0f, 0.0f};
    float extent_[2] = {0.0f, 0.0f};
    std::int32_t padded_[2] = {0, 0};
};

// A texture with a hotspot; always filtered nearest.
class COpenGLRaster : public COpenGLTexture, public IRaster
{
public:
    COpenGLRaster(glesv2::CStateCache* cache, ISurface* surface, const float hotspot[2]);
    COpenGLRaster() = default;
    const float* hotspot() const override { return hotspot_; }

protected:
    float hotspot_[2] = {0.5f, 0.5f};
};

} // namespace tmrender
} // namespace tme
