#include "carto/input/Controllers.h"

#include "carto/view/MapCoordinates.h"
#include "carto/view/Rounding.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using CartoTest::position;
using Carto::Point2d;

bool sameBits(const Carto::MapPosition& a, const Carto::MapPosition& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && std::memcmp(&a.scale, &b.scale, sizeof(float)) == 0 &&
           std::memcmp(&a.angle, &b.angle, sizeof(float)) == 0;
}

TEST(CartoRounding, HalvesAwaySaturatesAndNaN)
{
    const struct
    {
        double value;
        std::int32_t rounded;
        std::int32_t truncated;
    } cases[] = {
        {0.5, 1, 0},
        {-0.5, -1, 0},
        {2.4999, 2, 2},
        {-2.5, -3, -2},
        {1e20, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
        {-1e20, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Carto::round_to_int(c.value), c.rounded) << c.value;
        EXPECT_EQ(Carto::truncate_to_int(c.value), c.truncated) << c.value;
    }
    EXPECT_EQ(Carto::truncate_to_unsigned(-3.0), 0u);
    EXPECT_EQ(Carto::truncate_to_unsigned(std::nan("")), 0u);
    EXPECT_EQ(Carto::truncate_to_unsigned(1e12), 4294967295u);
}

TEST(CartoKineticController, SlidesAGeometricSeries)
{
    const Carto::MapPosition start = position(1000, 2000, 5000, 0.3f, 7);
    const Carto::KinematicMovementController slide(start, 10.0f, -4.0f, 96.0f);
    const Carto::MapPosition first = slide.position_at(0);
    EXPECT_EQ(first.x, 1000 + 180);
    EXPECT_EQ(first.y, 2000 - 72);
    EXPECT_EQ(first.z, 7);
    EXPECT_EQ(first.scale, 5000.0f);
    EXPECT_EQ(first.angle, 0.3f);
    std::int32_t last = first.x;
    for (std::uint32_t t : {33u, 330u, 3300u, 100000u}) {
        const Carto::MapPosition p = slide.position_at(t);
        EXPECT_GE(p.x, last);
        EXPECT_LE(p.x - 1000, 1080);
        last = p.x;
    }
    // n = |ln(0.5 × scale ÷ (D × S)) ÷ ln q| − 1, in steps of 33 ms.
    const float d = 96.0f / 2.54f, s = 18.0f * std::sqrt(116.0f);
    const float n = std::fabs(std::log(0.5f * 5000.0f / (d * s)) / -0.18232158f) - 1.0f;
    EXPECT_EQ(slide.duration(), std::uint32_t(n * 33.0f));
    EXPECT_GT(slide.duration(), 0u);

    EXPECT_EQ(Carto::kinematic_movement_duration(start, 0, 0, 96), 0u);
    EXPECT_EQ(Carto::kinematic_movement_duration(start, 10, 0, 0), 0u);
    // A first step of about one dot: n ≤ 0.
    EXPECT_EQ(Carto::kinematic_movement_duration(position(0, 0, 5000), 0.5f * 5000.0f / d / 18.0f / 0.9f, 0, 96), 0u);
    // A fling too fast for the coordinates saturates instead of wrapping.
    const Carto::KinematicMovementController wild(position(2000000000, 0, 5000), 1e30f, 0, 96);
    EXPECT_EQ(wild.position_at(10).x, std::numeric_limits<std::int32_t>::max());
}

TEST(CartoLinearController, InterpolatesAndTurnsTheShortWay)
{
    const Carto::MapPosition start = position(0, 100, 1000, 3.0f);
    const Carto::MapPosition end = position(1001, -100, 2000, -3.0f, 50);
    const Carto::LinearNavigationController flight(start, end, 200);
    const Carto::MapPosition middle = flight.position_at(100);
    EXPECT_EQ(middle.x, 501); // 500.5 rounds away from zero
    EXPECT_EQ(middle.y, 0);
    EXPECT_EQ(middle.z, 25);
    EXPECT_FLOAT_EQ(middle.scale, 1500.0f);
    EXPECT_NEAR(middle.angle, 3.0f + 0.5f * (6.2831855f - 6.0f), 1e-5); // through pi, not back by 6
    EXPECT_TRUE(sameBits(flight.position_at(200), end));
    EXPECT_TRUE(sameBits(flight.position_at(5000), end));
    EXPECT_TRUE(sameBits(Carto::LinearNavigationController(start, end, 0).position_at(0), end));
}

struct ServiceFixture : ::testing::Test
{
    Carto::ScreenCoordinates coordinates{position(0, 0, 5000), 800, 480, 0, 96.0f, 50.0f, Carto::g_mm_per_scene_unit,
                                         Carto::ScaleToSlope()};
    const Carto::Size<unsigned int> screen{800, 480};
};

TEST_F(ServiceFixture, ParabolicFlightClimbsAndLands)
{
    // Both ends already fit at the start scale: a jump.
    const Carto::ParabolicNavigationController hop(coordinates, screen, position(0, 0, 5000), 1.2f,
                                                   position(1000, 0, 5000));
    EXPECT_EQ(hop.duration(), 0u);
    EXPECT_TRUE(sameBits(hop.position_at(0), position(1000, 0, 5000)));

    const Carto::MapPosition start = position(0, 0, 2000, 0.1f);
    const Carto::MapPosition end = position(5000000, 3000000, 3000, 0.2f);
    const Carto::ParabolicNavigationController flight(coordinates, screen, start, 1.2f, end);
    Carto::MapPosition fit = position(2500000, 1500000, 2000, 0.1f);
    Carto::Margins margins;
    margins.left = margins.right = 40;
    margins.top = margins.bottom = 24;
    const float peak = coordinates.scale_to_show_box(fit, {0, 0, 0, 5000000, 3000000, 0}, margins);
    ASSERT_GT(peak, 3001.0f);
    const float expected = (std::log(peak - 2000.0f) + std::log(peak - 3000.0f)) / 8.517193f * 1.2f * 1000.0f;
    EXPECT_EQ(flight.duration(), std::uint32_t(expected));

    EXPECT_EQ(flight.position_at(0).x, 0);
    EXPECT_NEAR(flight.position_at(0).scale, 2000.0f, 0.5f);
    float highest = 0.0f;
    std::int32_t lastX = 0;
    for (std::uint32_t t = 0; t < flight.duration(); t += flight.duration() / 10) {
        const Carto::MapPosition p = flight.position_at(t);
        EXPECT_GE(p.x, lastX);
        lastX = p.x;
        highest = std::max(highest, p.scale);
    }
    EXPECT_NEAR(highest, peak, peak * 0.05f);
    EXPECT_TRUE(sameBits(flight.position_at(flight.duration()), end));
}

TEST_F(ServiceFixture, MapShiftSlidesAlongTheScreenDirection)
{
    const Carto::MapPosition start = position(100, 200, 5000, 0.0f, 30);
    const Point2d<int> m0 = coordinates.screen_to_map(Point2d<float>{400.0f, 240.0f});
    const Point2d<int> m1 = coordinates.screen_to_map(Point2d<float>{410.0f, 240.0f});
    const auto slide = Carto::create_map_shift_controller(start, coordinates, screen, 2.0f, {10.0f, 0.0f}, 1000, true);
    const Carto::MapPosition end = slide->position_at(1000);
    // Decelerating: speed × T ÷ 2000 = 1 shift length.
    EXPECT_EQ(end.x, 100 + (m1.x - m0.x));
    EXPECT_EQ(end.y, 200 + (m1.y - m0.y));
    EXPECT_EQ(end.z, 30);
    EXPECT_EQ(end.scale, 5000.0f);
    const Carto::MapPosition half = slide->position_at(500);
    EXPECT_EQ(half.x, Carto::round_to_int(100 + 0.75 * (m1.x - m0.x)));

    const auto instant = Carto::create_map_shift_controller(start, coordinates, screen, 2.0f, {10.0f, 0.0f}, 0, true);
    EXPECT_TRUE(sameBits(instant->position_at(0), start)); // no division by a zero duration

    const Carto::MapShiftController endless(start, coordinates, screen, 1.0f, {10.0f, 0.0f});
    EXPECT_EQ(endless.duration(), 4294967295u);
    EXPECT_EQ(endless.position_at(2000).x, 100 + 2 * (m1.x - m0.x));
}

TEST_F(ServiceFixture, ZoomKeepsTheAnchorStill)
{
    const Carto::MapPosition start = position(0, 0, 5000);
    const Point2d<int> anchor{600, 100};
    const Point2d<int> anchored = coordinates.screen_to_map(start, anchor);
    const auto zoom = Carto::create_zoom_controller(start, coordinates, anchor, 5000.0f / 2.25f, 300, true);
    EXPECT_NEAR(double(zoom->duration()), 300.0, 1.0);
    EXPECT_TRUE(sameBits(zoom->position_at(0), start));
    for (std::uint32_t t : {50u, 150u, 250u, 300u}) {
        const Carto::MapPosition p = zoom->position_at(t);
        EXPECT_EQ(p.z, 0);
        const Point2d<int> under = coordinates.screen_to_map(p, Point2d<int>{anchor.x, anchor.y});
        EXPECT_NEAR(under.x, anchored.x, 3) << t;
        EXPECT_NEAR(under.y, anchored.y, 3) << t;
    }
    EXPECT_FLOAT_EQ(zoom->position_at(300).scale, 5000.0f / 2.25f);
    EXPECT_EQ(Carto::create_zoom_controller(position(0, 0, 5000, 0.0f, 40), coordinates, anchor, 1000.0f, 300, true)
                  ->position_at(300)
                  .z,
              0);

    // A steady zoom reaches the target scale and stops there.
    const Carto::ZoomController steady(start, coordinates, anchor, -1.0f, 0.0f, 500.0f);
    EXPECT_EQ(steady.duration(), 1000u);
    EXPECT_EQ(steady.position_at(999).scale > 500.0f, true);
    EXPECT_EQ(steady.position_at(1000).scale, 500.0f);
    // Accelerating past the target ends at it before the computed duration.
    const Carto::ZoomController overshoot(start, coordinates, anchor, -1.0f, -10.0f, 500.0f);
    EXPECT_EQ(overshoot.position_at(overshoot.duration() - 1).scale >= 500.0f, true);

    // The same scale: no motion. A zero duration to another scale: a jump.
    EXPECT_EQ(Carto::create_zoom_controller(start, coordinates, anchor, 5000.0f, 300, false)->duration(), 0u);
    const auto jump = Carto::create_zoom_controller(start, coordinates, anchor, 1000.0f, 0, true);
    EXPECT_EQ(jump->duration(), 0u);
    EXPECT_EQ(jump->position_at(0).scale, 1000.0f);
}

} // namespace
