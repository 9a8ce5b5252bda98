#include "cartography/widget/ScaleToSlopeManager.h"

#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <gtest/gtest.h>

namespace {

constexpr float kMax = 0.8975979f;

TEST(CartographyScaleToSlope, PerspectiveAndIsometric)
{
    const struct
    {
        float scale;
        float slope;
    } cases[] = {{16000, 0},           {16000.5f, 0},        {10000, 0.375f * kMax}, {4000, 0.75f * kMax},
                 {2000, 0.375f * kMax}, {0, 0},               {-1, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Cartography::ScaleToSlopeFunctionPespective(c.scale), c.slope, 1e-6) << c.scale;
        EXPECT_EQ(Cartography::ScaleToSlopeFunctionIsometric(c.scale), 0.0f);
    }
    EXPECT_NEAR(Cartography::ScaleToSlopeFunctionPespective(4000), 0.6731984f, 1e-6);
}

TEST(CartographyScaleToSlope, InstalledInTheNavigator)
{
    CartoTest::RecordingViewport viewport;
    Carto::ScreenCoordinates coordinates(CartoTest::position(0, 0, 5000), 800, 480, 1, 96.0f, 50.0f,
                                         Carto::g_mm_per_scene_unit, Carto::ScaleToSlope());
    Carto::Navigator navigator(&viewport, &coordinates, 1, 100.0f, [] {});
    viewport.navigatorService = &navigator;
    Cartography::ScaleToSlopeManager().Install(&viewport);
    EXPECT_EQ(navigator.scale_to_slope(0)(2000.0f), 0.0f);
    EXPECT_NEAR(navigator.scale_to_slope(1)(4000.0f), 0.75f * kMax, 1e-6);
}

} // namespace
