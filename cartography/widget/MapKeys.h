#pragma once

#include <boost/function.hpp>

#include <cstdint>

class QKeyEvent;

namespace Cartography {

// Milliseconds of a monotonic clock.
using MillisecondClock = boost::function<std::int64_t()>;
// The process's monotonic clock (QElapsedTimer).
std::int64_t MonotonicMilliseconds();

// The map's action code of a key: 1-4 shift left, right, up, down; 14 selection; 15 zoom in;
// 16 zoom out; 17, 18 rotate; 19 north up; 20 follow mode; 0 nothing. The system's key codes come
// first; then the map's letters by key code, then by text on Latin and Russian layouts.
int TranslateMapKeyEvent(const QKeyEvent* event);

// The speed-up of a key held down: the multiplier climbs from 1 to the maximum over the ramp time
// while the key repeats within the gap, and a pause lowers it by (maximum - 1) per decay time.
// The ramp starts at the first step after a pause.
class KeyRepeatAccelerator
{
public:
    KeyRepeatAccelerator(float maximum, float rampMs, float decayMs, float gapMs,
                         const MillisecondClock& clock = MonotonicMilliseconds);
    // The multiplier of this step; `reset` starts again from 1 (the ramp's start stays).
    float Next(bool reset);

private:
    MillisecondClock clock_;
    bool hasLastStep_ = false;
    std::int64_t lastStep_ = 0;
    bool hasRampStart_ = false;
    std::int64_t rampStart_ = 0;
    float current_ = 1.0f;
    float maximum_;
    float ramp_;
    float decay_;
    float gap_;
};

} // namespace Cartography
