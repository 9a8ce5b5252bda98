#include "location/position/Clock.h"

#include <ctime>

namespace qzLocation {

namespace {
Clock::Source& Installed()
{
    static Clock::Source source;   // GUI thread only
    return source;
}
} // namespace

std::int64_t Clock::Now()
{
    const Source& source = Installed();
    return source ? source() : static_cast<std::int64_t>(std::time(nullptr));
}

Clock::Source Clock::Install(Source source)
{
    std::swap(Installed(), source);
    return source;
}

} // namespace qzLocation
