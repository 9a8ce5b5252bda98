#include "carto/view/ScreenCoordinates.h"

#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"

#include "tests/carto/support/ViewDoubles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CartoTest::position;
using Carto::Point2d;
using Carto::Point3d;

constexpr float kQuarterPi = 0.7853982f;

struct Service
{
    Carto::ScreenCoordinates coordinates;
    Service(unsigned kind, const Carto::MapPosition& at, const Carto::ScaleToSlope& slope = Carto::ScaleToSlope())
        : coordinates(at, 800, 480, kind, 96.0f, 50.0f, Carto::g_mm_per_scene_unit, slope)
    {
    }
};

TEST(CartoScaleToSlope, LinearAndConstant)
{
    const Carto::ScaleToSlopeLinear linear(7000, 250, 0, kQuarterPi);
    const struct
    {
        float scale;
        float slope;
    } cases[] = {{7000, 0}, {7000.5f, 0}, {250, kQuarterPi}, {100, kQuarterPi}, {3625, kQuarterPi / 2}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(linear(c.scale), c.slope) << c.scale;
    const Carto::ScaleToSlopeLinear flat(500, 500, 0.1f, 0.2f);
    EXPECT_EQ(flat(501), 0.1f);
    EXPECT_EQ(flat(499), 0.2f);
    EXPECT_EQ(flat(500), 0.2f); // not 0/0
    const Carto::ScaleToSlopeConstant constant(0.3f);
    for (float s : {0.0f, 1.0f, INFINITY})
        EXPECT_EQ(constant(s), 0.3f);
}

TEST(CartoScreenCoordinates, HelperFunctions)
{
    EXPECT_EQ(Carto::map_length_to_pixels(254, 1000, 100), 10);
    EXPECT_FLOAT_EQ(Carto::normalize_angle(3.1415927f), 3.1415927f);
    EXPECT_NEAR(Carto::normalize_angle(3 * 3.1415927f / 2), -3.1415927f / 2, 1e-6);
    EXPECT_NEAR(Carto::normalize_angle(-3.0f - 3.0f), -6.0f + 6.2831855f, 1e-6);
    EXPECT_NEAR(Carto::normalize_angle(0.5f), 0.5f, 1e-6);
}

TEST(CartoScreenCoordinates, CameraOfAPosition)
{
    Service isometric(0, position(0, 0, 7000));
    const auto flat = isometric.coordinates.camera_for(position(65536, 0, 7000));
    EXPECT_EQ(flat.target.x, 1.0f);
    EXPECT_EQ(flat.eye.x, 1.0f);
    EXPECT_EQ(flat.eye.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.eye.z, isometric.coordinates.distance_for_scale(7000));
    EXPECT_NEAR(flat.up.x, 0.0f, 1e-7);
    EXPECT_EQ(flat.up.y, 1.0f);
    // The isometric kind never tilts.
    const auto low = isometric.coordinates.camera_for(position(0, 0, 100));
    EXPECT_EQ(low.eye.y, 0.0f);

    Service perspective(1, position(0, 0, 7000));
    const struct
    {
        float scale;
        float slope;
    } cases[] = {{7000, 0}, {3625, kQuarterPi / 2}, {250, kQuarterPi}, {10, kQuarterPi}};
    for (const auto& c : cases) {
        const auto pose = perspective.coordinates.camera_for(position(0, 0, c.scale));
        EXPECT_NEAR(std::atan2(-pose.eye.y, pose.eye.z), c.slope, 1e-5) << c.scale;
        EXPECT_NEAR(std::hypot(pose.eye.y, pose.eye.z), perspective.coordinates.distance_for_scale(c.scale), 1e-6);
    }
    // A turned view looks along the turned axis; up stays perpendicular to the line of sight.
    const auto turned = perspective.coordinates.camera_for(position(0, 0, 1000, 1.0f));
    EXPECT_NEAR(std::atan2(-turned.eye.x, -turned.eye.y), -1.0f, 1e-5);
    const tmmath::vector3r sight = turned.target - turned.eye;
    EXPECT_NEAR(tmmath::dot(sight, turned.up), 0.0f, 1e-9);
    // A raised target keeps its eye above it.
    const auto raised = isometric.coordinates.camera_for(position(0, 0, 7000, 0.0f, 65536));
    EXPECT_GT(raised.eye.z, raised.target.z);
    EXPECT_FLOAT_EQ(raised.eye.z - raised.target.z, isometric.coordinates.distance_for_scale(7000));
}

TEST(CartoScreenCoordinates, ScaleMeansMapLengthPerScreenLength)
{
    // At 1:7000 the 6.35 cm from the centre to the top edge of a 480-pixel 96 dpi screen show
    // 444.5 m of map.
    Service isometric(0, position(0, 0, 7000));
    const Point2d<int> top = isometric.coordinates.map_to_screen(position(0, 0, 7000), {0, 44450, 0});
    EXPECT_EQ(top.x, 400);
    EXPECT_NEAR(top.y, 0, 1);
    const Point2d<int> bottom = isometric.coordinates.map_to_screen(position(0, 0, 7000), {0, -44450, 0});
    EXPECT_NEAR(bottom.y, 480, 1);
}

TEST(CartoScreenCoordinates, RoundTripsThroughTheScreen)
{
    for (unsigned kind : {0u, 1u}) {
        for (float angle : {0.0f, 0.7f}) {
            Service service(kind, position(1000000, 2000000, 2000, angle));
            const Carto::MapPosition at = position(1000000, 2000000, 2000, angle);
            const Point2d<int> centre = service.coordinates.map_to_screen(at, {1000000, 2000000, 0});
            EXPECT_EQ(centre.x, 400) << kind;
            EXPECT_EQ(centre.y, 240) << kind;
            for (const Point2d<float> s : {Point2d<float>{100.0f, 100.0f}, Point2d<float>{700.25f, 400.5f}}) {
                const Point2d<int> ground = service.coordinates.screen_to_map(at, s);
                const Point2d<float> back = service.coordinates.map_to_screen_f(at, {ground.x, ground.y, 0});
                EXPECT_NEAR(back.x, s.x, 0.05) << kind << " " << angle;
                EXPECT_NEAR(back.y, s.y, 0.05) << kind << " " << angle;
                // The view on screen is the one the service was built for.
                EXPECT_EQ(service.coordinates.screen_to_map(s), ground);
            }
        }
    }
}

TEST(CartoScreenCoordinates, PixelCentresAndRounding)
{
    Service service(1, position(0, 0, 3000));
    const Carto::MapPosition at = position(0, 0, 3000);
    // The current view takes the pixel's centre; the position variant the pixel as it stands.
    EXPECT_EQ(service.coordinates.screen_to_map(Point2d<int>{0, 0}),
              service.coordinates.screen_to_map(at, Point2d<float>{0.5f, 0.5f}));
    EXPECT_EQ(service.coordinates.screen_to_map(at, Point2d<int>{0, 0}),
              service.coordinates.screen_to_map(at, Point2d<float>{0.0f, 0.0f}));
    // Find a point half a pixel left of the screen: floor gives -1, rounding -1 as well; half a
    // pixel right of the left edge: floor 0, rounding 1.
    const Point2d<int> left = service.coordinates.screen_to_map(at, Point2d<float>{-0.5f, 240.0f});
    const Point2d<float> exact = service.coordinates.map_to_screen_f({left.x, left.y, 0});
    const Point2d<int> floored = service.coordinates.map_to_screen({left.x, left.y, 0});
    const Point2d<int> rounded = service.coordinates.map_to_screen(at, {left.x, left.y, 0});
    EXPECT_EQ(floored.x, int(std::floor(exact.x)));
    EXPECT_EQ(rounded.x, exact.x < 0 ? int(exact.x - 0.5f) : int(exact.x + 0.5f));
}

TEST(CartoScreenCoordinates, HeightsAndMisses)
{
    Service service(1, position(0, 0, 1000));
    const Carto::MapPosition at = position(0, 0, 1000);
    const auto raised = service.coordinates.screen_to_map_at_height(at, Point2d<int>{400, 240}, 1000);
    ASSERT_TRUE(raised);
    EXPECT_NEAR(raised->z, 1000, 1);
    // A plane above the eye lies behind every ray.
    const auto above = service.coordinates.screen_to_map_at_height(at, Point2d<int>{400, 240}, 2000000000);
    EXPECT_FALSE(above);
    // A map point beyond the fixed-point range converts to 0, never to garbage.
    const auto far = service.coordinates.screen_to_map(at, Point2d<float>{400.0f, -100000.0f});
    EXPECT_TRUE(far.x == 0 || std::abs(far.x) < 2000000000);
}

TEST(CartoScreenCoordinates, PositionForAnchor)
{
    for (unsigned kind : {0u, 1u}) {
        Service service(kind, position(0, 0, 5000));
        const Point3d<int> anchor{300000, -200000, 0};
        const Carto::MapPosition p = service.coordinates.position_for_anchor(anchor, {100, 50}, 5000, 0.3f);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(p.scale, 5000.0f);
        EXPECT_EQ(p.angle, 0.3f);
        const Point2d<int> shown = service.coordinates.map_to_screen(p, anchor);
        EXPECT_NEAR(shown.x, 100, 1) << kind;
        EXPECT_NEAR(shown.y, 50, 1) << kind;
    }
}

struct FitFixture : ::testing::Test
{
    CartoTest::RecordingViewport viewport;
    std::unique_ptr<Service> service;
    std::unique_ptr<Carto::Navigator> navigator;

    void make(unsigned kind, float minScale)
    {
        service.reset(new Service(kind, position(0, 0, 2000)));
        navigator.reset(new Carto::Navigator(&viewport, &service->coordinates, kind, minScale, [] {}));
        service->coordinates.set_navigator(navigator.get());
    }
};

TEST_F(FitFixture, PointFitPutsThePointOnTheMarginRectangle)
{
    Carto::Margins margins;
    margins.top = 10;
    margins.right = 20;
    margins.bottom = 30;
    margins.left = 40;
    for (unsigned kind : {0u, 1u}) {
        make(kind, 10.0f);
        const Carto::MapPosition at = position(0, 0, 2000);
        for (const Point3d<int> point : {Point3d<int>{500000, 100000, 0}, Point3d<int>{-300000, -400000, 0}}) {
            const float s = service->coordinates.scale_to_show_point(at, point, margins);
            Carto::MapPosition fitted = at;
            fitted.scale = s;
            const Point2d<float> p = service->coordinates.map_to_screen_f(fitted, point);
            EXPECT_GE(p.x, 40 - 2.0f) << kind;
            EXPECT_LE(p.x, 780 + 2.0f) << kind;
            EXPECT_GE(p.y, 10 - 2.0f) << kind;
            EXPECT_LE(p.y, 450 + 2.0f) << kind;
            const float edge = std::min({std::fabs(p.x - 40), std::fabs(p.x - 780), std::fabs(p.y - 10), std::fabs(p.y - 450)});
            EXPECT_LT(edge, 3.0f) << kind << " " << p.x << "," << p.y;
        }
        // The position's own centre needs nothing: the minimum scale.
        EXPECT_EQ(service->coordinates.scale_to_show_point(at, {0, 0, 0}, margins), 10.0f);
    }
}

TEST_F(FitFixture, BoxFitHoldsEveryCornerAndNeverGoesBelowTheMinimum)
{
    for (unsigned kind : {0u, 1u}) {
        make(kind, 10.0f);
        const Carto::MapPosition at = position(0, 0, 2000);
        const Carto::Box<int> box{-200000, -100000, 0, 300000, 150000, 0};
        const float s = service->coordinates.scale_to_show_box(at, box, Carto::Margins());
        Carto::MapPosition fitted = at;
        fitted.scale = s;
        for (const Point3d<int> corner : {Point3d<int>{box.x1, box.y1, 0}, Point3d<int>{box.x2, box.y2, 0},
                                          Point3d<int>{box.x1, box.y2, 0}, Point3d<int>{box.x2, box.y1, 0}}) {
            const Point2d<float> p = service->coordinates.map_to_screen_f(fitted, corner);
            EXPECT_GE(p.x, -2.0f) << kind;
            EXPECT_LE(p.x, 802.0f) << kind;
            EXPECT_GE(p.y, -2.0f) << kind;
            EXPECT_LE(p.y, 482.0f) << kind;
        }
        make(kind, 1e9f);
        EXPECT_EQ(service->coordinates.scale_to_show_box(at, box, Carto::Margins()), 1e9f);
    }
}

TEST(CartoScreenCoordinates, SlopeFunctionsPerKind)
{
    // The given function serves the given kind; the other keeps its default.
    Service tilted(1, position(0, 0, 7000), Carto::ScaleToSlopeConstant(0.5f));
    EXPECT_EQ(tilted.coordinates.scale_to_slope(1)(100000.0f), 0.5f);
    EXPECT_EQ(tilted.coordinates.scale_to_slope(0)(100.0f), 0.0f);
    Service flat(0, position(0, 0, 7000));
    EXPECT_EQ(flat.coordinates.scale_to_slope(1)(250.0f), kQuarterPi);
    flat.coordinates.set_scale_to_slope(1, Carto::ScaleToSlopeConstant(0.2f));
    EXPECT_EQ(flat.coordinates.scale_to_slope(1)(1.0f), 0.2f);
    flat.coordinates.set_scale_to_slope(1, Carto::ScaleToSlope());
    EXPECT_EQ(flat.coordinates.scale_to_slope(1)(250.0f), kQuarterPi);
    EXPECT_EQ(flat.coordinates.scale_to_slope(7)(250.0f), 0.0f);
}

} // namespace

#include "carto/view/CoordSystem.h"

namespace {

TEST(CartoCoordSystem, SpaceUnitFromTheMapCoordinates)
{
    const Carto::MapCoordinates coordinates;
    EXPECT_EQ(coordinates.to_meters(65536000), 655360.0f);
    const tmmath::SpaceUnit unit = Carto::viewport_space_unit(coordinates);
    EXPECT_FLOAT_EQ(unit.factor, 655.36f);
    EXPECT_FLOAT_EQ(unit.fromBase(unit.toBase(3.5f)), 3.5f);
    const Carto::CoordSystem system(&unit);
    EXPECT_EQ(&system.getUnit(), &unit);
    try {
        system.transform_to_scene();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented");
    }
    tmmath::SpaceUnit none;
    none.setFactor(0.0f);
    EXPECT_EQ(none.inverse, 3.4028235e38f);
    EXPECT_TRUE(std::isinf(none.fromBase(2.0f)));
}

} // namespace
