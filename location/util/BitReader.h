#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace BTreeUtils {

// A stream that ends early or holds what its format does not allow.
class StreamError : public std::runtime_error
{
public:
    explicit StreamError(const std::string& message) : std::runtime_error(message) {}
};

// Reads bits least significant first from a byte range it does not own: bit i of the stream is
// bit (i mod 8) of byte i div 8. Never reads outside the range; asking for bits beyond its end
// throws StreamError. One thread at a time.
class BitReader
{
public:
    BitReader(const std::uint8_t* data, std::size_t size) : pos_(data), end_(data + size) {}

    // The next n bits (0..32) without consuming them; bits past the end read as zero.
    std::uint32_t Peek(int n)
    {
        Refill();
        return static_cast<std::uint32_t>(buffer_ & Mask(n));
    }

    // Consumes n bits (0..32) that were peeked or are known to be there.
    void Skip(int n)
    {
        if (n > count_) {
            Refill();
            if (n > count_)
                throw StreamError("truncated stream");
        }
        buffer_ >>= n;
        count_ -= n;
    }

    // Reads n bits (0..32).
    std::uint32_t Get(int n)
    {
        const std::uint32_t bits = Peek(n);
        Skip(n);
        return bits;
    }

    bool GetBit() { return Get(1) != 0; }

    // Fast path of a caller that decodes a whole item at once: Fill, then, when Buffered covers
    // the item, TakeBuffered for its parts without further checks.
    void Fill() { Refill(); }
    int Buffered() const { return count_; }
    std::uint32_t TakeBuffered(int n)
    {
        const auto bits = static_cast<std::uint32_t>(buffer_ & Mask(n));
        buffer_ >>= n;
        count_ -= n;
        return bits;
    }
    std::uint32_t PeekBuffered(int n) const { return static_cast<std::uint32_t>(buffer_ & Mask(n)); }


private:
    static std::uint64_t Mask(int n) { return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1; }

    // Keeps at least 56 bits buffered while the input lasts.
    void Refill()
    {
        if (count_ >= 56)
            return;
        if (end_ - pos_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, pos_, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            word = __builtin_bswap64(word);
#endif
            buffer_ |= word << count_;
            pos_ += (63 - count_) >> 3;
            count_ |= 56;
            return;
        }
        while (count_ <= 56 && pos_ < end_) {
            buffer_ |= std::uint64_t(*pos_++) << count_;
            count_ += 8;
        }
    }

    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    std::uint64_t buffer_ = 0;   // the next count_ bits of the stream, least significant first
    int count_ = 0;
};

} // namespace BTreeUtils
