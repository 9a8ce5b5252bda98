#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace unicore {

// Value of a prefix-length integer whose k bytes are in memory (k = 1 + extra bytes).
// Throws std::overflow_error "integer overflow" when k > 5 or the value exceeds 32 bits.
std::uint32_t decode_prefix_uint(const unsigned char* bytes, std::size_t k);

// Number of extra bytes announced by the first byte of a prefix-length integer (0 to 8).
// Throws std::runtime_error "invalid compressed integral format" for 111111xx.
std::size_t prefix_uint_extra_bytes(unsigned char first);

} // namespace unicore
