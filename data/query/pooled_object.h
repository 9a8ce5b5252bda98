#pragma once

#include <cstddef>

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

} // namespace VortData
