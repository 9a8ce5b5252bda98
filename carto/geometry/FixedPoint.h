#pragma once

#include <cstdint>

// Conversions between single-precision floats and the map view's 16.16 fixed-point integers,
// done on the floats' bit patterns with integer operations only.
namespace tmmath {

// The float as 16.16 fixed point, the fraction rounded away from zero. Magnitudes below 2^-16 or
// from 65536 up, infinities and NaN give 0; magnitudes from 32768 up to 65536 do not fit and give
// the mark 0x80000000 for a non-negative value, 0x7FFFFFFF for a negative one.
std::int32_t to_fixedpoint(float value);
// The fixed-point value as a float: exact below 2^24 in magnitude, otherwise its 24 most
// significant bits (the rest truncated).
float from_fixedpoint(std::int32_t value);

void to_fixedpoint3(float x, float y, float z, std::int32_t& fx, std::int32_t& fy, std::int32_t& fz);
void from_fixedpoint3(std::int32_t x, std::int32_t y, std::int32_t z, float& fx, float& fy, float& fz);

} // namespace tmmath
