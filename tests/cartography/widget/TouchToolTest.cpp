#include "cartography/widget/TouchTool.h"

#include "carto/view/MapCoordinates.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using CartoTest::position;
using Carto::Point2d;

struct Move
{
    Carto::Shift3d<int> shift;
    float rotation;
    float ratio;
};

struct TouchToolFixture : ::testing::Test, CartoTest::ViewRig
{
    std::vector<Move> moves;
    boost::shared_ptr<Cartography::TouchTool> tool;
    std::uint64_t time = 1000;

    TouchToolFixture()
    {
        navigator.set_position(position(1000000, 2000000, 5000), false);
        tool = boost::make_shared<Cartography::TouchTool>(
            &viewport, [this](const Carto::Shift3d<int>& s, float r, float k) { moves.push_back({s, r, k}); });
    }
    // Sends one touch event 20 ms after the last one and lets the navigator apply it.
    bool touch(std::vector<Carto::TouchPoint> points, bool accepted = false)
    {
        time += 20;
        clock.now = std::int64_t(time);
        Carto::TouchEvent event(points, 0, time);
        if (accepted)
            event.accept();
        tool->on_touch(event);
        navigator.animate();
        return event.accepted();
    }
    Point2d<int> under(const Point2d<int>& pixel)
    {
        return coordinates.screen_to_map(navigator.position(), pixel);
    }
};

TEST_F(TouchToolFixture, ADragKeepsTheMapPointUnderTheFinger)
{
    const Point2d<int> grabbed = under({400, 240});
    EXPECT_TRUE(touch({{Carto::Pressed, {400, 240}}}));
    EXPECT_EQ(viewport.motionStates.back(), 1);
    touch({{Carto::Moved, {430, 250}}});
    touch({{Carto::Moved, {450, 260}}});
    const Point2d<int> now = under({450, 260});
    EXPECT_NEAR(now.x, grabbed.x, 30);
    EXPECT_NEAR(now.y, grabbed.y, 30);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].ratio, 1.0f);
    EXPECT_NE(moves[0].shift.dx, 0);
}

TEST_F(TouchToolFixture, PinchDecidesZoomAfterAccumulating)
{
    touch({{Carto::Pressed, {400, 200}}, {Carto::Pressed, {521, 200}}}); // spread 121
    touch({{Carto::Moved, {400, 200}}, {Carto::Moved, {510, 200}}});     // 110: ratio 1.1, undecided
    EXPECT_EQ(navigator.position().scale, 5000.0f);
    touch({{Carto::Moved, {400, 200}}, {Carto::Moved, {500, 200}}});     // 100: 1.1 × 1.1 decides
    EXPECT_NEAR(navigator.position().scale, 5000.0f * 1.21f, 1.0f);
    EXPECT_EQ(navigator.position().angle, 0.0f);
}

TEST_F(TouchToolFixture, TwistDecidesRotationAfterFiveDegrees)
{
    const float three = 3.0f * 3.1415927f / 180.0f;
    auto at = [](float angle) {
        return Point2d<int>{int(std::lround(400 - 100 * std::cos(angle))), int(std::lround(240 - 100 * std::sin(angle)))};
    };
    touch({{Carto::Pressed, at(0)}, {Carto::Pressed, {400, 240}}});
    touch({{Carto::Moved, at(three)}, {Carto::Moved, {400, 240}}});
    EXPECT_EQ(navigator.position().angle, 0.0f);
    touch({{Carto::Moved, at(2 * three)}, {Carto::Moved, {400, 240}}});
    EXPECT_NEAR(std::fabs(navigator.position().angle), 2 * three, 0.02f);

    // With rotation off, a twist never moves the map.
    tool->SetRotationEnabled(false);
    touch({{Carto::Pressed, at(0)}, {Carto::Pressed, {400, 240}}});
    const float before = navigator.position().angle;
    for (int i = 1; i <= 4; ++i)
        touch({{Carto::Moved, at(i * three)}, {Carto::Moved, {400, 240}}});
    EXPECT_EQ(navigator.position().angle, before);
}

TEST_F(TouchToolFixture, LiftingSomeFingersOnlyRebases)
{
    touch({{Carto::Pressed, {300, 200}}, {Carto::Pressed, {400, 200}}, {Carto::Pressed, {500, 200}}});
    moves.clear();
    const Carto::MapPosition before = navigator.position();
    touch({{Carto::Moved, {300, 200}}, {Carto::Moved, {400, 200}}, {Carto::Released, {500, 200}}});
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(navigator.position(), before);
    touch({{Carto::Moved, {300, 200}}, {Carto::Moved, {400, 200}}}); // same spread as the two left
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(navigator.position().scale, before.scale);
}

TEST_F(TouchToolFixture, FingersOnOnePixelDoNotZoomToNothing)
{
    touch({{Carto::Pressed, {400, 200}}, {Carto::Pressed, {400, 200}}});
    touch({{Carto::Moved, {350, 200}}, {Carto::Moved, {450, 200}}});
    EXPECT_EQ(navigator.position().scale, 5000.0f);
    touch({{Carto::Moved, {400, 200}}, {Carto::Moved, {400, 200}}});
    EXPECT_EQ(navigator.position().scale, 5000.0f);
}

TEST_F(TouchToolFixture, AFlingGlidesUntilTheNextPress)
{
    touch({{Carto::Pressed, {100, 240}}});
    for (int x = 140; x <= 500; x += 40)
        touch({{Carto::Moved, {x, 240}}});
    touch({{Carto::Released, {500, 240}}});
    const Carto::MapPosition released = navigator.position();
    clock.now += 100;
    EXPECT_TRUE(navigator.animate()); // gliding
    EXPECT_NE(navigator.position().x, released.x);
    touch({{Carto::Pressed, {500, 240}}}); // a press stops the glide
    const Carto::MapPosition stopped = navigator.position();
    clock.now += 100;
    EXPECT_FALSE(navigator.animate());
    EXPECT_EQ(navigator.position(), stopped);
}

TEST_F(TouchToolFixture, RestsAcceptedEventsEmptyEventsAndCancel)
{
    const Carto::MapPosition before = navigator.position();
    EXPECT_TRUE(touch({{Carto::Pressed, {1, 1}}}, true));
    EXPECT_TRUE(viewport.motionStates.empty()); // taken by a tool before: nothing changed
    touch({});
    EXPECT_EQ(viewport.motionStates.back(), 0);
    touch({{Carto::Pressed, {100, 100}}});
    touch({{Carto::Released, {100, 100}}}); // no velocity: idle
    EXPECT_EQ(viewport.motionStates.back(), 0);
    Carto::CancelEvent cancel;
    tool->on_cancel(cancel);
    EXPECT_EQ(viewport.motionStates.back(), 0);
    EXPECT_EQ(navigator.position(), before);
}

} // namespace
