#pragma once

#include <cstddef>

namespace tme {

// A block of at least `size` bytes at `alignment` (a power of two, at least the size of a
// pointer). Throws std::bad_alloc when no block can be had. Give it back with aligned_free.
void* aligned_alloc(std::size_t size, std::size_t alignment);

// Gives back a block of aligned_alloc; null is allowed.
void aligned_free(void* block);

} // namespace tme
