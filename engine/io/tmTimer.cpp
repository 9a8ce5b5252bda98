#include "engine/io/tmTimer.h"

#include <sys/time.h>
#include <time.h>

namespace tme {

std::int64_t monotonic_clock::now()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

namespace tmos {

float Timer::VirtualTimerSpeed = 1.0f;
std::int32_t Timer::VirtualTimerStopCounter = 0;
std::uint32_t Timer::LastVirtualTime = 0;
std::uint32_t Timer::StartRealTime = 0;
std::uint32_t Timer::StaticTime = 0;

std::uint32_t Timer::realTimeMs()
{
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return std::uint32_t(std::uint64_t(tv.tv_sec) * 1000 + std::uint64_t(tv.tv_usec) / 1000);
}

void Timer::initTimer()
{
    StaticTime = StartRealTime = realTimeMs();
}

void Timer::tick()
{
    StaticTime = realTimeMs();
}

std::uint32_t Timer::virtualTime()
{
    if (VirtualTimerStopCounter != 0)
        return LastVirtualTime;
    const std::uint32_t passed = StaticTime - StartRealTime;
    return LastVirtualTime + std::uint32_t(float(passed) * VirtualTimerSpeed);
}

void Timer::setVirtualTime(std::uint32_t time)
{
    StaticTime = StartRealTime = realTimeMs();
    LastVirtualTime = time;
}

float Timer::virtualSpeed()
{
    return VirtualTimerSpeed;
}

void Timer::setVirtualSpeed(float speed)
{
    setVirtualTime(virtualTime());
    VirtualTimerSpeed = speed < 0.0f ? 0.0f : speed;
}

bool Timer::isVirtualTimeStopped()
{
    return VirtualTimerStopCounter != 0;
}

void Timer::stopVirtualTime()
{
    if (VirtualTimerStopCounter == 0)
        LastVirtualTime = virtualTime();
    --VirtualTimerStopCounter;
}

void Timer::startVirtualTime()
{
    ++VirtualTimerStopCounter;
    if (VirtualTimerStopCounter == 0)
        setVirtualTime(LastVirtualTime);
}

} // namespace tmos
} // namespace tme
