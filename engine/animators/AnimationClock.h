#pragma once

#include "engine/animators/IAnimator.h"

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

// The clock of one node's run: the last step (0 before the first), the time run, the pause.
struct RunClock
{
    std::uint64_t lastTick = 0;
    std::uint64_t elapsed = 0;
    bool paused = false;

    // Back to the start, running.
    void restart() { *this = RunClock(); }
    // The time run so far counts; a clock already paused stays as it is.
    void pause(std::uint64_t now)
    {
        if (paused)
            return;
        if (lastTick != 0)
            elapsed += now - lastTick;
        lastTick = now;
        paused = true;
    }
    // The pause does not count.
    void resume(std::uint64_t now)
    {
        if (!paused)
            return;
        lastTick = now;
        paused = false;
    }
    tmrender::AnimationState state(std::uint64_t duration) const
    {
        tmrender::AnimationState s;
        s.lastTime = std::int64_t(lastTick);
        s.elapsed = std::int64_t(elapsed);
        s.remaining = std::int64_t(duration - elapsed);
        s.status = paused ? tmrender::AnimationState::Paused : tmrender::AnimationState::Running;
        return s;
    }
};

} // namespace tme
