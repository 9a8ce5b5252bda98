#include "engine/render/COpenGLElementArray.h"

#include "engine/render/CBufferCache.h"
#include "engine/render/GLFunctions.h"

namespace tme {
namespace tmrender {

using glesv2::gl;

COpenGLElementArray::COpenGLElementArray(const void* indices, unsigned count, bool sixteenBit, int hint,
                                         glesv2::CBufferCache* cache)
    : sourceType_(sixteenBit ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT), cache_(cache),
      sharedCache_(cache ? cache->weak_from_this().lock() : nullptr)
{
    setData(indices, sixteenBit ? 2 * count : 4 * count, hint);
}

COpenGLElementArray::~COpenGLElementArray()
{
    cache_->release(buffer_);
    delete[] copy_;
}

void COpenGLElementArray::setData(const void* indices, unsigned size, int)
{
    unsigned uploadSize = size;
    if (sourceType_ == GL_UNSIGNED_SHORT) {
        data_ = static_cast<const std::uint16_t*>(indices);
    } else {
        delete[] copy_;
        copy_ = nullptr;
        data_ = nullptr;
        const unsigned count = size / 4;
        copy_ = new std::uint16_t[count ? count : 1];
        const auto* source = static_cast<const std::uint32_t*>(indices);
        for (unsigned k = 0; k < count; ++k)
            copy_[k] = std::uint16_t(source[k]);
        data_ = copy_;
        uploadSize = 2 * count;
    }
    cache_->release(buffer_);
    buffer_ = 0;
    if (size <= 255)
        return;
    buffer_ = cache_->acquire(uploadSize, data_);
}

void COpenGLElementArray::draw(GLenum mode, std::uintptr_t offset, GLsizei count) const
{
    if (buffer_) {
        gl().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
        gl().drawElements(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(offset));
        gl().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        gl().drawElements(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<const std::uint8_t*>(data_) + offset);
    }
}

} // namespace tmrender
} // namespace tme
