#include "carto/input/MapTools.h"

#include "carto/input/IController.h"
#include "carto/view/MapCoordinates.h"
#include "carto/layers/LayerProxies.h"
#include "carto/view/Navigator.h"
#include "carto/view/ScreenCoordinates.h"

#include "tests/carto/support/FakeDynamicLayer.h"
#include "tests/carto/support/ViewDoubles.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using CartoTest::position;

class ControllerCatcher : public Carto::INavigatorEventProcessor
{
public:
    boost::shared_ptr<Carto::IController> started;
    void on_motion_started(const boost::shared_ptr<Carto::IController>& c) override { started = c; }
};

class FloorClipper : public Carto::IMapPositionClipper
{
public:
    explicit FloorClipper(float floor) : floor_(floor) {}
    float clip_scale(float scale) const override { return std::max(scale, floor_); }
    Carto::MapPosition clip(const Carto::MapPosition& p) const override
    {
        Carto::MapPosition c = p;
        c.scale = clip_scale(p.scale);
        return c;
    }

private:
    float floor_;
};

struct ToolsFixture : ::testing::Test, CartoTest::ViewRig
{
    boost::shared_ptr<ControllerCatcher> catcher = boost::make_shared<ControllerCatcher>();
    int wheelCalls = 0;
    boost::shared_ptr<Carto::MouseWheelZoomTool> wheel;

    ToolsFixture()
    {
        navigator.add_event_processor(catcher);
        navigator.set_position(position(0, 0, 5000), false);
        wheel = boost::make_shared<Carto::MouseWheelZoomTool>(viewport, [this] { ++wheelCalls; }, false, 2.25f, 0.3f);
        tools.add_tool(wheel, 600);
    }
    bool turn(int delta, int buttons = 0)
    {
        Carto::MouseWheelEvent e(delta, {600, 100}, buttons, 0, 1, 5);
        tools.on_mouse_wheel(e);
        return e.accepted();
    }
};

TEST_F(ToolsFixture, AWheelStepZoomsAboutThePointer)
{
    const Carto::Point2d<int> anchored = coordinates.screen_to_map(position(0, 0, 5000), Carto::Point2d<int>{600, 100});
    ASSERT_TRUE(turn(120));
    ASSERT_TRUE(catcher->started);
    EXPECT_NEAR(double(catcher->started->duration()), 300.0, 1.0);
    clock.now += 1000;
    navigator.animate();
    const Carto::MapPosition p = navigator.position();
    EXPECT_FLOAT_EQ(p.scale, 5000.0f / 2.25f);
    const Carto::Point2d<int> under = coordinates.screen_to_map(p, Carto::Point2d<int>{600, 100});
    EXPECT_NEAR(under.x, anchored.x, 3);
    EXPECT_NEAR(under.y, anchored.y, 3);
    EXPECT_EQ(wheelCalls, 1);

    ASSERT_TRUE(turn(-1)); // the size of delta does not matter
    clock.now += 1000;
    navigator.animate();
    EXPECT_NEAR(navigator.position().scale, 5000.0f, 0.5f);
}

TEST_F(ToolsFixture, TheClipperShortensOrStopsTheStep)
{
    navigator.set_position_clipper(boost::make_shared<FloorClipper>(5000.0f / 1.5f));
    ASSERT_TRUE(turn(120)); // half the logarithmic distance: half the time
    EXPECT_NEAR(double(catcher->started->duration()), 150.0, 1.0);
    clock.now += 1000;
    navigator.animate();
    EXPECT_FLOAT_EQ(navigator.position().scale, 5000.0f / 1.5f);

    catcher->started.reset();
    ASSERT_TRUE(turn(120)); // at the limit: no motion, but the callback
    EXPECT_FALSE(catcher->started);
    EXPECT_EQ(wheelCalls, 2);
}

TEST_F(ToolsFixture, IgnoredAndEmptyWheelEvents)
{
    EXPECT_FALSE(turn(120, Carto::LeftButton));
    EXPECT_TRUE(turn(0));
    EXPECT_FALSE(catcher->started);
    EXPECT_EQ(wheelCalls, 0);
    tools.set_active_tool(boost::make_shared<Carto::TapTool>(viewport, Carto::TapTool::Callback(), 1, 1, 1, 1));
    EXPECT_FALSE(turn(120));
    // A zero duration applies the step at once.
    tools.reset_active_tool();
    wheel->set_zoom_step(2.0f);
    auto instant = boost::make_shared<Carto::MouseWheelZoomTool>(viewport, boost::function<void()>(), true, 2.0f, 0.0f);
    tools.add_tool(instant, 700);
    EXPECT_TRUE(turn(-120)); // inverted: zooms in
    EXPECT_FLOAT_EQ(navigator.position().scale, 2500.0f);
}

TEST_F(ToolsFixture, TapToolRangesAndDeclines)
{
    std::vector<Carto::Point2d<int>> heard;
    bool answer = false;
    auto twoFinger = boost::make_shared<Carto::TapTool>(
        viewport,
        [&](const Carto::Point2d<int>& p) {
            heard.push_back(p);
            return answer;
        },
        2, 2, 1, 4);
    tools.add_tool(twoFinger, 400);
    auto tap = [&](int taps, int touches) {
        Carto::TapEvent e({10, 20}, taps, touches, 0, 5);
        tools.on_tap(e);
        return e.accepted();
    };
    EXPECT_FALSE(tap(1, 2)); // heard, but declined: left to the tools after it
    EXPECT_EQ(heard.size(), 1u);
    answer = true;
    EXPECT_TRUE(tap(4, 2));
    EXPECT_FALSE(tap(5, 2));
    EXPECT_FALSE(tap(1, 1));
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ToolsFixture, LongTouchToolReportsAndTakesEveryCancel)
{
    std::vector<std::pair<Carto::Point2d<int>, Carto::LongTouchStage>> heard;
    tools.add_tool(boost::make_shared<Carto::LongTouchTool>(
                       viewport, [&](const Carto::Point2d<int>& p, Carto::LongTouchStage s) { heard.push_back({p, s}); }),
                   300);
    Carto::CancelEvent early;
    tools.on_cancel(early);
    EXPECT_TRUE(early.accepted());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, (Carto::Point2d<int>{0, 0}));
    EXPECT_EQ(heard[0].second, Carto::LongTouchStage::Cancelled);

    Carto::LongTouchEvent started({40, 50}, Carto::LongTouchStage::Started, 0, 5);
    tools.on_long_touch(started);
    EXPECT_TRUE(started.accepted());
    tools.set_active_tool(wheel);
    Carto::LongTouchEvent finished({40, 50}, Carto::LongTouchStage::Finished, 0, 5);
    tools.on_long_touch(finished);
    EXPECT_FALSE(finished.accepted());
    Carto::CancelEvent late;
    tools.on_cancel(late);
    EXPECT_TRUE(late.accepted());
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].first, (Carto::Point2d<int>{40, 50}));
}

} // namespace

namespace {

// Hands out fixed results; the walk is the viewport's.
class FixedResults : public Carto::AbstractIdentifyProcessor
{
public:
    std::vector<Carto::IdentifiedObject> found;
    std::vector<Carto::IdentifiedObject> results() const override { return found; }
    bool add_hit(std::uint32_t, std::uint32_t, IdentifyiedObjectType, const tmmath::vector3r&, float, float) override
    {
        return false;
    }
    const ShapeMap& regions() const override { return shapes; }
    ShapeMap shapes;
};

TEST_F(ToolsFixture, IdentifyToolTakesSingleOneFingerTaps)
{
    auto processor = boost::make_shared<FixedResults>();
    processor->found.push_back({boost::make_shared<CartoTest::FakeObjectProxy>(7, nullptr, nullptr), {1, 2, 0}});
    std::vector<std::pair<Carto::Point2d<int>, std::size_t>> reported;
    Carto::IdentifyTool tool(viewport, processor,
                             [&reported](const Carto::Point2d<int>& p, const std::vector<Carto::IdentifiedObject>& r) {
                                 reported.emplace_back(p, r.size());
                             },
                             2.5f);
    const struct
    {
        std::int32_t taps, touches;
        bool accepted;
    } cases[] = {{1, 1, true}, {2, 1, false}, {1, 2, false}};
    for (const auto& c : cases) {
        Carto::TapEvent tap({30, 40}, c.taps, c.touches, 0);
        tool.on_tap(tap);
        EXPECT_EQ(tap.accepted(), c.accepted) << c.taps << " " << c.touches;
    }
    EXPECT_EQ(viewport.identified.size(), 1u);
    EXPECT_EQ(viewport.identified.front().second, 2.5f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().first, (Carto::Point2d<int>{30, 40}));
    EXPECT_EQ(reported.front().second, 1u);

    // Already taken by another tool: nothing happens.
    Carto::TapEvent taken({1, 1}, 1, 1, 0);
    taken.accept();
    tool.on_tap(taken);
    EXPECT_EQ(viewport.identified.size(), 1u);

    Carto::IdentifyTool silent(viewport, processor, Carto::IdentifyTool::Callback(), 2.5f);
    Carto::TapEvent tap({5, 5}, 1, 1, 0);
    EXPECT_THROW(silent.on_tap(tap), boost::bad_function_call);
    EXPECT_TRUE(tap.accepted());
}

} // namespace
