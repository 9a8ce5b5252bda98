#include "carto/input/Events.h"

#include "carto/view/MonotonicClock.h"

#include <gtest/gtest.h>

namespace {

TEST(CartoEvents, TimestampsStatesAndAcceptance)
{
    const std::int64_t before = Carto::monotonic_milliseconds();
    Carto::KeyPressEvent now(Carto::Key_A, Carto::ShiftModifier, false);
    EXPECT_GE(std::int64_t(now.timestamp()), before);
    EXPECT_LE(std::int64_t(now.timestamp()), Carto::monotonic_milliseconds());
    Carto::KeyReleaseEvent given(Carto::Key_Z, 0, 1234);
    EXPECT_EQ(given.timestamp(), 1234u);
    EXPECT_EQ(given.key(), 40);

    Carto::TouchEvent touch({{Carto::Pressed, {1, 2}}, {Carto::Moved, {3, 4}}}, 0, 5);
    EXPECT_EQ(touch.states(), 5);
    EXPECT_EQ(Carto::TouchEvent({}, 0, 5).states(), 0);

    EXPECT_FALSE(touch.accepted());
    touch.accept();
    touch.accept();
    EXPECT_TRUE(touch.accepted());
    const Carto::TouchEvent copy(touch);
    EXPECT_TRUE(copy.accepted());
    EXPECT_EQ(copy.touch_points().size(), 2u);

    // A processor that overrides nothing consumes nothing.
    struct Nothing : Carto::IEventProcessor
    {
    } nothing;
    Carto::MouseWheelEvent wheel(120, {5, 6}, 0, 0, 1, 9);
    nothing.on_mouse_wheel(wheel);
    Carto::TapEvent tap({1, 1}, 1, 1, 0, 9);
    nothing.on_tap(tap);
    EXPECT_FALSE(wheel.accepted());
    EXPECT_FALSE(tap.accepted());
}

} // namespace
