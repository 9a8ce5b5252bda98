#pragma once

#include <qopengl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tme {
namespace tmrender {
namespace glesv2 {

// The GL buffers of one target, recycled by size. acquire hands out a buffer filled with the
// caller's data (the smallest free one that fits, else a new one); release takes it back under
// the size it was created with. A cache owned through a shared pointer (the renderer's) is
// shared by every array made on it, so buffers go back to a live pool and the last owner deletes
// the free ones; any other cache must outlive its arrays. GL thread only.
class CBufferCache : public std::enable_shared_from_this<CBufferCache>
{
public:
    explicit CBufferCache(GLenum target);
    CBufferCache(const CBufferCache&) = delete;
    CBufferCache& operator=(const CBufferCache&) = delete;
    // Deletes the free buffers; buffers in use are not touched.
    ~CBufferCache();

    // A buffer holding the first `size` bytes of `data`; afterwards no buffer is bound to the
    // target. The store is the buffer's full allocated size, specified GL_DYNAMIC_DRAW.
    GLuint acquire(std::uint32_t size, const void* data);
    // Gives back a buffer of acquire; 0 is ignored.
    void release(GLuint name);
    // Deletes every free buffer.
    void purge();

    GLenum target() const { return target_; }
    std::size_t freeCount() const { return free_.size(); }

private:
    std::multimap<std::int32_t, GLuint> free_; // by allocated size, then by release order
    std::unordered_map<GLuint, std::uint32_t> sizes_;
    GLenum target_;
    std::vector<std::uint8_t> staging_;
};

} // namespace glesv2
} // namespace tmrender
} // namespace tme
