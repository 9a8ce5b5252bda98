#pragma once
// Timing for the benchmarks' side-by-side ratios, beside Google Benchmark's own runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace bench_timing {

// The best of 15 timed runs of 10 calls of `work`, in seconds per call.
template <typename Work>
double best(Work work)
{
    double bestTime = 1e9;
    for (int run = 0; run < 15; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 10; ++i)
            benchmark::DoNotOptimize(work());
        bestTime = std::min(
            bestTime, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 10);
    }
    return bestTime;
}

// The fastest of `runs` timed calls of `work`, in seconds.
template <typename Work>
double fastest(int runs, Work work)
{
    double bestTime = 1e30;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        bestTime = std::min(bestTime, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return bestTime;
}

} // namespace bench_timing
