#include "cartography/screen/FlickVelocityEstimator.h"

#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Cartography::TouchTrackSample;

std::vector<std::uint32_t> times(const std::vector<TouchTrackSample>& track)
{
    std::vector<std::uint32_t> result;
    for (const auto& s : track)
        result.push_back(s.time);
    return result;
}

TouchTrackSample at(int x, int y, std::uint32_t time, int camX = 0, int camY = 0)
{
    return {x, y, camX, camY, 0, time};
}

TEST(CartographyFlickFilters, RepeatedPositionsAndEqualTimes)
{
    // A repeated position takes the later camera and time; an exact repeat is dropped.
    const auto merged = Cartography::merge_repeated_positions({at(1, 1, 10, 5), at(1, 1, 10, 6), at(1, 1, 20, 7), at(2, 2, 30)});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].time, 20u);
    EXPECT_EQ(merged[0].camX, 7);

    // Three newest samples share a time, an older one is 9 ms earlier: spread by 3 ms.
    EXPECT_EQ(times(Cartography::spread_equal_times({at(0, 0, 91), at(1, 0, 100), at(2, 0, 100), at(3, 0, 100)})),
              (std::vector<std::uint32_t>{91, 94, 97, 100}));
    // Only 2 ms for two held samples: step 0, both dropped with the older sample.
    EXPECT_EQ(times(Cartography::spread_equal_times({at(0, 0, 98), at(1, 0, 100), at(2, 0, 100), at(3, 0, 100)})),
              (std::vector<std::uint32_t>{100}));
}

TEST(CartographyFlickFilters, Windows)
{
    // 96 dpi: 1.5 cm is about 56.7 pixels; steps of 20 pixels: the sample crossing it stays.
    std::vector<TouchTrackSample> track;
    for (int i = 0; i < 6; ++i)
        track.push_back(at(i * 20, 0, std::uint32_t(i * 10 + 10)));
    EXPECT_EQ(Cartography::keep_recent_path(track, 96.0f, 1.5).size(), 4u);
    // 300 ms: the sample that would cross is left out.
    EXPECT_EQ(times(Cartography::keep_recent_time({at(0, 0, 0), at(0, 0, 100), at(0, 0, 350)}, 300, false)),
              (std::vector<std::uint32_t>{100, 350}));
    EXPECT_EQ(times(Cartography::keep_recent_time({at(0, 0, 0), at(0, 0, 100), at(0, 0, 350)}, 300, true)),
              (std::vector<std::uint32_t>{0, 100, 350}));
    const auto smoothed = Cartography::smooth_track({at(10, 0, 1), at(20, 0, 2), at(30, 0, 3)});
    EXPECT_EQ(smoothed[0].x, 10);
    EXPECT_EQ(smoothed[1].x, 16); // (20 + 8 + 4) / 2
    EXPECT_EQ(smoothed[2].x, 22); // (30 + 12.8 + 2) / 2 = 22.4
}

struct EstimatorFixture : ::testing::Test, CartoTest::ViewRig
{
    Cartography::FlickVelocityEstimator estimator{&viewport};

    EstimatorFixture()
    {
        navigator.set_position(CartoTest::position(0, 0, 100.0f), false); // at the minimum: gain 1.8
    }
};

TEST_F(EstimatorFixture, TooShortTracksGiveNoFling)
{
    const auto none = estimator.Estimate({at(0, 0, 10)});
    EXPECT_EQ(none.vx, 0);
    const auto sameTime = estimator.Estimate({at(0, 0, 10), at(5, 0, 10), at(9, 0, 10)});
    EXPECT_EQ(sameTime.vx, 0);
}

TEST_F(EstimatorFixture, MeanVelocityTimesTheGain)
{
    // Two samples 10 ms apart, cameras 100 map units apart: 10 units per ms, times 1.8.
    const auto v = estimator.Estimate({at(0, 0, 10, 0), at(10, 0, 20, 100)});
    EXPECT_EQ(v.vx, 18);
    EXPECT_EQ(v.vy, 0);
}

TEST_F(EstimatorFixture, WithoutAZoomRangeTheGainStaysAtItsStart)
{
    viewport.bounds = {0, 0, 0, 0, 0, 0}; // the whole map fits at the minimum scale
    EXPECT_EQ(navigator.max_scale(), navigator.min_scale());
    const auto v = estimator.Estimate({at(0, 0, 10, 0), at(10, 0, 20, 100)});
    EXPECT_EQ(v.vx, 18); // not 0/0
}

TEST_F(EstimatorFixture, FastDragsAreCappedAndRestingFingersStop)
{
    // 20 pixels per ms is far above 0.06 cm per ms (2.27 pixels per ms at 96 dpi).
    const auto fast = estimator.Estimate({at(0, 0, 10, 0), at(200, 0, 20, 1000)});
    const float cap = 96.0f / 2.54f * 0.06f;
    // The smoothed step is 120 pixels in 10 ms: the camera velocity 100 × 1.8 scales by cap / 12.
    EXPECT_NEAR(fast.vx, std::trunc(180.0f * (cap / 12.0f)), 1);
    // A finger that rested for the last 100 ms: no fling.
    const auto rested = estimator.Estimate(
        {at(0, 0, 10, 0), at(30, 0, 20, 300), at(31, 0, 140, 310), at(31, 0, 160, 310), at(32, 0, 250, 320)});
    EXPECT_EQ(rested.vx, 0);
}

} // namespace
