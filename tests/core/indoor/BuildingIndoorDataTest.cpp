#include "core/indoor/BuildingIndoorData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Core::BuildingIndoorData;
using Core::IndoorPlanData;
using Core::IndoorPlanDataUniqueKey;

TEST(BuildingIndoorDataTest, TheLastPlanAddedAsCurrentIsCurrentAndTheFirstWithoutOne)
{
    const struct
    {
        std::vector<bool> makeCurrent;
        int expected;
    } cases[] = {
        {{false, true, false}, 1},
        {{true, false, true}, 2},
        {{false, false, false}, 0},
        {{true}, 0},
    };
    for (const auto& c : cases) {
        BuildingIndoorData building;
        for (std::size_t i = 0; i < c.makeCurrent.size(); ++i)
            building.AddPlan(IndoorPlanData(7, 4, 40 + i, QString::number(i)), c.makeCurrent[i]);
        ASSERT_EQ(building.GetCurrentIndex(), c.expected);
        EXPECT_EQ(building.GetCurrentPlan().plan_id, 40u + c.expected);
        EXPECT_EQ(building.GetCurrentPlan().name, QString::number(c.expected));
        EXPECT_EQ(building.GetPlans().size(), int(c.makeCurrent.size()));
    }
}

TEST(BuildingIndoorDataTest, IndexOfMatchesTheWholeKeyAndTheFirstDuplicateWins)
{
    BuildingIndoorData building;
    EXPECT_EQ(building.IndexOf(IndoorPlanDataUniqueKey(7, 4, 41)), -1);
    building.AddPlan(IndoorPlanData(7, 4, 40), false);
    building.AddPlan(IndoorPlanData(7, 4, 41, "first"), false);
    building.AddPlan(IndoorPlanData(7, 4, 41, "again"), true);
    EXPECT_EQ(building.IndexOf(IndoorPlanDataUniqueKey(7, 4, 41)), 1);
    EXPECT_EQ(building.IndexOf(IndoorPlanDataUniqueKey(8, 4, 41)), -1);
    EXPECT_EQ(building.IndexOf(IndoorPlanDataUniqueKey(7, 5, 41)), -1);
    EXPECT_EQ(building.IndexOf(IndoorPlanDataUniqueKey(7, 4, 42)), -1);
}

TEST(BuildingIndoorDataTest, TheBuildingKeyIsTheRequestedOneWhicheverPlanIsCurrent)
{
    BuildingIndoorData building;
    building.AddPlan(IndoorPlanData(0xFFFFFFFFu, 4, 40), false);
    EXPECT_EQ(building.GetBuildingKey(), IndoorPlanDataUniqueKey(0xFFFFFFFFu, 4, 0));
    building.AddPlan(IndoorPlanData(0xFFFFFFFFu, 4, 41), true);
    EXPECT_EQ(building.GetBuildingKey(), IndoorPlanDataUniqueKey(0xFFFFFFFFu, 4, 0));
}

} // namespace
