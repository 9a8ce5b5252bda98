#include "carto/geometry/FixedPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

std::uint32_t floatBits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(FixedPoint, FloatToFixedPoint)
{
    const struct
    {
        float value;
        std::int32_t expected;
    } cases[] = {
        {1.0f, 65536},
        {0.5f, 32768},
        {-1.5f, -98304},
        {std::ldexp(1.0f, -16), 1},
        {std::ldexp(1.5f, -16), 2},   // the fraction rounds away from zero
        {std::ldexp(-1.5f, -16), -2},
        {std::ldexp(1.0f, -17), 0},   // below the resolution
        {-0.0f, 0},
        {std::numeric_limits<float>::min(), 0},
        {32767.99f, 2147483008},
        {40000.0f, std::numeric_limits<std::int32_t>::min()}, // does not fit: the mark
        {32768.0f, std::numeric_limits<std::int32_t>::min()},
        {-32768.0f, std::numeric_limits<std::int32_t>::max()},
        {65536.0f, 0},
        {70000.0f, 0},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tmmath::to_fixedpoint(c.value), c.expected) << c.value;
}

TEST(FixedPoint, FixedPointToFloat)
{
    const struct
    {
        std::int32_t value;
        float expected;
    } cases[] = {
        {0, 0.0f},
        {65536, 1.0f},
        {-98304, -1.5f},
        {1, std::ldexp(1.0f, -16)},
        {16777217, 256.0f},
        {std::numeric_limits<std::int32_t>::min(), -32768.0f},
        {2147483647, 32767.998046875f}, // the lowest seven bits are dropped, not rounded
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatBits(tmmath::from_fixedpoint(c.value)), floatBits(c.expected)) << c.value;
    EXPECT_EQ(floatBits(tmmath::from_fixedpoint(2147483647)), 0x46FFFFFFu);
    EXPECT_FALSE(std::signbit(tmmath::from_fixedpoint(0)));
}

TEST(FixedPoint, RoundTripKeepsTheTopBits)
{
    for (std::int32_t v : {1, -1, 12345, -12345, 16777215, -16777215})
        EXPECT_EQ(tmmath::to_fixedpoint(tmmath::from_fixedpoint(v)), v);
    EXPECT_EQ(tmmath::to_fixedpoint(tmmath::from_fixedpoint(16777217)), 16777216);
    // An empty box's bounds do not survive the round trip as an empty box.
    EXPECT_EQ(tmmath::to_fixedpoint(tmmath::from_fixedpoint(2147483647)), 2147483520);
    EXPECT_EQ(tmmath::to_fixedpoint(tmmath::from_fixedpoint(std::numeric_limits<std::int32_t>::min())), 0x7FFFFFFF);
}

TEST(FixedPoint, ThreeComponentFormsKeepTheOrder)
{
    std::int32_t x, y, z;
    tmmath::to_fixedpoint3(1.0f, -0.5f, 2.0f, x, y, z);
    EXPECT_EQ(x, 65536);
    EXPECT_EQ(y, -32768);
    EXPECT_EQ(z, 131072);
    float fx, fy, fz;
    tmmath::from_fixedpoint3(x, y, z, fx, fy, fz);
    EXPECT_EQ(fx, 1.0f);
    EXPECT_EQ(fy, -0.5f);
    EXPECT_EQ(fz, 2.0f);
}

} // namespace
