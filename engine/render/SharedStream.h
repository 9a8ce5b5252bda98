#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// Base of the streams that scene data and render nodes share. The count starts at 0: whoever
// keeps the stream calls grab, and the drop of the last reference deletes it. Any thread.
class SharedStream
{
public:
    SharedStream() = default;
    SharedStream(const SharedStream&) = delete;
    SharedStream& operator=(const SharedStream&) = delete;
    virtual ~SharedStream() = default;

    void grab() const { refCount_.fetch_add(1, std::memory_order_relaxed); }
    // True when this call deleted the stream.
    bool drop() const
    {
        if (refCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            delete this;
            return true;
        }
        return false;
    }
    int referenceCount() const { return refCount_.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<int> refCount_{0}; // the only shared state; atomic
};

// Vertex format flags: bit 0 positions with z; the other bits add attributes after the position.
enum VertexFormat : std::uint32_t {
    VertexHasZ = 1u << 0,
};

// Interleaved vertices. The position is the first 8 (x, y) or 12 (x, y, z) bytes of a vertex.
class SVertexStream : public SharedStream
{
public:
    ~SVertexStream() override { delete[] data; }

    // Frees the current data and takes `count` vertices of `format`. With `copy` the stream
    // copies count × stride bytes into an array of its own; without, it adopts `vertices`,
    // which must come from new[].
    void assign(std::uint8_t* vertices, std::uint32_t count, std::uint32_t format, bool copy);

    // Bytes per vertex of a format.
    static std::uint32_t strideOf(std::uint32_t format);

    std::uint8_t* data = nullptr;
    std::uint32_t vertexCount = 0;
    std::uint32_t stride = 8;
    std::uint32_t format = 0;
};

// Packed colours 0xAARRGGBB; the software road reads them as premultiplied ARGB words.
class SColorStream : public SharedStream
{
public:
    SColorStream() = default;
    explicit SColorStream(const std::vector<std::uint32_t>& colours);
    ~SColorStream() override { delete[] colors; }

    std::uint32_t count = 0;
    std::uint32_t* colors = nullptr;
};

class ITexture2d;

// Textures, one reference held on each; given back when the stream dies or is refilled.
class STextureStream : public SharedStream
{
public:
    ~STextureStream() override;
    void setTextures(const std::vector<ITexture2d*>& textures);

    std::uint32_t count = 0;
    ITexture2d** textures = nullptr;

private:
    void releaseTextures();
};

} // namespace tmrender
} // namespace tme
