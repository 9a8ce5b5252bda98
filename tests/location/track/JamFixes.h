#pragma once

#include "core/common/Location.h"

#include <cstdint>
#include <ctime>

namespace TestSupport {

using Record = qzLocation::Data::Location;

constexpr std::int64_t kFixEpoch = 1700000000;   // fix times, seconds since 1970 (UTC)

// A complete satellite fix `second` seconds into the test, recorded `ageSeconds` ago.
inline Record Fix(int second, double speed, double accuracy = 10, int ageSeconds = 0)
{
    Record fix(82.92, 55.03, accuracy);
    fix.method = Record::MethodSatellite;
    Record::Set(fix.speed(), speed);
    Record::Set(fix.direction(), 90);
    Record::Set(fix.fixTime(), qzLocation::Data::OleDateFromSeconds(kFixEpoch + second, false));
    fix.recordTime = qzLocation::Data::OleDateFromSeconds(std::time(nullptr) - ageSeconds, true);
    return fix;
}

} // namespace TestSupport
