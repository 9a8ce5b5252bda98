#pragma once

namespace VortData {

// Filter kind: an unsigned value equal to the wanted value V (int or unsigned int, compared as
// the column's unsigned 32-bit value).
template <class V>
struct srv_filter_eq_val
{
    using argument = V;

    static bool accept(unsigned int value, const argument& wanted) { return value == static_cast<unsigned int>(wanted); }
};

} // namespace VortData
