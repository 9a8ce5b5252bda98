#include "engine/render/IVertexAttribArray.h"

#include "engine/render/CBufferCache.h"
#include "engine/render/GLFunctions.h"

namespace tme {
namespace tmrender {
namespace glesv2 {

const int g_vertex_data_type = 5;

GLenum vertexTypeOf(int typeIndex)
{
    static const GLenum types[6] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_FIXED, GL_FLOAT};
    return typeIndex >= 0 && typeIndex < 6 ? types[typeIndex] : GL_BYTE;
}

IVertexAttribArray::IVertexAttribArray(int componentCount, int stride, GLenum type, CBufferCache* cache)
    : stride_(stride), components_(componentCount), type_(type), cache_(cache), sharedCache_(cache ? cache->weak_from_this().lock() : nullptr)
{
}

IVertexAttribArray::~IVertexAttribArray()
{
    cache_->release(buffer_);
}

void IVertexAttribArray::upload(const void* data, unsigned size)
{
    cache_->release(buffer_);
    buffer_ = 0;
    buffer_ = cache_->acquire(size, data);
}

void IVertexAttribArray::bind(GLuint location, std::uintptr_t offset) const
{
    if (buffer_) {
        gl().bindBuffer(GL_ARRAY_BUFFER, buffer_);
        gl().vertexAttribPointer(location, components_, type_, GL_FALSE, stride_,
                                 reinterpret_cast<const void*>(offset));
    } else {
        gl().vertexAttribPointer(location, components_, type_, GL_FALSE, stride_,
                                 static_cast<const std::uint8_t*>(client_) + offset);
    }
}

CVertexAttribArray::CVertexAttribArray(const void* data, unsigned size, int componentCount, int stride,
                                       int typeIndex, int, CBufferCache* cache)
    : IVertexAttribArray(componentCount, stride, vertexTypeOf(typeIndex), cache)
{
    client_ = data;
    if (size != 0)
        upload(data, size);
}

void CVertexAttribArray::setData(const void* data, unsigned size, int)
{
    client_ = data;
    upload(data, size);
}

CColorVertexAttribArray::CColorVertexAttribArray(const std::uint32_t* colours, unsigned count, int usage,
                                                 CBufferCache* cache)
    : IVertexAttribArray(4, 16, GL_FLOAT, cache)
{
    setColors(colours, 4 * count, usage);
}

CColorVertexAttribArray::~CColorVertexAttribArray()
{
    delete[] floats_;
}

void CColorVertexAttribArray::setColors(const std::uint32_t* colours, unsigned size, int)
{
    delete[] floats_;
    floats_ = nullptr;
    client_ = nullptr;
    const unsigned count = size / 4;
    floats_ = new float[std::size_t(count) * 4];
    client_ = floats_;
    const float scale = 0.003921569f;
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t v = colours[i];
        floats_[4 * i + 0] = float((v >> 16) & 0xFF) * scale;
        floats_[4 * i + 1] = float((v >> 8) & 0xFF) * scale;
        floats_[4 * i + 2] = float(v & 0xFF) * scale;
        floats_[4 * i + 3] = float(v >> 24) * scale;
    }
    upload(floats_, 16 * count);
}

void CColorVertexAttribArray::setData(const void* data, unsigned size, int usage)
{
    setColors(static_cast<const std::uint32_t*>(data), size, usage);
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
