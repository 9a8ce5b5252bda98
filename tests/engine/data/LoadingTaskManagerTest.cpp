#include "MapDataFixture.h"
#include "support/LoadingFakes.h"

#include "engine/data/LoadingTaskManager.h"
#include "engine/data/SectionProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace loading_test;
using namespace tme::tmrender;

namespace {

struct Manager : ::testing::Test
{
    boost::shared_ptr<RecordingSublayer> add(std::uint32_t city, std::uint32_t index, std::uint32_t priority)
    {
        auto sublayer = boost::make_shared<RecordingSublayer>(SublayerId(city, index));
        manager.register_data_source(city, {LoadingSublayerRecord(SublayerId(city, index), sublayer, priority)},
                                     boost::shared_ptr<IndoorMappingSection>());
        return sublayer;
    }
    std::vector<SublayerId> order() const
    {
        std::vector<SublayerId> ids;
        for (const auto& record : manager.records())
            ids.push_back(record.id);
        return ids;
    }
    static LoadingParamItem item(rect2i view, bool load = true, bool keep = true)
    {
        LoadingParamItem i;
        i.view_rect = view;
        i.keep_rect = {view.minX - 1, view.minY - 1, view.maxX + 1, view.maxY + 1};
        i.load = load;
        i.keep = keep;
        return i;
    }

    LoadingTaskManager manager;
};

struct Extent
{
    BasePlanID plan;
    std::int32_t minX, minY, maxX, maxY;
};

TEST_F(Manager, KeepsRecordsInStablePriorityOrderAcrossCities)
{
    add(1, 0, 5);
    add(2, 0, 3);
    add(1, 1, 3); // a second registration of city 1 adds beside the first
    EXPECT_EQ(order(), (std::vector<SublayerId>{{2, 0}, {1, 1}, {1, 0}}));
    manager.unregister_data_source(2);
    add(2, 0, 3); // re-registered: behind the equal priority registered in between
    EXPECT_EQ(order(), (std::vector<SublayerId>{{1, 1}, {2, 0}, {1, 0}}));
    manager.unregister_data_source(9);
    EXPECT_EQ(manager.record_count(), 3u);
}

TEST_F(Manager, UnknownSublayersAreRejected)
{
    auto sublayer = add(1, 0, 0);
    manager.unregister_data_source(1);
    const struct
    {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { manager.add_loaded_geometry(SublayerId(1, 0), nullptr, geometry()); },
         "LoadingTaskManager::add_loaded_geometry: invalid layer ID"},
        {[&] { manager.purge_loaded_geometry(SublayerId(1, 0), {}); },
         "LoadingTaskManager::purge_loaded_geometry: invalid layer index"},
        {[&] { manager.purge_loaded_geometry(SublayerId(1, 0)); },
         "LoadingTaskManager::purge_loaded_geometry: invalid layer index"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_TRUE(sublayer->loaded.empty());
}

TEST_F(Manager, RoutesGeometryAndPurgesToTheirSublayer)
{
    auto a = add(1, 0, 0);
    auto b = add(1, 1, 0);
    manager.add_loaded_geometry(SublayerId(1, 1), nullptr, geometry());
    manager.purge_loaded_geometry(SublayerId(1, 0), {{0, 0, 1, 1}});
    manager.purge_loaded_geometry(SublayerId(1, 1));
    EXPECT_EQ(b->loaded.size(), 1u);
    EXPECT_TRUE(a->loaded.empty());
    EXPECT_EQ(a->purges.size(), 1u);
    EXPECT_EQ(b->purgeAlls, 1);
}

TEST_F(Manager, MergesScenesIntoOneRequestPerSublayerInPriorityOrder)
{
    auto slow = add(1, 0, 9);
    auto fast = add(1, 1, 1);
    auto idle = add(1, 2, 0);
    LoadingParams params;
    params[SublayerId(1, 0)][3] = item({0, 0, 10, 10});
    params[SublayerId(1, 0)][7] = item({5, 5, 20, 20}, true, false);
    params[SublayerId(1, 1)][7] = item({1, 1, 2, 2});
    params[SublayerId(1, 2)][3] = item({1, 1, 2, 2}, false); // not loaded: contributes nothing

    EXPECT_TRUE(manager.get_loading_tasks(LoadingParams()).empty());
    const auto tasks = manager.get_loading_tasks(params);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(tasks[0].sublayer, SublayerId(1, 1));
    EXPECT_EQ(tasks[1].sublayer, SublayerId(1, 0));
    ASSERT_EQ(slow->requests.size(), 1u);
    EXPECT_EQ(slow->requests[0].view_rects, (std::vector<rect2i>{{0, 0, 10, 10}, {5, 5, 20, 20}}));
    EXPECT_EQ(slow->requests[0].keep_rects.size(), 2u);
    EXPECT_TRUE(slow->requests[0].load);
    EXPECT_TRUE(slow->requests[0].keep);
    EXPECT_TRUE(idle->requests.empty());

    // One scene only: the other scenes' items are ignored.
    const auto scene7 = manager.get_loading_tasks(params, 7);
    EXPECT_EQ(scene7.size(), 2u);
    EXPECT_EQ(slow->requests.back().view_rects, (std::vector<rect2i>{{5, 5, 20, 20}}));
    EXPECT_FALSE(slow->requests.back().keep);
    EXPECT_TRUE(manager.get_loading_tasks(params, 4).empty());
    EXPECT_EQ(fast->requests.size(), 2u);
}

TEST_F(Manager, PlansOfItemsReachTheirRequest)
{
    auto sublayer = add(1, 0, 0);
    LoadingParams params;
    LoadingParamItem withPlan = item({0, 0, 1, 1});
    withPlan.has_plan = true;
    withPlan.plan = PlanID(3, 4, 2);
    params[SublayerId(1, 0)][1] = withPlan;
    params[SublayerId(1, 0)][2] = item({0, 0, 1, 1});
    manager.get_loading_tasks(params);
    EXPECT_EQ(sublayer->requests.back().plans, (std::vector<PlanID>{PlanID(3, 4, 2)}));
}

TEST(PlanSelection, PlansMeetingAnyRectangleOnceInListOrder)
{
    const std::vector<Extent> extents{{{1, 1}, 0, 0, 10, 10}, {{1, 2}, 50, 50, 60, 60}, {{1, 1}, 5, 5, 6, 6},
                                      {{2, 9}, 10, 10, 12, 12}};
    EXPECT_EQ(select_plans_in_rects(extents, {{10, 10, 11, 11}, {10, 10, 11, 11}}),
              (std::vector<BasePlanID>{{1, 1}, {2, 9}}));
    EXPECT_TRUE(select_plans_in_rects(extents, {}).empty());
    EXPECT_EQ(select_plans_in_rects(extents, {{55, 0, 56, 100}}), (std::vector<BasePlanID>{{1, 2}}));
}

TEST_F(Manager, PlansAreSelectedPerCityFromThatCitysView)
{
    map_data_test::MemoryFile firstFile(map_data_test::md::sample_block(2)), secondFile(map_data_test::md::sample_block(2));
    map_data_test::Version version(2);
    SectionProvider first(firstFile.file, &version), second(secondFile.file, &version);
    ASSERT_TRUE(first.getIndoorSection());
    auto a = boost::make_shared<RecordingSublayer>(SublayerId(1, 0));
    auto b = boost::make_shared<RecordingSublayer>(SublayerId(2, 0));
    manager.register_data_source(1, {LoadingSublayerRecord(SublayerId(1, 0), a, 0)}, first.getIndoorSection());
    manager.register_data_source(2, {LoadingSublayerRecord(SublayerId(2, 0), b, 0)}, second.getIndoorSection());
    LoadingParams params;
    params[SublayerId(1, 0)][1] = item({INT32_MAX - 10, INT32_MAX - 10, INT32_MAX - 1, INT32_MAX - 1}); // far away
    params[SublayerId(2, 0)][1] = item({INT32_MIN + 1, INT32_MIN + 1, INT32_MAX - 1, INT32_MAX - 1}); // everything
    manager.get_loading_tasks(params);
    EXPECT_TRUE(a->requests.back().plans.empty());
    EXPECT_FALSE(b->requests.back().plans.empty());
}

} // namespace
