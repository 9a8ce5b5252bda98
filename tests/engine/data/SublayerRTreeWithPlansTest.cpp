#include "support/LoadingFakes.h"

#include "engine/construction/SharedPlanLoadProgress.h"
#include "engine/data/SublayerRTreeWithPlans.h"

#include <gtest/gtest.h>

#include <map>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

const PlanID kBuilding(1, 5);      // whole building 1/5
const PlanID kFloor0(1, 5, 0);     // its floors
const PlanID kFloor1(1, 5, 1);
const PlanID kOther(1, 9, 0);      // a floor of another building

// Six leaves: 0, 1 on floor 0; 2 on floor 1; 3 on the other building; 4 on the whole building;
// 5 on no plan.
struct PlansFixture
{
    PlansFixture(std::int32_t kind)
        : tree({{0, 0, 5, 5}, {6, 0, 10, 5}, {0, 0, 10, 5}, {100, 100, 110, 110}, {0, 0, 10, 10}, {0, 0, 1, 1}}),
          progress(boost::make_shared<SharedPlanLoadProgress>())
    {
        plans = {{tree.leaves[0], kFloor0}, {tree.leaves[1], kFloor0}, {tree.leaves[2], kFloor1},
                 {tree.leaves[3], kOther},  {tree.leaves[4], kBuilding}};
        records = {{BasePlanID(1, 5), 0, 0, 10, 10}, {BasePlanID(1, 9), 100, 100, 110, 110}};
        for (const auto& p : plans)
            progress->add_expected_part(7, p.second);
        sublayer = boost::make_shared<SublayerSharedRTreeWithPlans>(
            SublayerId(3, 7), kind, tree.root,
            [this](RTreeNode* leaf) {
                const auto it = plans.find(leaf);
                return it == plans.end() ? boost::optional<PlanID>() : boost::optional<PlanID>(it->second);
            },
            progress, &records);
    }
    std::deque<NodeLoadingTask> tasks(const std::vector<PlanID>& requested)
    {
        SublayerLoadingRequest request;
        request.plans = requested;
        return sublayer->get_loading_tasks(request);
    }
    void load(int leaf) { sublayer->add_loaded_geometry(tree.leaves[leaf], geometry(leaf)); }
    std::int32_t loaded(const PlanID& plan) { return progress->counts(7, plan).loaded; }

    TreeFixture tree;
    boost::shared_ptr<SharedPlanLoadProgress> progress;
    std::map<RTreeNode*, PlanID> plans;
    std::vector<IndoorMappingSection::PlanExtent> records;
    boost::shared_ptr<SublayerSharedRTreeWithPlans> sublayer;
};

} // namespace

TEST(SublayerTreeWithPlans, TasksFollowTheRequestedPlansOfTheTreesKind)
{
    PlansFixture floors(2);
    EXPECT_FALSE(floors.sublayer->is_plan_bound());
    const auto tasks = floors.tasks({kBuilding, kFloor1, kFloor0, PlanID(8, 8, 8)});
    EXPECT_EQ(floors.tree.indexes(tasks), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(tasks[0].plan, kFloor1);
    EXPECT_EQ(tasks[1].sublayer, SublayerId(3, 7));

    PlansFixture building(1);
    EXPECT_TRUE(building.sublayer->is_plan_bound());
    EXPECT_EQ(building.tree.indexes(building.tasks({kFloor0, kBuilding})), (std::vector<int>{4}));
}

TEST(SublayerTreeWithPlans, APlanListedTwiceLoadsOnceAndCompletes)
{
    PlansFixture f(2);
    const auto tasks = f.tasks({kFloor0, kFloor0});
    EXPECT_EQ(f.tree.indexes(tasks), (std::vector<int>{0, 1}));
    // Reports of one leaf repeated (a task handed out twice) count it once.
    f.load(0);
    f.load(0);
    EXPECT_EQ(f.loaded(kFloor0), 1);
    EXPECT_FALSE(f.progress->is_complete(7, kFloor0));
    f.load(1);
    EXPECT_TRUE(f.progress->is_complete(7, kFloor0));
    EXPECT_TRUE(f.tasks({kFloor0}).empty());
    EXPECT_EQ(static_cast<FakeGeometry&>(*leaf_geometry(f.tree.leaves[0])).tag, 0);
}

TEST(SublayerTreeWithPlans, PurgesUnloadWholePlansAndLowerTheirCounts)
{
    PlansFixture f(2);
    f.load(0);
    f.load(2);
    f.load(3);
    // The building's record meets the rectangle: both its floors stay; the other building goes.
    f.sublayer->purge_loaded_geometry(std::vector<rect2i>{{10, 10, 20, 20}});
    EXPECT_TRUE(is_leaf_loaded(f.tree.leaves[0]));
    EXPECT_TRUE(is_leaf_loaded(f.tree.leaves[2]));
    EXPECT_FALSE(is_leaf_loaded(f.tree.leaves[3]));
    EXPECT_EQ(f.loaded(kOther), 0);

    f.sublayer->purge_loaded_geometry();
    EXPECT_FALSE(is_leaf_loaded(f.tree.leaves[0]));
    EXPECT_FALSE(is_leaf_loaded(f.tree.leaves[2]));
    EXPECT_EQ(f.loaded(kFloor0), 0);
    EXPECT_EQ(f.loaded(kFloor1), 0);
    EXPECT_EQ(f.tree.indexes(f.tasks({kFloor0})), (std::vector<int>{0, 1}));
}

TEST(SublayerTreeWithPlans, LoadedNodesInViewAndLeavesWithoutPlan)
{
    PlansFixture f(2);
    f.load(1);
    f.load(5); // a leaf of no plan is not recorded
    EXPECT_FALSE(is_leaf_loaded(f.tree.leaves[5]));
    const ViewTrapezium view = tmmath::make_trapezium({0, 0}, {20, 0}, {0, 20}, {20, 20});
    std::vector<const RTreeNode*> out{f.tree.leaves[3]};
    f.sublayer->get_loaded_nodes(&view, out);
    EXPECT_EQ(f.tree.indexes(out), (std::vector<int>{1})); // leaf 0 of the same plan is not loaded
}
