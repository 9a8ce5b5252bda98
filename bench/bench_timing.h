#pragma once
// Timing for the benchmarks' side-by-side figures, beside Google Benchmark's own runs, and the
// goal lines of a comparison with a peer (bench_goal.h).

#include "bench/bench_goal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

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

// Registers a Google Benchmark run that calls `work` once per iteration, for the console figures.
template <typename Work>
benchmark::internal::Benchmark* add(const std::string& name, Work work)
{
    return benchmark::RegisterBenchmark(name.c_str(), [work](benchmark::State& state) mutable {
        for (auto _ : state)
            benchmark::DoNotOptimize(work());
    });
}

// A time in seconds as text with a fitting unit.
inline std::string duration(double seconds)
{
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.3f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else if (seconds >= 1e-6)
        std::snprintf(text, sizeof text, "%.3f us", seconds * 1e6);
    else
        std::snprintf(text, sizeof text, "%.2f ns", seconds * 1e9);
    return text;
}

// Prints both times per call and the goal line of the comparison `seconds` (ours, the peer's):
// for AtMost the ratio of times ours/peer ("at most `limit` times the peer's time"); for AtLeast
// the ratio of speeds, the goal's name ending in "speed" ("at least `limit` times as fast").
inline bool compare(const std::string& name, const std::string& peer, std::pair<double, double> seconds,
                    bench_goal::Direction direction, double limit, const std::string& remark = {})
{
    std::printf("%s: ours %s, %s %s per call\n", name.c_str(), duration(seconds.first).c_str(), peer.c_str(),
                duration(seconds.second).c_str());
    if (direction == bench_goal::Direction::AtMost)
        return bench_goal::ratio(name, peer, seconds.first / seconds.second, direction, limit, remark);
    return bench_goal::ratio(name + " speed", peer, seconds.second / seconds.first, direction, limit, remark);
}

} // namespace bench_timing
