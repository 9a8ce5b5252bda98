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
constexpr std::size_t pool_classes = 64;   // blocks of up to 2 KB are kept
constexpr unsigned int pool_depth = 128;   // blocks kept per size class

// The blocks a thread keeps, by size class; freed with the thread.
class block_pool
{
public:
    ~block_pool();
    void* take(std::size_t size_class);
    bool keep(void* block, std::size_t size_class);

private:
    struct free_block
    {
        free_block* next;
    };
    free_block* heads_[pool_classes] = {};
    unsigned int counts_[pool_classes] = {};
};

// Set once the thread's pool is gone (objects deleted during the thread's last destructors).
thread_local bool pool_gone = false;
thread_local block_pool pool;

block_pool::~block_pool()
{
    pool_gone = true;
    for (free_block*& head : heads_)
        while (head != nullptr)
            ::operator delete(std::exchange(head, head->next));
}

void* block_pool::take(std::size_t size_class)
{
    free_block* block = heads_[size_class];
    if (block == nullptr)
        return ::operator new((size_class + 1) * pool_granule);
    heads_[size_class] = block->next;
    --counts_[size_class];
    return block;
}

bool block_pool::keep(void* block, std::size_t size_class)
{
    if (counts_[size_class] >= pool_depth)
        return false;
    heads_[size_class] = ::new (block) free_block{heads_[size_class]};
    ++counts_[size_class];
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
    if (size_class == pool_classes || pool_gone)
        return ::operator new(size_class == pool_classes ? size : (size_class + 1) * pool_granule);
    return pool.take(size_class);
}

void pooled_object::operator delete(void* block, std::size_t size) noexcept
{
    if (block == nullptr)
        return;
    const std::size_t size_class = size_class_of(size);
    if (size_class == pool_classes || pool_gone || !pool.keep(block, size_class))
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
