#include "engine/render/CBufferCache.h"

#include "engine/render/GLFunctions.h"

#include <cstring>

namespace tme {
namespace tmrender {
namespace glesv2 {

CBufferCache::CBufferCache(GLenum target) : target_(target)
{
}

CBufferCache::~CBufferCache()
{
    for (const auto& entry : free_)
        gl().deleteBuffers(1, &entry.second);
}

GLuint CBufferCache::acquire(std::uint32_t size, const void* data)
{
    GLuint name = 0;
    std::uint32_t allocated = size;
    // Sizes beyond the signed range cannot be a free list key; they never match a free buffer.
    auto found = size <= 0x7FFFFFFFu ? free_.lower_bound(std::int32_t(size)) : free_.end();
    if (found != free_.end()) {
        name = found->second;
        allocated = std::uint32_t(found->first);
        free_.erase(found);
    } else {
        gl().genBuffers(1, &name);
    }
    if (staging_.size() < allocated)
        staging_.resize(allocated, 0);
    if (size && data)
        std::memcpy(staging_.data(), data, size);
    gl().bindBuffer(target_, name);
    gl().bufferData(target_, GLsizeiptr(allocated), staging_.data(), GL_DYNAMIC_DRAW);
    gl().bindBuffer(target_, 0);
    sizes_.emplace(name, allocated);
    return name;
}

void CBufferCache::release(GLuint name)
{
    if (name == 0)
        return;
    const auto size = sizes_.find(name);
    // A name this cache never handed out is not taken.
    if (size == sizes_.end())
        return;
    free_.emplace(std::int32_t(size->second), name);
}

void CBufferCache::purge()
{
    for (const auto& entry : free_) {
        gl().deleteBuffers(1, &entry.second);
        sizes_.erase(entry.second);
    }
    free_.clear();
}

} // namespace glesv2
} // namespace tmrender
} // namespace tme
