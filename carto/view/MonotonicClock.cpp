#include "carto/view/MonotonicClock.h"

#include <time.h>

namespace Carto {

std::int64_t monotonic_milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace Carto
