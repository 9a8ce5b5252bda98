#pragma once

#include <cstdint>
#include <vector>

namespace BTreeUtils {

// Appends bits least significant first to a byte vector it does not own: bit i of the stream is
// bit (i mod 8) of byte i div 8. Finish stores the last partial byte, its unused bits zero.
class BitWriter
{
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Appends the n low bits (0..32) of `bits`.
    void Put(std::uint64_t bits, int n)
    {
        if (n <= 0)
            return;
        buffer_ |= (bits & ((std::uint64_t(1) << n) - 1)) << count_;
        count_ += n;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            count_ -= 8;
        }
    }

    // Appends n (0..64) bits, least significant first.
    void PutLong(std::uint64_t bits, int n)
    {
        if (n > 32) {
            Put(bits, 32);
            bits >>= 32;
            n -= 32;
        }
        Put(bits, n);
    }

    void Finish()
    {
        if (count_ > 0)
            out_.push_back(static_cast<std::uint8_t>(buffer_));
        buffer_ = 0;
        count_ = 0;
    }

    std::size_t BitsWritten() const { return out_.size() * 8 + static_cast<std::size_t>(count_); }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;   // count_ bits (below 8) not yet stored
    int count_ = 0;
};

} // namespace BTreeUtils
