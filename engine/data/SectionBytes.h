#pragma once

#include "engine/io/IReadFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

// `count` bytes read from the file's position into a zero-filled buffer: what a short read
// does not deliver stays 0.
inline std::vector<unsigned char> read_zero_filled(tml::IReadFile* file, std::uint32_t count)
{
    std::vector<unsigned char> bytes(count, 0);
    std::uint32_t done = 0;
    // The file reads at most 2 GiB - 1 at once.
    while (done < count) {
        const auto chunk = static_cast<std::int32_t>(std::min<std::uint32_t>(count - done, 0x40000000u));
        const std::int32_t got = file->read(bytes.data() + done, chunk);
        if (got <= 0)
            break;
        done += static_cast<std::uint32_t>(got);
    }
    return bytes;
}

// Seeks the file to `offset` and reads `count` bytes zero-filled.
inline std::vector<unsigned char> read_zero_filled_at(tml::IReadFile* file, std::uint32_t offset, std::uint32_t count)
{
    if (offset > 0x7FFFFFFFu || !file->seek(static_cast<std::int32_t>(offset)))
        return std::vector<unsigned char>(count, 0);
    return read_zero_filled(file, count);
}

// A little-endian value at `p` (unaligned).
template <typename T>
inline T load_le(const unsigned char* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Fixed-size records taken one after the other from a section held in memory; a record that
// runs past the end is zero-filled there, like a short read of the file.
class RecordSource
{
public:
    explicit RecordSource(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}

    // The next `size` bytes, valid until the next call.
    const unsigned char* take(std::size_t size)
    {
        record_.assign(size, 0);
        if (position_ < bytes_.size())
            std::memcpy(record_.data(), bytes_.data() + position_, std::min(size, bytes_.size() - position_));
        position_ += size;
        return record_.data();
    }
    std::uint64_t position() const { return position_; }

private:
    std::vector<unsigned char> bytes_;
    std::uint64_t position_ = 0;
    std::vector<unsigned char> record_;
};

// Checks a count or size read from the data against what its container can hold.
inline void require(bool holds, const char* message)
{
    if (!holds)
        throw std::runtime_error(message);
}

} // namespace tmrender
} // namespace tme
