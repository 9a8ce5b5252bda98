#include "engine/render/COpenGLTexture.h"

#include "engine/io/tmMath.h"
#include "engine/render/GLFunctions.h"

namespace tme {
namespace tmrender {

using glesv2::gl;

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
