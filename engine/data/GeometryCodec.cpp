#include "engine/data/GeometryCodec.h"

#include "data/unicore/prefix_uint.h"

#include <algorithm>

namespace tme {
namespace tmrender {

std::uint32_t compressed_length(unsigned char first)
{
    return static_cast<std::uint32_t>(1 + unicore::prefix_uint_extra_bytes(first));
}

std::int32_t read_signed_compressed(const unsigned char* bytes, std::uint32_t length)
{
    if (!bytes)
        return 0;
    if (length > 5 || length == 0)
        throw std::overflow_error("integer overflow");
    if (length == 5) {
        const unsigned high = bytes[0] & 0x07;
        const unsigned sign = (bytes[1] & 0x80) ? 0x07 : 0;
        if (high != sign)
            throw std::overflow_error("integer overflow");
        const std::uint32_t value = (std::uint32_t(bytes[1]) << 24) | (std::uint32_t(bytes[2]) << 16) |
                                    (std::uint32_t(bytes[3]) << 8) | bytes[4];
        return static_cast<std::int32_t>(value);
    }
    // 7 value bits per byte of the code: the first byte's bits below its prefix, then the rest.
    const unsigned bits = 7 * length;
    std::uint32_t value = bytes[0] & (0xFFu >> length);
    for (std::uint32_t i = 1; i < length; ++i)
        value = (value << 8) | bytes[i];
    const std::uint32_t sign = 1u << (bits - 1);
    if (value & sign)
        value |= ~((sign << 1) - 1);
    return static_cast<std::int32_t>(value);
}

float BlockReader::unsignedCompressed()
{
    need(1);
    const std::uint32_t length = compressed_length(bytes_[position_]);
    need(length);
    const std::uint32_t value = unicore::decode_prefix_uint(bytes_ + position_, length);
    position_ += length;
    return fixed_to_float(static_cast<std::int32_t>(value));
}

const char* BlockReader::text()
{
    const unsigned char* start = bytes_ + position_;
    const void* zero = std::memchr(start, 0, length_ - position_);
    if (!zero)
        throw std::runtime_error("Geometry record runs past its block");
    position_ += static_cast<std::uint32_t>(static_cast<const unsigned char*>(zero) - start) + 1;
    return reinterpret_cast<const char*>(start);
}

void PointBuffer::grow()
{
    const std::uint32_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
    std::uint8_t* data = new std::uint8_t[8 * std::size_t(capacity)];
    if (count_)
        std::copy(data_, data_ + 8 * std::size_t(count_), data);
    delete[] data_;
    data_ = data;
    capacity_ = capacity;
}

} // namespace tmrender
} // namespace tme
