#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Carto {

// Truncation toward zero; values beyond the 32-bit range saturate, NaN gives 0.
inline std::int32_t truncate_to_int(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(v);
}

// A float as an integer map coordinate: halves away from zero, saturating, NaN gives 0.
inline std::int32_t round_to_int(double v)
{
    return truncate_to_int(v > 0 ? v + 0.5 : v - 0.5);
}

// Truncation to unsigned milliseconds: negative and NaN give 0, large values saturate.
inline std::uint32_t truncate_to_unsigned(double v)
{
    if (!(v > 0))
        return 0;
    if (v >= 4294967295.0)
        return std::numeric_limits<std::uint32_t>::max();
    return std::uint32_t(v);
}

} // namespace Carto
