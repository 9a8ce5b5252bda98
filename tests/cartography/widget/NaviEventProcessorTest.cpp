#include "cartography/widget/NaviEventProcessor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NaviEventProcessor, IdsCountOnAcrossListsAndInstances)
{
    Cartography::NaviEventProcessor a, b;
    const int first = a.SubscribeStopped({}, 0);
    EXPECT_EQ(b.SubscribeStarted({}, 1), first + 1);
    EXPECT_EQ(a.SubscribeStep({}, 0), first + 2);
}

TEST(NaviEventProcessor, OneShotCallbacksFireOnceAndPersistentOnesStay)
{
    Cartography::NaviEventProcessor processor;
    std::string calls;
    processor.SubscribeStopped([&] { calls += "once "; }, 0);
    const int kept = processor.SubscribeStopped([&] { calls += "kept "; }, 1);
    processor.SubscribeStopped({}, 0); // an empty callback is skipped
    processor.on_motion_stopped();
    EXPECT_EQ(calls, "once kept ");
    processor.on_motion_stopped();
    EXPECT_EQ(calls, "once kept kept ");

    // Another list's id and a removed id change nothing.
    const int other = processor.SubscribeStarted([&] { calls += "started "; }, 1);
    processor.UnsubscribeStopped(other);
    processor.UnsubscribeStopped(kept);
    processor.UnsubscribeStopped(kept);
    processor.on_motion_stopped();
    processor.on_motion_started({});
    EXPECT_EQ(calls, "once kept kept started ");
}

TEST(NaviEventProcessor, EachEventFiresItsOwnList)
{
    Cartography::NaviEventProcessor processor;
    std::string calls;
    processor.SubscribeStarted([&] { calls += "started "; }, 1);
    processor.SubscribeChanged([&] { calls += "changed "; }, 1);
    processor.SubscribeStopped([&] { calls += "stopped "; }, 1);
    processor.SubscribeStep([&] { calls += "step "; }, 1);
    processor.on_motion_step(16);
    processor.on_motion_started({});
    processor.on_motion_paused();
    processor.on_motion_stopped();
    EXPECT_EQ(calls, "step started changed stopped ");
}

TEST(NaviEventProcessor, CallbackMayChangeTheListBeingFired)
{
    Cartography::NaviEventProcessor processor;
    std::string calls;
    int second = 0;
    // The first callback removes the second and subscribes a third: the walk goes on over the
    // list as it was, and the newcomer runs from the next firing on.
    processor.SubscribeStopped(
        [&] {
            calls += "first ";
            processor.UnsubscribeStopped(second);
            processor.SubscribeStopped([&] { calls += "third "; }, 0);
        },
        0);
    second = processor.SubscribeStopped([&] { calls += "second "; }, 1);
    processor.on_motion_stopped();
    EXPECT_EQ(calls, "first second ");
    processor.on_motion_stopped();
    EXPECT_EQ(calls, "first second third ");
}

} // namespace
