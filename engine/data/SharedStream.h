#pragma once

#include <boost/intrusive_ptr.hpp>

#include <atomic>
#include <cstdint>

namespace tme {
namespace tmrender {

// Base of the streams that map data, animators, scene nodes and render nodes share without
// copying. A new stream has no reference: whoever keeps it calls grab, and the drop of the last
// reference deletes it. Only the reference count is atomic; the contents are guarded by
// nothing, so a stream is filled before it is handed to other threads.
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

    // Number of elements; 0 whenever the stream has no data.
    std::uint32_t count = 0;

private:
    mutable std::atomic<int> refCount_{0}; // guarded: atomic
};

inline void intrusive_ptr_add_ref(const SharedStream* stream)
{
    stream->grab();
}

inline void intrusive_ptr_release(const SharedStream* stream)
{
    stream->drop();
}

// Truncation toward zero into 32 bits, saturating at the limits; NaN gives 0.
std::int32_t stream_truncate_to_int32(float value);

// A counted reference to a stream; null allowed.
template <typename T>
using StreamRef = boost::intrusive_ptr<T>;

// Vertex format flags; each adds its part to every vertex, in this order after x, y.
enum VertexFormat : std::uint32_t {
    VertexHasZ = 0x01,           // z, float
    VertexHasAttribute4 = 0x02,  // 4 bytes the streams do not interpret
    VertexHasTexCoords = 0x04,   // s, t, floats
    VertexHasNormal = 0x08,      // x, y, z, floats
    VertexHasAttribute12 = 0x10, // 12 bytes the streams do not interpret
    VertexHasByte = 0x20,        // one unsigned byte
};

// Interleaved vertices, packed without padding (a vertex of format 0x20 is 9 bytes, so vertices
// are not aligned): count × stride bytes in one array. Every operation that replaces the contents
// throws std::runtime_error ("<operation>: size overflow") when the array would exceed 4 GiB and
// then leaves the stream and the given array as they were.
class SVertexStream : public SharedStream
{
public:
    ~SVertexStream() override;

    // Bytes per vertex: 8, +4 (0x01), +4 (0x02), +8 (0x04), +12 (0x08), +12 (0x10), +1 (0x20);
    // higher bits add nothing.
    static std::uint32_t strideForFormat(std::uint32_t format);

    // Replaces the contents with `count` vertices of `format`. Without `copy` the stream adopts
    // `vertices` (from new[]; even null); with `copy` it copies count × stride bytes. Null
    // vertices give count 0.
    void assign(std::uint8_t* vertices, std::uint32_t count, std::uint32_t format, bool copy);
    // Replaces the contents with room for `count` vertices of `format`, not cleared.
    void allocate(std::uint32_t count, std::uint32_t format);
    // Replaces the contents with a copy of `other` (itself included).
    void copyFrom(const SVertexStream& other);
    // Frees the data: count 0, data null.
    void releaseData();

    std::uint8_t* data = nullptr;
    std::uint32_t stride = 8;
    std::uint32_t format = 0;

private:
    // Frees the old array (unless it is `fresh`) and takes `fresh` with its count and format.
    void install(std::uint8_t* fresh, std::uint32_t newCount, std::uint32_t newFormat);
};

// Vectors of one to four 32-bit words each: count × components words. The type code gives the
// components and whether the words are signed integers (codes 0, 3 and 10 or more) or floats
// (1, 2, 4 to 9). Integer words are kept as their bit patterns; read them with integerAt.
// Failures as for SVertexStream.
class SVectorStream : public SharedStream
{
public:
    ~SVectorStream() override;

    // 1 for codes 0 to 2 and 10 or more, 2 for 3 to 5, 3 for 6 and 7, 4 for 8 and 9.
    static std::uint32_t componentsForType(std::uint32_t type);
    // Whether the words of a code are signed integers.
    static bool holdsIntegers(std::uint32_t type);

    // Replaces the contents with `count` elements of `type`, adopting `vectors` (from new[]) or,
    // with `copy`, copying them. Null vectors give count 0.
    void assign(float* vectors, std::uint32_t count, std::uint32_t type, bool copy);
    // Replaces the contents with room for `count` elements, not cleared.
    void allocate(std::uint32_t count, std::uint32_t type);
    void copyFrom(const SVectorStream& other);
    // Replaces the contents with valueCount / components elements made from `values` (a remainder
    // is ignored): integer codes take each float truncated toward zero, saturating at the 32-bit
    // limits, NaN giving 0; float codes take the floats. Null values give count 0.
    void convertFrom(const float* values, std::uint32_t valueCount, std::uint32_t type);
    // The same from integers: integer codes take the words, float codes each integer as a float.
    void convertFrom(const std::int32_t* values, std::uint32_t valueCount, std::uint32_t type);
    void releaseData();

    // Word `index` (element × components + component) read as a signed integer.
    std::int32_t integerAt(std::size_t index) const;

    float* data = nullptr;
    std::uint32_t components = 1;
    std::uint32_t type = 0;

private:
    void install(float* fresh, std::uint32_t newCount, std::uint32_t newType);
};

class ITexture2d;

// Counted references to textures (rasters); empty slots are null. Each non-null slot holds one
// reference, dropped from the last slot to the first when the stream is released or refilled.
// Failures as for SVertexStream.
class STextureStream : public SharedStream
{
public:
    ~STextureStream() override;

    // Replaces the contents with `count` slots: references to the first `count` entries of
    // `textures`, or all null when `textures` is null.
    void assign(ITexture2d* const* textures, std::uint32_t count);
    // Replaces the contents with new references to the textures of `other` (itself included).
    void copyFrom(const STextureStream& other);
    void releaseData();

    ITexture2d** data = nullptr;
};

} // namespace tmrender
} // namespace tme
