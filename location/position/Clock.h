#pragma once

#include <cstdint>
#include <functional>

namespace qzLocation {

// The wall clock of the position pipeline in seconds since 1970 UTC. The system clock unless a
// test installed its own. Used and installed on the GUI thread only.
class Clock
{
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t Now();
    // Installs `source` (empty: the system clock) and answers the previous one.
    static Source Install(Source source);
};

// Installs a clock for the lifetime of a scope, then puts the previous one back.
class ScopedClock
{
public:
    explicit ScopedClock(Clock::Source source) : previous_(Clock::Install(std::move(source))) {}
    ~ScopedClock() { Clock::Install(std::move(previous_)); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock::Source previous_;
};

} // namespace qzLocation
