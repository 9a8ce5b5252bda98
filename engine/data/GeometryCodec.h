#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {

// The total length (1 to 9) of a prefix-length integer from its first byte; throws
// std::runtime_error "invalid compressed integral format" for FC to FF.
std::uint32_t compressed_length(unsigned char first);

// The signed value of a prefix-length code of `length` bytes (two's complement below the
// prefix). Null bytes give 0. Throws std::overflow_error "integer overflow" for lengths above 5
// and for 5-byte codes whose first-byte bits disagree with the sign of the next byte.
std::int32_t read_signed_compressed(const unsigned char* bytes, std::uint32_t length);

// A signed 16.16 value as a float, low bits dropped (rounding toward zero). Integer operations
// only.
[[gnu::always_inline]] inline float fixed_to_float(std::int32_t value)
{
    if (value == 0)
        return 0.0f;
    const std::uint32_t sign = value < 0 ? 0x80000000u : 0;
    const std::uint32_t m = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    const int e = 31 - __builtin_clz(m);
    const std::uint32_t mantissa = (e <= 23 ? m << (23 - e) : m >> (e - 23)) & 0x7FFFFFu;
    const std::uint32_t bits = sign | (std::uint32_t(e + 111) << 23) | mantissa;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// Reads the records of one geometry block held in memory. Every read checks the block's end
// and throws std::runtime_error "Geometry record runs past its block" instead of reading beyond.
class BlockReader
{
public:
    BlockReader(const unsigned char* bytes, std::uint32_t length) : bytes_(bytes), length_(length) {}

    bool atEnd() const { return position_ >= length_; }
    std::uint32_t position() const { return position_; }

    template <typename T>
    T fixedField()
    {
        need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_ + position_, sizeof value);
        position_ += sizeof value;
        return value;
    }
    std::uint8_t u8() { return fixedField<std::uint8_t>(); }
    std::uint16_t u16() { return fixedField<std::uint16_t>(); }
    std::int32_t i32() { return fixedField<std::int32_t>(); }
    float fixed() { return fixed_to_float(i32()); }
    // A signed prefix-length delta, converted. Always inline: the decoding loops are made of it.
    [[gnu::always_inline]] float delta()
    {
        need(1);
        const unsigned char* p = bytes_ + position_;
        const std::uint32_t available = length_ - position_;
        // Codes of 1 to 4 bytes (7, 14, 21, 28 value bits) decode inline, sign-extended; longer
        // ones, and codes cut short by the block's end, take the checked path.
        if (p[0] < 0x80) {
            position_ += 1;
            return fixed_to_float(SignExtend(p[0], 7));
        }
        if (p[0] < 0xC0 && available >= 2) {
            position_ += 2;
            return fixed_to_float(SignExtend((std::uint32_t(p[0] & 0x3F) << 8) | p[1], 14));
        }
        if (p[0] >= 0xC0 && p[0] < 0xE0 && available >= 3) {
            position_ += 3;
            return fixed_to_float(SignExtend((std::uint32_t(p[0] & 0x1F) << 16) | (std::uint32_t(p[1]) << 8) | p[2], 21));
        }
        if (p[0] >= 0xE0 && p[0] < 0xF0 && available >= 4) {
            position_ += 4;
            return fixed_to_float(SignExtend((std::uint32_t(p[0] & 0x0F) << 24) | (std::uint32_t(p[1]) << 16) |
                                                 (std::uint32_t(p[2]) << 8) | p[3],
                                             28));
        }
        const std::uint32_t length = compressed_length(p[0]);
        need(length);
        const std::int32_t value = read_signed_compressed(p, length);
        position_ += length;
        return fixed_to_float(value);
    }
    // An unsigned prefix-length value, converted as a 16.16 value.
    float unsignedCompressed();
    // Passes over one prefix-length code by its first byte (lengths 6 to 9 included).
    void skipCompressed()
    {
        need(1);
        const std::uint32_t length = compressed_length(bytes_[position_]);
        need(length);
        position_ += length;
    }
    void skip(std::uint32_t count)
    {
        need(count);
        position_ += count;
    }
    // A zero-ended UTF-8 text (the zero is consumed).
    const char* text();

private:
    static std::int32_t SignExtend(std::uint32_t value, unsigned bits)
    {
        const unsigned shift = 32 - bits;
        return static_cast<std::int32_t>(value << shift) >> shift;
    }
    void need(std::uint64_t count) const
    {
        if (position_ + count > length_)
            throw std::runtime_error("Geometry record runs past its block");
    }

    const unsigned char* bytes_;
    std::uint32_t length_;
    std::uint32_t position_ = 0;
};

// The vertices of a block's lines or areas: (x, y) float pairs in a byte array that a vertex
// stream can adopt, growing to 64 pairs from empty and doubling after that.
class PointBuffer
{
public:
    explicit PointBuffer(std::uint32_t capacity)
        : capacity_(capacity), data_(capacity ? new std::uint8_t[8 * std::size_t(capacity)] : nullptr)
    {
    }
    ~PointBuffer() { delete[] data_; }
    PointBuffer(const PointBuffer&) = delete;
    PointBuffer& operator=(const PointBuffer&) = delete;

    void append(float x, float y)
    {
        if (count_ == capacity_)
            grow();
        std::memcpy(data_ + 8 * std::size_t(count_), &x, 4);
        std::memcpy(data_ + 8 * std::size_t(count_) + 4, &y, 4);
        ++count_;
    }
    // Room for `n` more pairs, counted as appended; the caller writes them (x, y, x, y, ...).
    // The byte array holds them as floats (a byte array may hold objects of any type).
    float* extend(std::uint32_t n)
    {
        while (std::uint64_t(count_) + n > capacity_)
            grow();
        float* out = reinterpret_cast<float*>(data_ + 8 * std::size_t(count_));
        count_ += n;
        return out;
    }
    float x(std::uint32_t i) const { return coordinate(8 * std::size_t(i)); }
    float y(std::uint32_t i) const { return coordinate(8 * std::size_t(i) + 4); }
    std::uint32_t count() const { return count_; }
    std::uint8_t* data() const { return data_; }
    // Empties the buffer, keeping its array for the next points.
    void clear() { count_ = 0; }
    // Empties the buffer and frees its array.
    void discard()
    {
        delete[] data_;
        data_ = nullptr;
        count_ = capacity_ = 0;
    }
    // Hands the array over when it is exactly full (the buffer is then empty); null otherwise.
    std::uint8_t* release()
    {
        if (count_ != capacity_ || !data_)
            return nullptr;
        std::uint8_t* data = data_;
        data_ = nullptr;
        count_ = capacity_ = 0;
        return data;
    }

private:
    float coordinate(std::size_t offset) const
    {
        float value;
        std::memcpy(&value, data_ + offset, 4);
        return value;
    }
    void grow();

    std::uint32_t count_ = 0;
    std::uint32_t capacity_;
    std::uint8_t* data_;
};

} // namespace tmrender
} // namespace tme
