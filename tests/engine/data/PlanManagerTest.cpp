#include "engine/data/PlanManager.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace tme::tmrender;

namespace {

struct Plans : ::testing::Test
{
    std::vector<std::uint32_t> notified;
    PlanManager manager{[this](std::uint32_t scene) { notified.push_back(scene); }};
};

TEST_F(Plans, AbsentScenesAreIgnoredUntilTheyJoin)
{
    manager.set_plan(5, PlanID(1, 42, 3));
    manager.reset_plan(5);
    EXPECT_FALSE(manager.get_plan(5));
    EXPECT_TRUE(manager.is_scene_absent(5));
    EXPECT_TRUE(notified.empty());

    manager.on_scene_event(5, 0);
    EXPECT_FALSE(manager.get_plan(5));
    EXPECT_FALSE(manager.is_scene_absent(5));
    manager.set_plan(5, PlanID(1, 42, 3));
    ASSERT_TRUE(manager.get_plan(5));
    EXPECT_EQ(*manager.get_plan(5), PlanID(1, 42, 3));
    EXPECT_EQ(notified, (std::vector<std::uint32_t>{5, 5}));
}

TEST_F(Plans, KeysWithoutABuildingAskForNoPlan)
{
    manager.on_scene_event(5, 0);
    manager.set_plan(5, PlanID(0, 42, 1));
    EXPECT_FALSE(manager.get_plan(5));
    manager.set_plan(5, PlanID(1, 42));
    manager.reset_plan(5);
    EXPECT_FALSE(manager.get_plan(5));
    EXPECT_EQ(notified.size(), 4u);
}

TEST_F(Plans, SceneEventsAlwaysNotify)
{
    manager.on_scene_event(5, 0);
    manager.set_plan(5, PlanID(1, 42, 3));
    notified.clear();
    manager.on_scene_event(5, 0); // joining again clears the plan
    EXPECT_FALSE(manager.get_plan(5));
    manager.on_scene_event(5, 2); // unknown events change nothing
    EXPECT_FALSE(manager.is_scene_absent(5));
    manager.on_scene_event(5, 1);
    manager.on_scene_event(5, 1); // leaving when absent still notifies
    EXPECT_TRUE(manager.is_scene_absent(5));
    EXPECT_EQ(notified, (std::vector<std::uint32_t>{5, 5, 5, 5}));
}

TEST_F(Plans, ForgettingIsSilent)
{
    manager.on_scene_event(5, 0);
    notified.clear();
    EXPECT_EQ(manager.forget_scene(5), 1u);
    EXPECT_EQ(manager.forget_scene(5), 0u);
    EXPECT_TRUE(notified.empty());
}

TEST(PlanManagerNotification, AnEmptyFunctionThrowsAfterTheChange)
{
    PlanManager manager{boost::function<void(std::uint32_t)>()};
    EXPECT_THROW(manager.on_scene_event(3, 0), boost::bad_function_call);
    EXPECT_FALSE(manager.is_scene_absent(3));
}

} // namespace
