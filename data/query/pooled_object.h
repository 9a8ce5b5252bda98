#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace VortData {

// A base for the small objects a query builds and drops by the dozen on every run (column
// scans, filters): their memory is kept per thread after they are deleted and handed out again
// to the next object of the same size class, instead of going back to the heap each time. A
// thread keeps a bounded number of blocks; an object may be deleted on another thread than the
// one that made it. Builds with AddressSanitizer take every block from the heap, so that a use
// after delete is still caught.
class pooled_object
{
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    pooled_object() = default;
    ~pooled_object() = default;
};

// An allocator drawing on the same per-thread blocks, for the small lists and buffers such
// objects hold.
template <class T>
struct pooled_allocator
{
    using value_type = T;

    pooled_allocator() = default;
    template <class U>
    pooled_allocator(const pooled_allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(pooled_object::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { pooled_object::operator delete(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const pooled_allocator<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const pooled_allocator<U>&) const noexcept
    {
        return false;
    }
};

template <class T>
using pooled_vector = std::vector<T, pooled_allocator<T>>;

} // namespace VortData
