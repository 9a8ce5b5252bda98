#include "engine/animators/ScaleStepQuantiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct QuantiserCase
{
    float step, minimum, maximum, scale, expected;
};

TEST(ScaleStepQuantiser, StepsSwitchAtTheMeanAndClamp)
{
    const QuantiserCase cases[] = {
        {1.1f, 1.0f, 1000.0f, 1.04f, 1.0f},
        {1.1f, 1.0f, 1000.0f, 1.06f, 1.1f}, // the switch lies at 1.05
        {1.1f, 1.0f, 1000.0f, 5000.0f, 1000.0f},
        {1.1f, 1.0f, 1000.0f, 0.2f, 1.0f},
        {2.0f, 1.0f, 1000.0f, 1.49f, 1.0f},
        {2.0f, 1.0f, 1000.0f, 1.51f, 2.0f},
        {2.0f, 1.0f, 1000.0f, 5.9f, 4.0f},
        {2.0f, 1.0f, 1000.0f, 6.1f, 8.0f},
        {1.0f, 1.0f, 1000.0f, 0.5f, 1.0f}, // a step of 1 is a plain clamp
        {1.0f, 1.0f, 1000.0f, 3.0f, 3.0f},
        {1.0f, 5.0f, 2.0f, 3.0f, 5.0f},    // the minimum wins over the maximum
    };
    for (const QuantiserCase& c : cases) {
        const tme::ScaleStepQuantiser q(c.step, c.minimum, c.maximum);
        EXPECT_NEAR(q.value(c.scale), c.expected, c.expected * 1e-5f)
            << "step " << c.step << " scale " << c.scale;
    }
}

TEST(ScaleStepQuantiser, GivesItsStepBack)
{
    EXPECT_NEAR(tme::ScaleStepQuantiser(1.1f, 1.0f, 2.0f).step(), 1.1f, 1e-6f);
    EXPECT_EQ(tme::ScaleStepQuantiser(1.0f, 1.0f, 2.0f).step(), 1.0f);
}

// A step of 0 (ln 0), a negative or infinite step, and scales that are not positive numbers
// must not reach the logarithm: they are clamped plainly.
TEST(ScaleStepQuantiser, DegenerateStepsAndScalesAreClampedPlainly)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const QuantiserCase cases[] = {
        {0.0f, 100.0f, 100.0f, 7.0f, 100.0f}, // the area-with-border symbol's arguments
        {0.0f, 100.0f, 100.0f, 1e9f, 100.0f},
        {0.0f, 1.0f, 1000.0f, 3.0f, 3.0f},
        {-2.0f, 1.0f, 1000.0f, 3.0f, 3.0f},
        {inf, 1.0f, 1000.0f, 3.0f, 3.0f},
        {nan, 1.0f, 1000.0f, 3.0f, 3.0f},
        {1.1f, 1.0f, 1000.0f, 0.0f, 1.0f},
        {1.1f, 1.0f, 1000.0f, -5.0f, 1.0f},
        {1.1f, 1.0f, 1000.0f, nan, 1.0f},
        {1.1f, 1.0f, 1000.0f, inf, 1000.0f},
        {0.5f, 1.0f, 1000.0f, -1.0f, 1.0f},
        {1.1f, 0.0f, 1000.0f, 50.0f, 0.0f}, // every step of a zero minimum is 0
        {0.0f, 1.0f, 1000.0f, nan, 1.0f},
    };
    for (const QuantiserCase& c : cases) {
        const tme::ScaleStepQuantiser q(c.step, c.minimum, c.maximum);
        const float v = q.value(c.scale);
        EXPECT_TRUE(std::isfinite(v)) << "step " << c.step << " scale " << c.scale;
        EXPECT_EQ(v, c.expected) << "step " << c.step << " scale " << c.scale;
    }
}

} // namespace
