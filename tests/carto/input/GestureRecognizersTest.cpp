#include "carto/input/GestureRecognizers.h"

#include "tests/carto/support/GestureReplay.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using CartoTest::FakeScheduler;
using CartoTest::RecordingView;

struct StandardGestures
{
    boost::shared_ptr<FakeScheduler> scheduler = boost::make_shared<FakeScheduler>();
    RecordingView view{*scheduler};
    Carto::TouchEventProcessor processor{&view};

    explicit StandardGestures(bool withRecognizers = true)
    {
        if (!withRecognizers)
            return;
        processor.add_recognizer(boost::make_shared<Carto::LongTouchRecognizer>(&view, scheduler, 25.0f, 350));
        processor.add_recognizer(boost::make_shared<Carto::TapRecognizer>(&view, scheduler, 35u, 200, 300));
    }
    std::string run(const std::string& script, std::int64_t until)
    {
        CartoTest::replay(processor, *scheduler, script, until);
        return view.log;
    }
};

TEST(CartoGestures, StandardConfiguration)
{
    const struct
    {
        const char* what;
        const char* script;
        std::int64_t until;
        const char* log;
    } cases[] = {
        {"single tap", "10 p 100 100\n60 m 110 105\n120 r 110 105", 1000, "tap 100,100 1/1@320\n"},
        {"double tap", "10 p 100 100\n60 r 100 100\n150 p 150 120\n200 r 150 120", 1000, "tap 100,100 2/1@350\n"},
        {"two-finger tap", "10 p 100 100 p 300 100\n200 r 100 100 r 300 100", 1000, "tap 200,100 1/2@400\n"},
        {"two fingers lifted too late", "10 p 100 100 p 300 100\n400 r 100 100 r 300 100", 1000,
         "touch 1 #10@400\ntouch 2 #400@400\n"},
        {"long touch", "10 p 100 100\n200 m 120 100\n900 r 120 100", 1200, "long started@360\nlong finished@710\n"},
        {"long touch released early",
         "10 p 100 100\n500 r 100 100", 1000, "long started@360\nlong cancelled@500\ntap 100,100 1/1@700\n"},
        {"drag", "10 p 100 100\n50 m 120 100\n90 m 140 100\n130 m 160 100\n170 r 160 100", 1000,
         "touch 1 #10@90\ntouch 4 #50@90\ntouch 4 #90@90\ntouch 4 #130@130\ntouch 2 #170@170\n"},
        {"pinch", "10 p 100 100 p 300 100\n50 m 60 100 m 340 100\n90 r 60 100 r 340 100", 1000,
         "touch 1 #10@50\ntouch 4 #50@50\ntouch 2 #90@90\n"},
        {"a press far away cancels the pending tap", "10 p 100 100\n60 r 100 100\n150 p 300 300\n170 m 360 300", 1000,
         "touch 1 #150@170\ntouch 4 #170@170\n"},
        {"fingers lifting apart more than 400 ms", "10 p 100 100 p 300 100\n100 r 100 100 m 300 100\n600 r 300 100",
         1000, "touch 1 #10@600\ntouch 6 #100@600\ntouch 2 #600@600\n"},
        {"second finger close by fails the tap", "10 p 100 100\n30 m 100 100 p 120 100\n60 r 100 100 r 120 100", 1000,
         "touch 1 #10@30\ntouch 5 #30@30\ntouch 2 #60@60\n"},
        {"a pinch after a long touch reaches the view",
         "10 p 100 100\n900 r 100 100\n1000 p 100 100 p 300 100\n1040 m 60 100 m 340 100", 2000,
         "long started@360\nlong finished@710\ntouch 1 #1000@1040\ntouch 4 #1040@1040\n"},
    };
    for (const auto& c : cases) {
        StandardGestures gestures;
        EXPECT_EQ(gestures.run(c.script, c.until), c.log) << c.what;
    }
}

TEST(CartoGestures, ToleranceEdges)
{
    {
        StandardGestures gestures; // 25 px keeps the long touch
        EXPECT_EQ(gestures.run("10 p 100 100\n100 m 125 100", 400), "long started@360\n");
    }
    {
        StandardGestures gestures; // 35 px no longer matches the tap; the long touch failed at 26
        EXPECT_EQ(gestures.run("10 p 100 100\n100 m 135 100", 400), "touch 1 #10@100\ntouch 4 #100@100\n");
    }
}

TEST(CartoGestures, WithoutRecognizersEverythingPassesAndCancelReachesTheView)
{
    StandardGestures gestures(false);
    EXPECT_EQ(gestures.run("10 p 100 100\n20 m 101 100\n30 cancel", 100),
              "touch 1 #10@10\ntouch 4 #20@20\ncancel@30\n");
}

TEST(CartoGestures, CancelWhileRecognizingCancelsAStartedLongTouch)
{
    StandardGestures gestures;
    EXPECT_EQ(gestures.run("10 p 100 100\n400 cancel", 2000), "long started@360\nlong cancelled@400\n");
    EXPECT_EQ(gestures.scheduler->pending(), 0);
}

TEST(CartoGestures, StaleHeldEventsAreDropped)
{
    // A sequence whose release never comes is followed by a new one: only the new events pass.
    StandardGestures gestures;
    EXPECT_EQ(gestures.run("10 p 100 100 p 300 100\n1000 p 100 100 p 300 100\n1040 m 60 100 m 340 100", 2000),
              "touch 1 #1000@1040\ntouch 4 #1040@1040\n");
}

TEST(CartoGestures, PointsMatch)
{
    const std::vector<tmmath::vector2r> one{{0, 0}};
    auto event = [](std::vector<Carto::Point2d<int>> at) {
        std::vector<Carto::TouchPoint> points;
        for (auto p : at)
            points.push_back({Carto::Moved, p});
        return Carto::TouchEvent(points, 0, 1);
    };
    EXPECT_TRUE(Carto::points_match(one, event({{10, 0}}), 35));
    EXPECT_FALSE(Carto::points_match(one, event({{35, 0}}), 35));
    EXPECT_TRUE(Carto::points_match(one, event({{0, 0}, {100, 0}}), 35));
    EXPECT_FALSE(Carto::points_match(one, event({{0, 0}, {10, 0}}), 35));
    EXPECT_FALSE(Carto::points_match(one, event({}), 35));
}

} // namespace
