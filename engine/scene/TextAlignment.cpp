#include "engine/scene/TextAlignment.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

float alignmentFactorOf(std::int32_t code)
{
    switch (code) {
    case 0:
        return 0.0f;
    case 1:
        return 0.5f;
    case 2:
        return 1.0f;
    default:
        throw std::runtime_error("invalid align");
    }
}

} // namespace

float alignmentFactor(HAlignmentType code)
{
    return alignmentFactorOf(code);
}

float alignmentFactor(VAlignmentType code)
{
    return alignmentFactorOf(code);
}

std::int32_t resolveAlignment(std::int32_t own, std::int32_t fromLabel)
{
    const std::int32_t code = own == 3 ? fromLabel : own;
    return code >= 0 && code <= 2 ? code : 0;
}

std::int32_t truncateToInt(double x)
{
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(x))
        return 0;
    if (x <= lowest)
        return std::numeric_limits<std::int32_t>::min();
    if (x >= highest)
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(x);
}

std::int32_t toIntHalfAway(float x)
{
    return truncateToInt(x < 0 ? double(x - 0.5f) : double(x + 0.5f));
}

} // namespace tmrender
} // namespace tme
