#include "engine/data/SharedStream.h"

#include "engine/render/ITexture2d.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace tme {
namespace tmrender {

std::int32_t stream_truncate_to_int32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

namespace {

// The bytes of `count` elements of `elementSize`; a stream is uploaded as one block whose size is
// a 32-bit value, so anything larger is refused before the stream changes.
std::size_t stream_bytes(std::uint32_t count, std::uint64_t elementSize, const char* operation)
{
    const std::uint64_t bytes = std::uint64_t(count) * elementSize;
    if (bytes > std::numeric_limits<std::uint32_t>::max())
        throw std::runtime_error(std::string(operation) + ": size overflow");
    return std::size_t(bytes);
}

template <typename T>
T* stream_copy_of(const T* source, std::size_t n)
{
    T* copy = new T[n];
    std::memcpy(copy, source, n * sizeof(T));
    return copy;
}

// Stores one word of a vector stream; integer codes keep the bit pattern of a 32-bit integer.
void stream_store(float* to, float value, bool integers)
{
    if (!integers) {
        *to = value;
        return;
    }
    const std::int32_t word = stream_truncate_to_int32(value);
    std::memcpy(to, &word, 4);
}

void stream_store(float* to, std::int32_t value, bool integers)
{
    if (integers)
        std::memcpy(to, &value, 4);
    else
        *to = static_cast<float>(value);
}

// The words of valueCount / components elements of `type` made from `values` (null: none).
template <typename Value>
float* stream_converted(const Value* values, std::uint32_t valueCount, std::uint32_t type, std::uint32_t& elements)
{
    const std::uint32_t components = SVectorStream::componentsForType(type);
    elements = values ? valueCount / components : 0;
    const std::size_t words = stream_bytes(elements, 4u * components, "SVectorStream::convertFrom") / 4;
    if (words == 0)
        return nullptr;
    float* fresh = new float[words];
    const bool integers = SVectorStream::holdsIntegers(type);
    for (std::size_t i = 0; i < words; ++i)
        stream_store(&fresh[i], values[i], integers);
    return fresh;
}

} // namespace

// ---- vertices

SVertexStream::~SVertexStream()
{
    delete[] data;
}

std::uint32_t SVertexStream::strideForFormat(std::uint32_t format)
{
    std::uint32_t stride = 8;
    if (format & VertexHasZ)
        stride += 4;
    if (format & VertexHasAttribute4)
        stride += 4;
    if (format & VertexHasTexCoords)
        stride += 8;
    if (format & VertexHasNormal)
        stride += 12;
    if (format & VertexHasAttribute12)
        stride += 12;
    if (format & VertexHasByte)
        stride += 1;
    return stride;
}

void SVertexStream::assign(std::uint8_t* vertices, std::uint32_t newCount, std::uint32_t newFormat, bool copy)
{
    const std::uint32_t newStride = strideForFormat(newFormat);
    const std::size_t bytes = stream_bytes(newCount, newStride, "SVertexStream::assign");
    std::uint8_t* fresh = vertices;
    if (copy)
        fresh = vertices && bytes ? stream_copy_of(vertices, bytes) : nullptr;
    install(fresh, newCount, newFormat);
}

void SVertexStream::allocate(std::uint32_t newCount, std::uint32_t newFormat)
{
    const std::uint32_t newStride = strideForFormat(newFormat);
    const std::size_t bytes = stream_bytes(newCount, newStride, "SVertexStream::allocate");
    std::uint8_t* fresh = bytes ? new std::uint8_t[bytes] : nullptr;
    install(fresh, newCount, newFormat);
}

void SVertexStream::copyFrom(const SVertexStream& other)
{
    const std::size_t bytes = std::size_t(other.count) * other.stride;
    std::uint8_t* fresh = other.data && bytes ? stream_copy_of(other.data, bytes) : nullptr;
    install(fresh, other.count, other.format);
}

void SVertexStream::install(std::uint8_t* fresh, std::uint32_t newCount, std::uint32_t newFormat)
{
    if (fresh != data)
        delete[] data;
    data = fresh;
    format = newFormat;
    stride = strideForFormat(newFormat);
    count = data ? newCount : 0;
}

void SVertexStream::releaseData()
{
    delete[] data;
    data = nullptr;
    count = 0;
}

// ---- vectors

SVectorStream::~SVectorStream()
{
    delete[] data;
}

std::uint32_t SVectorStream::componentsForType(std::uint32_t type)
{
    if (type >= 3 && type <= 5)
        return 2;
    if (type == 6 || type == 7)
        return 3;
    if (type == 8 || type == 9)
        return 4;
    return 1;
}

bool SVectorStream::holdsIntegers(std::uint32_t type)
{
    return type == 0 || type == 3 || type >= 10;
}

void SVectorStream::assign(float* vectors, std::uint32_t newCount, std::uint32_t newType, bool copy)
{
    const std::uint32_t newComponents = componentsForType(newType);
    const std::size_t bytes = stream_bytes(newCount, 4u * newComponents, "SVectorStream::assign");
    float* fresh = vectors;
    if (copy)
        fresh = vectors && bytes ? stream_copy_of(vectors, bytes / 4) : nullptr;
    install(fresh, newCount, newType);
}

void SVectorStream::allocate(std::uint32_t newCount, std::uint32_t newType)
{
    const std::uint32_t newComponents = componentsForType(newType);
    const std::size_t bytes = stream_bytes(newCount, 4u * newComponents, "SVectorStream::allocate");
    float* fresh = bytes ? new float[bytes / 4] : nullptr;
    install(fresh, newCount, newType);
}

void SVectorStream::copyFrom(const SVectorStream& other)
{
    const std::size_t words = std::size_t(other.count) * other.components;
    float* fresh = other.data && words ? stream_copy_of(other.data, words) : nullptr;
    install(fresh, other.count, other.type);
}

void SVectorStream::convertFrom(const float* values, std::uint32_t valueCount, std::uint32_t newType)
{
    std::uint32_t elements = 0;
    float* fresh = stream_converted(values, valueCount, newType, elements);
    install(fresh, elements, newType);
}

void SVectorStream::convertFrom(const std::int32_t* values, std::uint32_t valueCount, std::uint32_t newType)
{
    std::uint32_t elements = 0;
    float* fresh = stream_converted(values, valueCount, newType, elements);
    install(fresh, elements, newType);
}

void SVectorStream::install(float* fresh, std::uint32_t newCount, std::uint32_t newType)
{
    if (fresh != data)
        delete[] data;
    data = fresh;
    type = newType;
    components = componentsForType(newType);
    count = data ? newCount : 0;
}

void SVectorStream::releaseData()
{
    delete[] data;
    data = nullptr;
    count = 0;
}

std::int32_t SVectorStream::integerAt(std::size_t index) const
{
    std::int32_t word;
    std::memcpy(&word, &data[index], 4);
    return word;
}

// ---- textures

namespace {

// Drops the references of `entries` from the last to the first and frees the array.
void stream_release_textures(ITexture2d** entries, std::uint32_t n)
{
    for (std::uint32_t i = n; i-- > 0;)
        if (entries[i])
            intrusive_ptr_release(entries[i]);
    delete[] entries;
}

// A new array of `n` entries referencing the first n entries of `source` (all null without one).
ITexture2d** stream_reference_textures(ITexture2d* const* source, std::uint32_t n, const char* operation)
{
    stream_bytes(n, sizeof(ITexture2d*), operation);
    if (n == 0)
        return nullptr;
    auto** entries = new ITexture2d*[n]();
    if (source)
        for (std::uint32_t i = 0; i < n; ++i) {
            entries[i] = source[i];
            if (entries[i])
                intrusive_ptr_add_ref(entries[i]);
        }
    return entries;
}

} // namespace

STextureStream::~STextureStream()
{
    stream_release_textures(data, count);
}

void STextureStream::assign(ITexture2d* const* textures, std::uint32_t newCount)
{
    ITexture2d** fresh = stream_reference_textures(textures, newCount, "STextureStream::assign");
    releaseData();
    data = fresh;
    count = data ? newCount : 0;
}

void STextureStream::copyFrom(const STextureStream& other)
{
    assign(other.data, other.data ? other.count : 0);
}

void STextureStream::releaseData()
{
    ITexture2d** old = data;
    const std::uint32_t n = count;
    data = nullptr;
    count = 0;
    stream_release_textures(old, n);
}

} // namespace tmrender
} // namespace tme
