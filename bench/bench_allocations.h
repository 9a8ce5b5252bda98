#pragma once
// Counts a benchmark program's allocations while counting is on. It replaces the global
// operator new and delete, so exactly one file of a program includes it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_allocations {

inline std::atomic<long> g_count{0};      // guarded: atomic
inline std::atomic<bool> g_counting{false}; // guarded: atomic

// How many allocations `work` made.
template <typename Work>
long during(Work work)
{
    g_count = 0;
    g_counting = true;
    work();
    g_counting = false;
    return g_count.load();
}

} // namespace bench_allocations

void* operator new(std::size_t size)
{
    if (bench_allocations::g_counting.load(std::memory_order_relaxed))
        bench_allocations::g_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
