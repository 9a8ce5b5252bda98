#include "cartography/widget/LongTap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LongTapFixture : ::testing::Test
{
    LongTap tap{300};
    std::string calls;

    void SetUp() override
    {
        tap.onPress = [this] { calls += "press "; };
        tap.onRelease = [this] { calls += "release "; };
        tap.onLongTap = [this] { calls += "long "; };
        tap.onLongTapRelease = [this] { calls += "long-release "; };
    }
};

TEST_F(LongTapFixture, ShortPressEndsWithRelease)
{
    tap.Press();
    EXPECT_EQ(tap.GetState(), LongTap::Short);
    tap.Release();
    EXPECT_EQ(calls, "press release ");
    EXPECT_EQ(tap.GetState(), LongTap::Undecided);
}

TEST_F(LongTapFixture, HeldPressBecomesLongAndEndsWithLongRelease)
{
    tap.Press();
    tap.OnTimeout(); // the timer expired while held
    EXPECT_EQ(tap.GetState(), LongTap::Long);
    tap.Release();
    EXPECT_EQ(calls, "press long long-release ");
    // The next short press is short again.
    tap.Press();
    tap.Release();
    EXPECT_EQ(calls, "press long long-release press release ");
}

TEST_F(LongTapFixture, ReleaseWithoutPressAndEmptyCallbacks)
{
    tap.Release();
    EXPECT_EQ(calls, "release ");
    LongTap silent(0);
    silent.Press();
    silent.OnTimeout();
    silent.Release(); // nothing set: nothing happens, no failure
    EXPECT_EQ(silent.GetState(), LongTap::Undecided);
}

} // namespace
