#pragma once

#include <cstdint>

namespace tme {

// The progress of a run of `duration` ticks after `elapsed` ticks, in single precision; 0 for a
// zero duration. Both are taken whole, so runs longer than 2^31 ticks keep their progress.
inline float runFraction(std::uint64_t elapsed, std::uint64_t duration)
{
    const float total = float(duration);
    return total == 0.0f ? 0.0f : float(elapsed) / total;
}

// The elapsed time at which a run reversed now shows the same progress: duration × (1 − t),
// truncated; never below 0.
inline std::uint64_t mirroredElapsed(std::uint64_t elapsed, std::uint64_t duration)
{
    const float rest = float(duration) * (1.0f - runFraction(elapsed, duration));
    return rest > 0.0f ? std::uint64_t(rest) : 0;
}

} // namespace tme
