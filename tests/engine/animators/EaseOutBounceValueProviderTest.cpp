#include "engine/animators/EaseOutBounceValueProvider.h"

#include <gtest/gtest.h>

namespace {

tme::EaseOutBounceValueProvider makeBounce(std::uint64_t start, std::uint64_t end, float from, float to)
{
    return tme::EaseOutBounceValueProvider(start, end, &from, &to);
}

TEST(EaseOutBounceValueProvider, MovesFromStartToEndWithRebounds)
{
    const auto bounce = makeBounce(1000, 1800, 10.0f, 2.0f); // to − from = −8
    struct { std::uint64_t t; float expected; float tolerance; } cases[] = {
        {999, 2.0f, 0.0f},             // before the interval: the end value
        {1000, 10.0f, 0.0f},
        {1300, 6.0f, 1e-4f},           // l = 0.375: the midpoint
        {1200, 2.0f, 8 * 2e-4f},       // back at the end value at l = 0.25, 0.5, 0.75
        {1400, 2.0f, 8 * 2e-4f},
        {1600, 2.0f, 8 * 2e-4f},
        {1500, 10.0f - 8 * 0.75f, 1e-4f}, // falls back to 0.75 between 0.5 and 0.75
        {1800, 10.0f - 8 * 0.99996f, 1e-4f},
        {1801, 2.0f, 0.0f},            // after the interval: exactly the end value
    };
    for (const auto& c : cases)
        EXPECT_NEAR(bounce.valueAt(c.t), c.expected, c.tolerance) << "t " << c.t;
}

TEST(EaseOutBounceValueProvider, EmptyIntervalGivesStartThenEnd)
{
    const auto bounce = makeBounce(500, 500, 3.0f, 7.0f);
    EXPECT_EQ(bounce.valueAt(500), 3.0f);
    EXPECT_EQ(bounce.valueAt(501), 7.0f);
    EXPECT_EQ(bounce.valueAt(499), 7.0f);
}

} // namespace
