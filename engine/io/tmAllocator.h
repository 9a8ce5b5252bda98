#pragma once

#include <cstddef>
#include <new>

namespace tme {

// The engine's allocator: no state, memory from the global operator new and back to the global
// operator delete. Any thread. allocate throws std::bad_alloc like operator new.
template <typename T>
class tmAllocator
{
public:
    virtual ~tmAllocator() = default;
    // A buffer of at least `bytes` bytes.
    virtual void* allocate(std::size_t bytes) { return ::operator new(bytes); }
    // Gives back a buffer from allocate; null is ignored.
    virtual void deallocate(void* buffer) { ::operator delete(buffer); }
};

} // namespace tme
