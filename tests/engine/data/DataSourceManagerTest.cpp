#include "MapDataFixture.h"
#include "TopDownView.h"

#include "engine/data/DataSourceManager.h"
#include "engine/data/PlanManager.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/SublayerRTreeWithPlans.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace map_data_test;
using namespace tme::tmrender;

TEST(DataSourceManager, CitiesGetSmallIdsTreesAndBounds)
{
    MemoryFile first(md::sample_block(2)), second(md::sample_block(2));
    Version version(2);
    DataSourceManager manager;
    const std::uint32_t a = manager.add_city(first.file, nullptr, version);
    EXPECT_NE(a, 0u);
    EXPECT_EQ(manager.add_city(first.file, nullptr, version), a); // same file, same id and records
    const std::uint32_t b = manager.add_city(second.file, nullptr, version);
    EXPECT_NE(b, a);

    // The indoor section makes sublayer 2 a whole-building plan tree and 1 a floor tree.
    const auto building = boost::dynamic_pointer_cast<SublayerSharedRTreeWithPlans>(manager.get_loading_tree({a, 2}));
    ASSERT_TRUE(building);
    EXPECT_TRUE(building->is_plan_bound());
    const auto floors = boost::dynamic_pointer_cast<SublayerSharedRTreeWithPlans>(manager.get_loading_tree({a, 1}));
    ASSERT_TRUE(floors);
    EXPECT_FALSE(floors->is_plan_bound());
    EXPECT_TRUE(boost::dynamic_pointer_cast<SublayerSharedRTreeWithOrdinals>(manager.get_loading_tree({a, 0})));
    EXPECT_TRUE(manager.get_loading_tree({b, 9}));
    EXPECT_FALSE(manager.get_loading_tree({a, 10}));

    const DataSourceBounds bounds = manager.get_bounds();
    EXPECT_LE(bounds.min_x, bounds.max_x);
    EXPECT_LE(bounds.min_y, bounds.max_y);

    const IndoorPlans plans = manager.get_indoor_plans(a);
    EXPECT_FALSE(plans.empty());
    EXPECT_TRUE(manager.get_indoor_plans(999).empty());

    manager.unload_city(a);
    EXPECT_FALSE(manager.get_loading_tree({a, 0}));
    EXPECT_TRUE(manager.get_loading_tree({b, 0}));
    try {
        manager.unload_city(a);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "unload_city: data source is not found");
    }
    first.file->seek(0);
    EXPECT_NE(manager.add_city(first.file, nullptr, version), a); // a new registration, a new id
}

TEST(DataSourceManager, ADamagedBlockRegistersNothing)
{
    bytes block = md::sample_block(2);
    block.resize(block.size() / 3);
    MemoryFile damaged(block);
    Version version(2);
    DataSourceManager manager;
    EXPECT_THROW(manager.add_city(damaged.file, nullptr, version), std::runtime_error);
    const DataSourceBounds bounds = manager.get_bounds();
    EXPECT_GT(bounds.min_x, bounds.max_x); // nothing registered
    EXPECT_TRUE(manager.get_plan_manager()->is_scene_absent(1));
}

TEST(DataSourceManager, ScenesAndTheMainRole)
{
    MemoryFile city(md::sample_block(2));
    Version version(2);
    DataSourceManager manager;
    top_down_view::TestView cameras[4];
    const auto handler = [] {};
    EXPECT_THROW(manager.create_scene(&cameras[0], screen, true, nullptr, nullptr, handler), std::runtime_error);
    manager.add_city(city.file, nullptr, version);
    EXPECT_THROW(manager.create_scene(nullptr, screen, true, nullptr, nullptr, handler), std::invalid_argument);
    EXPECT_THROW(manager.create_scene(&cameras[0], screen, true, nullptr, nullptr, GeometryLoader::Handler()),
                 std::invalid_argument);
    EXPECT_EQ(manager.main_scene(), 0u);

    const std::uint32_t plain = manager.create_scene(&cameras[0], screen, false, nullptr, nullptr, handler);
    const std::uint32_t main = manager.create_scene(&cameras[1], screen, true, nullptr, nullptr, handler);
    const std::uint32_t second = manager.create_scene(&cameras[2], screen, true, nullptr, nullptr, handler);
    const std::uint32_t third = manager.create_scene(&cameras[3], screen, true, nullptr, nullptr, handler);
    EXPECT_EQ(manager.create_scene(&cameras[1], screen, false, nullptr, nullptr, handler), main);
    EXPECT_NE(plain, 0u);
    EXPECT_EQ(manager.main_scene(), main);

    manager.remove_scene(plain);
    EXPECT_EQ(manager.main_scene(), main);
    manager.remove_scene(main);
    EXPECT_EQ(manager.main_scene(), second);
    manager.remove_scene(second);
    manager.remove_scene(third);
    EXPECT_EQ(manager.main_scene(), 0u);
    try {
        manager.remove_scene(third);
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "remove_scene: scene is not registered");
    }
    // Teardown with a city and a scene still registered.
    manager.create_scene(&cameras[0], screen, false, nullptr, nullptr, handler);
}
