#pragma once

#include <cstdint>

namespace VortData {

// The global uid of a directory or map object: `pk` is its key in its table's primary-key
// index, `gtk` the value its row holds in "uid_gtk". As one 64-bit integer gtk is the high
// half and pk the low half; 0 names no object.
struct object_uid
{
    std::uint32_t gtk = 0;
    std::uint32_t pk = 0;

    static object_uid from_uint64(std::uint64_t value) { return {std::uint32_t(value >> 32), std::uint32_t(value)}; }
    std::uint64_t to_uint64() const { return std::uint64_t(gtk) << 32 | pk; }
    // Whether the uid names an object: not 0, not the reserved invalid uid (gtk 0x3fffffff,
    // pk 0x7fffffff), a gtk with one of its low 15 bits set and a pk from 1 to 0x7fffffff.
    bool is_valid() const
    {
        if (gtk == 0x3fffffffu && pk == 0x7fffffffu)
            return false;
        return (gtk & 0x7fffu) != 0 && pk != 0 && pk <= 0x7fffffffu;
    }
    bool operator==(const object_uid& other) const { return gtk == other.gtk && pk == other.pk; }
    bool operator!=(const object_uid& other) const { return !(*this == other); }
};

} // namespace VortData
