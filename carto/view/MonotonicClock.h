#pragma once

#include <boost/function.hpp>

#include <cstdint>

namespace Carto {

// Milliseconds of the system's monotonic clock; the map view's motions and input recognizers
// take their time from such a function so that tests can drive it.
using MonotonicClock = boost::function<std::int64_t()>;

std::int64_t monotonic_milliseconds();

} // namespace Carto
