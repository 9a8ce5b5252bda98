#include "carto/geometry/FixedPoint.h"

#include <cstring>
#include <limits>

namespace tmmath {

std::int32_t to_fixedpoint(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint32_t exponent = (bits >> 23) & 0xFFu;
    if (exponent < 111 || exponent > 142)
        return 0;
    const bool negative = (bits & 0x80000000u) != 0;
    if (exponent == 142)
        return negative ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
    const std::uint32_t significand = (bits & 0x7FFFFFu) | 0x800000u;
    const int shift = int(exponent) - 134;
    std::uint32_t magnitude;
    if (shift > 0)
        magnitude = significand << shift;
    else
        magnitude = (significand - 1u + (1u << -shift)) >> -shift;
    // The magnitude stays below 2^31 here (exponent 141 at most).
    return negative ? -std::int32_t(magnitude) : std::int32_t(magnitude);
}

float from_fixedpoint(std::int32_t value)
{
    if (value == 0)
        return 0.0f;
    const std::uint32_t sign = std::uint32_t(value) & 0x80000000u;
    const std::uint32_t magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
    int top = 31;
    while (!(magnitude & (1u << top)))
        --top;
    const std::uint32_t fraction = top < 23 ? magnitude << (23 - top) : magnitude >> (top - 23);
    const std::uint32_t bits = sign | (std::uint32_t(top + 111) << 23) | (fraction & 0x7FFFFFu);
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

void to_fixedpoint3(float x, float y, float z, std::int32_t& fx, std::int32_t& fy, std::int32_t& fz)
{
    fx = to_fixedpoint(x);
    fy = to_fixedpoint(y);
    fz = to_fixedpoint(z);
}

void from_fixedpoint3(std::int32_t x, std::int32_t y, std::int32_t z, float& fx, float& fy, float& fz)
{
    fx = from_fixedpoint(x);
    fy = from_fixedpoint(y);
    fz = from_fixedpoint(z);
}

} // namespace tmmath
