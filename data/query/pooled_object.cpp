#include "data/query/pooled_object.h"

#include <new>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#define QZ_POOLED_OBJECT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QZ_POOLED_OBJECT_HEAP 1
#endif
#endif

namespace VortData {

#ifndef QZ_POOLED_OBJECT_HEAP

namespace {

constexpr std::size_t pool_granule = 32;   // bytes of one size class step
constexpr std::size_t pool_classes = 32;   // blocks of up to 1 KB are kept
constexpr unsigned int pool_depth = 64;    // blocks kept per size class: about 1 MB at most

struct free_block
{
    free_block* next;
};

// The blocks a thread keeps, by size class. Plain data, so that reaching it costs no guard;
// the thread's pool_release frees the blocks when the thread ends.
struct block_pool
{
    free_block* heads[pool_classes];
    unsigned int counts[pool_classes];
    bool registered;   // pool_release is set up
    bool gone;         // the thread is ending: blocks go straight back to the heap
};

thread_local block_pool thread_blocks;

struct pool_release
{
    ~pool_release()
    {
        thread_blocks.gone = true;
        for (free_block*& head : thread_blocks.heads)
            while (head != nullptr)
                ::operator delete(std::exchange(head, head->next));
    }
};

void* take_block(block_pool& p, std::size_t size_class)
{
    if (!p.registered) {
        thread_local pool_release release;
        (void)release;
        p.registered = true;
    }
    free_block* block = p.heads[size_class];
    if (block == nullptr)
        return ::operator new((size_class + 1) * pool_granule);
    p.heads[size_class] = block->next;
    --p.counts[size_class];
    return block;
}

bool keep_block(block_pool& p, void* block, std::size_t size_class)
{
    if (p.counts[size_class] >= pool_depth)
        return false;
    p.heads[size_class] = ::new (block) free_block{p.heads[size_class]};
    ++p.counts[size_class];
    return true;
}

// The size class of a block of `size` bytes; pool_classes when it is too large to keep.
std::size_t size_class_of(std::size_t size)
{
    const std::size_t size_class = size == 0 ? 0 : (size - 1) / pool_granule;
    return size_class < pool_classes ? size_class : pool_classes;
}

} // namespace

void* pooled_object::operator new(std::size_t size)
{
    const std::size_t size_class = size_class_of(size);
    block_pool& p = thread_blocks;
    if (size_class == pool_classes || p.gone)
        return ::operator new(size_class == pool_classes ? size : (size_class + 1) * pool_granule);
    return take_block(p, size_class);
}

void pooled_object::operator delete(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const std::size_t size_class = size_class_of(size);
    block_pool& p = thread_blocks;
    if (size_class == pool_classes || p.gone || !keep_block(p, block, size_class))
        ::operator delete(block);
}

#else

void* pooled_object::operator new(std::size_t size)
{
    return ::operator new(size);
}

void pooled_object::operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

#endif

} // namespace VortData
