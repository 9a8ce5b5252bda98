#include "carto/view/Navigator.h"

#include "carto/input/IController.h"
#include "carto/geometry/FixedPoint.h"
#include "carto/view/MapCoordinates.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using CartoTest::position;

// Moves x by one map unit per millisecond from `from`.
class ScriptedController : public Carto::IController
{
public:
    ScriptedController(std::uint32_t duration, bool animated, std::int32_t from = 0)
        : duration_(duration), animated_(animated), from_(from)
    {
    }
    Carto::MapPosition position_at(std::uint32_t t) const override { return position(from_ + std::int32_t(t), 0, 5000); }
    std::uint32_t duration() const override { return duration_; }
    bool is_animated() const override { return animated_; }

private:
    std::uint32_t duration_;
    bool animated_;
    std::int32_t from_;
};

class MotionLog : public Carto::INavigatorEventProcessor
{
public:
    std::string log;
    void on_motion_started(const boost::shared_ptr<Carto::IController>&) override { log += "start "; }
    void on_motion_stopped() override { log += "stop "; }
    void on_motion_step(std::uint32_t t) override { log += "step" + std::to_string(t) + " "; }
};

// Moves every position into x >= 0.
class NonNegativeClipper : public Carto::IMapPositionClipper
{
public:
    float clip_scale(float scale) const override { return scale; }
    Carto::MapPosition clip(const Carto::MapPosition& p) const override
    {
        Carto::MapPosition c = p;
        if (c.x < 0)
            c.x = 0;
        return c;
    }
};

struct NavigatorFixture : ::testing::Test
{
    CartoTest::RecordingViewport viewport;
    CartoTest::ManualClock clock;
    Carto::ScreenCoordinates coordinates{position(0, 0, 5000), 800, 480, 0, 96.0f, 50.0f, Carto::g_mm_per_scene_unit,
                                         Carto::ScaleToSlope()};
    int updates = 0;
    Carto::Navigator navigator{&viewport, &coordinates, 0, 100.0f, [this] { ++updates; },
                               [this] { return clock.now; }};
    boost::shared_ptr<MotionLog> processor = boost::make_shared<MotionLog>();

    NavigatorFixture()
    {
        coordinates.set_navigator(&navigator);
        navigator.add_event_processor(processor);
        navigator.add_event_processor(processor); // the same object counts once
    }
    std::int32_t cameraX() const { return tmmath::to_fixedpoint(viewport.cameras.back().target.x); }
};

TEST_F(NavigatorFixture, DeferredPositionsWaitForTheNextFrame)
{
    navigator.set_position(position(100, 0, 5000), false);
    EXPECT_EQ(viewport.cameras.size(), 1u);
    EXPECT_EQ(viewport.cameraKinds.back(), 1); // isometric: the engine's parallel kind
    EXPECT_EQ(updates, 1);

    navigator.set_position(position(200, 0, 5000), true);
    EXPECT_EQ(navigator.position().x, 200);
    EXPECT_EQ(viewport.cameras.size(), 1u);
    // A position set now still moves the camera at once, but the pending one wins next frame.
    navigator.set_position(position(300, 0, 5000), false);
    EXPECT_EQ(cameraX(), 300);
    EXPECT_EQ(navigator.position().x, 200);
    EXPECT_FALSE(navigator.animate());
    EXPECT_EQ(cameraX(), 200);
    EXPECT_EQ(navigator.position().x, 200);

    // Deferring the current position drops an older pending one.
    navigator.set_position(position(400, 0, 5000), true);
    navigator.set_position(position(200, 0, 5000), true);
    EXPECT_EQ(navigator.position().x, 200);
    const auto placed = viewport.cameras.size();
    EXPECT_FALSE(navigator.animate()); // nothing to do: no camera placed
    EXPECT_EQ(viewport.cameras.size(), placed);
    EXPECT_EQ(updates, 5);
}

TEST_F(NavigatorFixture, ViewModeTakesEffectAtTheNextPlacement)
{
    navigator.set_position(position(100, 0, 5000), false);
    navigator.set_projection_kind(1);
    EXPECT_EQ(viewport.cameraKinds, std::vector<int>{1}); // stored only
    navigator.set_position(position(120, 0, 5000), false);
    EXPECT_EQ(viewport.cameraKinds.back(), 0); // perspective: the engine's central kind
    EXPECT_EQ(navigator.min_scale(), 100.0f);
}

TEST_F(NavigatorFixture, AMotionIsSampledByTheClock)
{
    navigator.start(boost::make_shared<ScriptedController>(100, true));
    EXPECT_EQ(viewport.motionStates, std::vector<int>{1});
    clock.now += 40;
    EXPECT_TRUE(navigator.animate());
    EXPECT_EQ(navigator.position().x, 40);
    clock.now += 500; // clamped to the duration
    EXPECT_TRUE(navigator.animate()); // moved since the last frame
    EXPECT_EQ(navigator.position().x, 100);
    EXPECT_FALSE(navigator.animate()); // still at the end: the motion stops
    EXPECT_EQ(viewport.motionStates, (std::vector<int>{1, 0}));
    EXPECT_EQ(processor->log, "start step40 step100 step100 stop ");
    EXPECT_FALSE(navigator.animate());
}

TEST_F(NavigatorFixture, ZeroDurationAndReplacedMotions)
{
    navigator.start(boost::make_shared<ScriptedController>(0, true, 7));
    EXPECT_TRUE(navigator.animate()); // moved to position_at(0)
    EXPECT_EQ(navigator.position().x, 7);
    EXPECT_FALSE(navigator.animate());

    processor->log.clear();
    navigator.start(boost::make_shared<ScriptedController>(100, true));
    navigator.start(boost::make_shared<ScriptedController>(100, false));
    EXPECT_EQ(processor->log, "start start ");
    EXPECT_EQ(viewport.motionStates, (std::vector<int>{1, 0, 1, 0}));
    navigator.set_position(position(5, 5, 5000), false); // ends the motion
    EXPECT_EQ(processor->log, "start start stop ");
}

TEST_F(NavigatorFixture, ClipperClipsAtOnceOnlyWhenNew)
{
    navigator.set_position(position(-50, 0, 5000), false);
    auto clipper = boost::make_shared<NonNegativeClipper>();
    navigator.set_position_clipper(clipper);
    EXPECT_EQ(cameraX(), 0);
    EXPECT_EQ(navigator.position().x, 0);
    const auto placed = viewport.cameras.size();
    navigator.set_position_clipper(clipper);
    EXPECT_EQ(viewport.cameras.size(), placed);
    EXPECT_EQ(navigator.position_clipper(), clipper);
}

TEST_F(NavigatorFixture, ListenersGetTheFirstFreeIdFromTheLastOne)
{
    std::vector<std::int32_t> heard;
    const unsigned first = navigator.add_position_listener([&](const Carto::MapPosition& p) { heard.push_back(p.x); });
    const unsigned second = navigator.add_position_listener([](const Carto::MapPosition&) {});
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
    navigator.set_position(position(9, 0, 5000), false);
    EXPECT_EQ(heard, std::vector<std::int32_t>{9});
    navigator.remove_position_listener(0);
    EXPECT_EQ(navigator.add_position_listener([](const Carto::MapPosition&) {}), 2u);
    navigator.remove_position_listener(1);
    EXPECT_EQ(navigator.add_position_listener([](const Carto::MapPosition&) {}), 3u);
}

TEST_F(NavigatorFixture, MaxScaleIsCachedUntilAnInputChanges)
{
    int slopeCalls = 0;
    navigator.set_scale_to_slope(0, [&](float) {
        ++slopeCalls;
        return 0.0f;
    });
    const float fitted = navigator.max_scale();
    EXPECT_GE(fitted, navigator.min_scale());
    EXPECT_GT(slopeCalls, 1); // a box fit places many cameras
    slopeCalls = 0;
    EXPECT_EQ(navigator.max_scale(), fitted);
    EXPECT_EQ(slopeCalls, 1); // only the check of the cached slope

    const struct
    {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"box", [&] { viewport.bounds.x2 *= 2; }},
        {"dpi", [&] { viewport.density = 120.0f; }},
        {"size", [&] { viewport.screen.height = 600; }},
        {"angle", [&] { navigator.set_position(position(0, 0, 5000, 0.5f), true); }},
    };
    for (const auto& c : changes) {
        c.change();
        slopeCalls = 0;
        navigator.max_scale();
        EXPECT_GT(slopeCalls, 1) << c.what;
    }
    // The whole map fits at the maximum scale; never below the minimum.
    viewport.bounds = {0, 0, 0, 0, 0, 0};
    EXPECT_EQ(navigator.max_scale(), navigator.min_scale());
    navigator.animate(); // takes the pending position
    navigator.fit_whole_map();
    EXPECT_EQ(navigator.position().scale, navigator.max_scale());
}

TEST_F(NavigatorFixture, EmptyCallbacksThrowAfterTheChange)
{
    Carto::Navigator silent(&viewport, &coordinates, 0, 100.0f, boost::function<void()>(), [this] { return clock.now; });
    EXPECT_THROW(silent.set_position(position(1, 2, 5000), false), boost::bad_function_call);
    EXPECT_EQ(silent.position().x, 1);
}

} // namespace
