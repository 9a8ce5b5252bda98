#include "engine/render/software/AlignedAlloc.h"

#include <cstdlib>
#include <new>

namespace tme {

void* aligned_alloc(std::size_t size, std::size_t alignment)
{
    void* block = nullptr;
    if (posix_memalign(&block, alignment, size ? size : 1) != 0 || !block)
        throw std::bad_alloc();
    return block;
}

void aligned_free(void* block)
{
    std::free(block);
}

} // namespace tme
