#pragma once

#include "engine/render/ITexture2d.h"

#include <qopengl.h>

#include <cstdint>

namespace tme {
namespace tmrender {

namespace glesv2 {
class CStateCache;
}

// A GL texture made from image surfaces; the image covers the part (u extent, v extent) of the
// power-of-two GL texture. Deletes its GL texture when it dies; a texture that the state cache
// still records on a unit must not die. GL thread only.
class COpenGLTexture : public ITexture2d
{
public:
    // An empty texture: no image and no GL texture.
    COpenGLTexture() = default;
    ~COpenGLTexture() override;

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

// A texture with a hotspot.
class COpenGLRaster : public COpenGLTexture, public IRaster
{
public:
    const float* hotspot() const override { return hotspot_; }

protected:
    float hotspot_[2] = {0.5f, 0.5f};
};

} // namespace tmrender
} // namespace tme
