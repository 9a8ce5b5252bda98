#pragma once

#include "engine/render/IRenderBufferObject.h"

#include <qopengl.h>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

namespace glesv2 {
class CBufferCache;
}

// The indices of indexed draws. GL always receives 16-bit indices: 32-bit ones are narrowed
// once, at upload, to an owned copy (indices above 65535 wrap). Lists of more than 255 bytes go
// into a buffer of the GL_ELEMENT_ARRAY_BUFFER cache; smaller 16-bit lists are read from the
// caller's memory at every draw, so the caller keeps them alive. A cache owned through a shared
// pointer is shared by the array; any other cache must outlive it. GL thread only.
class COpenGLElementArray : public IRenderBufferObject
{
public:
    COpenGLElementArray(const void* indices, unsigned count, bool sixteenBit, int hint, glesv2::CBufferCache* cache);
    ~COpenGLElementArray() override;

    // `size` is the byte size of the source indices.
    void setData(const void* indices, unsigned size, int hint) override;
    // Draws `count` indices from byte `offset` of the 16-bit list.
    void draw(GLenum mode, std::uintptr_t offset, GLsizei count) const;

    GLuint bufferName() const { return buffer_; }
    const std::uint16_t* indexData() const { return data_; }
    GLenum sourceType() const { return sourceType_; }

private:
    GLuint buffer_ = 0;
    const std::uint16_t* data_ = nullptr;
    GLenum sourceType_;
    glesv2::CBufferCache* cache_;
    // Keeps a cache owned through a shared pointer alive as long as the array.
    std::shared_ptr<glesv2::CBufferCache> sharedCache_;
    std::uint16_t* copy_ = nullptr;
};

} // namespace tmrender
} // namespace tme
