#include "carto/view/IndoorController.h"

#include "engine/data/PlanManager.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

struct IndoorFixture : ::testing::Test
{
    int notices = 0;
    int repaints = 0;
    boost::shared_ptr<tme::tmrender::PlanManager> plans =
        boost::make_shared<tme::tmrender::PlanManager>([this](std::uint32_t) { ++notices; });
    Carto::IndoorController controller{7, plans, {}, {}, [this] { ++repaints; }};
};

TEST_F(IndoorFixture, ModeRegistersTheProjectOnce)
{
    EXPECT_EQ(controller.indoor_mode(), 1);
    controller.set_indoor_mode(0);
    controller.set_indoor_mode(0);
    EXPECT_EQ(controller.indoor_mode(), 0);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(notices, 1);
    controller.set_indoor_mode(1);
    EXPECT_EQ(controller.indoor_mode(), 1);
    EXPECT_EQ(repaints, 2);
}

TEST_F(IndoorFixture, PlansRoundTripAndRepaint)
{
    controller.set_indoor_mode(0);
    repaints = 0;
    controller.reset_plan(); // no plan: no repaint
    EXPECT_EQ(repaints, 0);
    EXPECT_FALSE(controller.current_plan());
    const Carto::PlanReference plan{{3, 44}, -1};
    controller.set_plan(plan);
    controller.set_plan(plan); // the same plan again still repaints
    EXPECT_EQ(repaints, 2);
    const auto current = controller.current_plan();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->plan_id, (tme::tmrender::BasePlanID{3, 44}));
    EXPECT_EQ(current->level, -1);
    controller.reset_plan();
    EXPECT_EQ(repaints, 3);
    EXPECT_FALSE(controller.current_plan());
}

TEST(IndoorControllerWithoutPlans, DoesNothing)
{
    int repaints = 0;
    Carto::IndoorController controller(1, {}, {}, {}, [&] { ++repaints; });
    controller.set_plan({{1, 2}, 0});
    controller.reset_plan();
    controller.set_indoor_mode(0);
    EXPECT_EQ(controller.indoor_mode(), 1);
    EXPECT_FALSE(controller.current_plan());
    EXPECT_EQ(repaints, 0);
}

} // namespace
