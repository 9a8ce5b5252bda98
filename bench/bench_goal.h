#pragma once
// Goal lines for the benchmark programs. Every goal a program carries is printed as one line that
// scripts/bench collects and checks:
//   goal <name>: ours/<peer> <ratio> (<= <limit>)      a ratio against a peer in the same process
//   goal <name>: <value> <unit> (< <limit>)             an absolute figure
// A remark (what the peer does differently) may follow the closing parenthesis after "; ".
// The figures come from this header's own timing (the median of interleaved repetitions), so a
// line reads the same whatever repetition flags Google Benchmark was given.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace bench_goal {

enum class Direction { AtMost, AtLeast };

namespace detail {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Work>
double timeCalls(Work& work, long calls)
{
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < calls; ++i)
        benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls per repetition so that one repetition lasts about `minSeconds`.
template <typename Work>
long callsFor(Work& work, double minSeconds)
{
    const double once = std::max(timeCalls(work, 1), 1e-9);
    return std::max(1L, static_cast<long>(minSeconds / once));
}

} // namespace detail

// Seconds per call of `work` (which returns something to keep alive): the median of
// `repetitions` (at least 3) timed repetitions, each about `minSeconds` long.
template <typename Work>
double secondsPerCall(Work work, int repetitions = 5, double minSeconds = 0.1)
{
    repetitions = std::max(repetitions, 3);
    const long calls = detail::callsFor(work, minSeconds);
    std::vector<double> times;
    for (int r = 0; r < repetitions; ++r)
        times.push_back(detail::timeCalls(work, calls) / double(calls));
    return detail::median(times);
}

// Seconds per call of ours and of the peer, their repetitions interleaved so that a change of
// load on the machine falls on both sides alike. Medians of at least 3 repetitions each.
template <typename Ours, typename Theirs>
std::pair<double, double> pairedSecondsPerCall(Ours ours, Theirs theirs, int repetitions = 5,
                                               double minSeconds = 0.1)
{
    repetitions = std::max(repetitions, 3);
    const long oursCalls = detail::callsFor(ours, minSeconds);
    const long theirsCalls = detail::callsFor(theirs, minSeconds);
    std::vector<double> a, b;
    for (int r = 0; r < repetitions; ++r) {
        a.push_back(detail::timeCalls(ours, oursCalls) / double(oursCalls));
        b.push_back(detail::timeCalls(theirs, theirsCalls) / double(theirsCalls));
    }
    return {detail::median(a), detail::median(b)};
}

// Seconds per call of `work` as ours and the peer's are timed above, with `prepare` run untimed
// before every call (to restore what the call changes, e.g. a target both sides draw into).
template <typename Prepare, typename Ours, typename Theirs>
std::pair<double, double> pairedSecondsPerPreparedCall(Prepare prepare, Ours ours, Theirs theirs,
                                                       int repetitions = 5, double minSeconds = 0.1)
{
    // The mean time of `calls` calls of `work`, each after an untimed `prepare`.
    const auto perCall = [&prepare](auto& work, long calls) {
        double total = 0;
        for (long i = 0; i < calls; ++i) {
            prepare();
            total += detail::timeCalls(work, 1);
        }
        return total / double(calls);
    };
    const auto callsFor = [&](auto& work) {
        return std::max(1L, static_cast<long>(minSeconds / std::max(perCall(work, 1), 1e-9)));
    };
    repetitions = std::max(repetitions, 3);
    const long oursCalls = callsFor(ours), theirsCalls = callsFor(theirs);
    std::vector<double> a, b;
    for (int r = 0; r < repetitions; ++r) {
        a.push_back(perCall(ours, oursCalls));
        b.push_back(perCall(theirs, theirsCalls));
    }
    return {detail::median(a), detail::median(b)};
}

// Seconds of one call of a long piece of work (a start-up, a generation): the median of
// `repetitions` (at least 3) single timed calls.
template <typename Work>
double secondsPerLongCall(Work work, int repetitions = 3)
{
    std::vector<double> times;
    for (int r = 0; r < std::max(repetitions, 3); ++r)
        times.push_back(detail::timeCalls(work, 1));
    return detail::median(times);
}

inline bool met(double value, Direction direction, double limit)
{
    return direction == Direction::AtMost ? value <= limit : value >= limit;
}

// Prints "goal <name>: ours/<peer> <ratio> (<= <limit>)" (or ">="); returns whether it is met.
inline bool ratio(const std::string& name, const std::string& peer, double ratio, Direction direction,
                  double limit, const std::string& remark = {})
{
    std::printf("goal %s: ours/%s %.3f (%s %g)%s%s\n", name.c_str(), peer.c_str(), ratio,
                direction == Direction::AtMost ? "<=" : ">=", limit, remark.empty() ? "" : "; ",
                remark.c_str());
    std::fflush(stdout);
    return met(ratio, direction, limit);
}

// Prints "goal <name>: <value> <unit> (< <limit>)"; returns whether it is met.
inline bool absolute(const std::string& name, double value, const std::string& unit, double limit,
                     const std::string& remark = {})
{
    std::printf("goal %s: %.3f %s (< %g)%s%s\n", name.c_str(), value, unit.c_str(), limit,
                remark.empty() ? "" : "; ", remark.c_str());
    std::fflush(stdout);
    return value < limit;
}

// Refuses to time anything when the two sides did not do the same work: prints why and exits 2.
inline void requireSame(bool same, const std::string& what)
{
    if (same)
        return;
    std::fprintf(stderr, "refusing to run: ours and the peer disagree on %s\n", what.c_str());
    std::exit(2);
}

// Refuses to time anything when the work to be timed does not do what it should (no peer to
// compare with): prints why and exits 2.
inline void require(bool done, const std::string& what)
{
    if (done)
        return;
    std::fprintf(stderr, "refusing to run: %s\n", what.c_str());
    std::exit(2);
}

} // namespace bench_goal
