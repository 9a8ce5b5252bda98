#pragma once

#include "engine/render/IRenderBufferObject.h"

#include <qopengl.h>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {
namespace glesv2 {

class CBufferCache;

// The vertex type index of the engine's vertex streams: float.
extern const int g_vertex_data_type;

// GL's component type of a vertex type index: 0 GL_BYTE, 1 GL_UNSIGNED_BYTE, 2 GL_SHORT,
// 3 GL_UNSIGNED_SHORT, 4 GL_FIXED, 5 GL_FLOAT; any other index GL_BYTE.
GLenum vertexTypeOf(int typeIndex);

// One vertex attribute for GL: a buffer from the GL_ARRAY_BUFFER cache once data was uploaded,
// else client memory. The array shares a cache owned through a shared pointer; any other cache
// must outlive the array. GL thread only.
class IVertexAttribArray : public IRenderBufferObject
{
public:
    IVertexAttribArray(int componentCount, int stride, GLenum type, CBufferCache* cache);
    ~IVertexAttribArray() override;

    // Points attribute `location` at the data, `offset` bytes in: the buffer (left bound to
    // GL_ARRAY_BUFFER) or the client memory.
    void bind(GLuint location, std::uintptr_t offset) const;

    GLuint bufferName() const { return buffer_; }
    const void* clientData() const { return client_; }
    int stride() const { return stride_; }
    int componentCount() const { return components_; }
    GLenum type() const { return type_; }

protected:
    // Gives the old buffer back and takes one holding `size` bytes of `data`.
    void upload(const void* data, unsigned size);

    GLuint buffer_ = 0;
    const void* client_ = nullptr;

private:
    int stride_;
    int components_;
    GLenum type_;
    CBufferCache* cache_;
    // Keeps a shared cache alive as long as the array; empty for any other cache.
    std::shared_ptr<CBufferCache> sharedCache_;
};

// An attribute of caller data, unchanged; the data stays the caller's.
class CVertexAttribArray : public IVertexAttribArray
{
public:
    CVertexAttribArray(const void* data, unsigned size, int componentCount, int stride, int typeIndex, int usage,
                       CBufferCache* cache);
    void setData(const void* data, unsigned size, int usage) override;
};

// A colour attribute from packed 0xAARRGGBB colours: four floats R, G, B, A in [0, 1] per
// colour, owned by the array.
class CColorVertexAttribArray : public IVertexAttribArray
{
public:
    CColorVertexAttribArray(const std::uint32_t* colours, unsigned count, int usage, CBufferCache* cache);
    ~CColorVertexAttribArray() override;
    // `size` is the byte size of the packed colours.
    void setColors(const std::uint32_t* colours, unsigned size, int usage);
    void setData(const void* data, unsigned size, int usage) override;

private:
    float* floats_ = nullptr;
};

} // namespace glesv2
} // namespace tmrender
} // namespace tme
