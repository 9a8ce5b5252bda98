#pragma once

#include <cstdint>

namespace tme {

// The engine's monotonic clock. Stateless; any thread.
class monotonic_clock
{
public:
    // CLOCK_MONOTONIC in nanoseconds: seconds × 1 000 000 000 + nanoseconds.
    static std::int64_t now();
};

namespace tmos {

// The millisecond real-time clock and the virtual timer. All state is in unguarded statics: the
// timer belongs to one thread. Virtual time advances only at tick(), by the real time passed
// since the last set, times the speed; it stands still while stopped.
class Timer
{
public:
    static float VirtualTimerSpeed;                // 1.0: real time
    static std::int32_t VirtualTimerStopCounter;   // 0 while running
    static std::uint32_t LastVirtualTime;          // virtual ms at the last set or stop
    static std::uint32_t StartRealTime;            // real ms at the last set
    static std::uint32_t StaticTime;               // real ms at the last tick

    // The time of day in milliseconds, wrapping at 2^32.
    static std::uint32_t realTimeMs();
    static void initTimer();
    static void tick();
    static std::uint32_t virtualTime();
    static void setVirtualTime(std::uint32_t time);
    static float virtualSpeed();
    // A negative speed becomes 0.
    static void setVirtualSpeed(float speed);
    static bool isVirtualTimeStopped();
    // Stops nest: every stop needs its own start.
    static void stopVirtualTime();
    static void startVirtualTime();
};

} // namespace tmos
} // namespace tme
