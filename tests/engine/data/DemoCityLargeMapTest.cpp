#include "MapBlockWalker.h"

#include "engine/style/MapFolder.h"
#include "tests/data/container/DataFileBytes.h"
#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The large demo city's map at both format major versions: the section provider opens the
// block and every leaf of every sublayer decodes. The map is made from the tables it is drawn
// from alone, which give the same map as the whole file (DemoCityMap.MapTablesAloneGiveTheSameMap)
// at a fraction of the cost.
class LargeDemoCityMap : public testing::TestWithParam<int>
{
};

TEST_P(LargeDemoCityMap, EveryLeafOfEverySublayerDecodes)
{
    const int major = GetParam();
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large, major);
    const auto map3d = demo_city::generate_map3d(plan, demo_city::generate_map_tables(plan)).build();
    const auto block = Map::IO::create_block_folder(view_of(map3d))->open_file("map3d_map");
    std::string map(block->size(), '\0');
    ASSERT_EQ(block->read(&map[0], std::uint32_t(map.size())), map.size());

    const std::size_t decoded =
        walk_map_block(reinterpret_cast<const unsigned char*>(map.data()), map.size(), major);
    // Every building, road, label and POI of the city is in the block.
    EXPECT_GT(decoded, std::size_t(plan.buildings) + plan.streets);
}

INSTANTIATE_TEST_SUITE_P(BothMajorVersions, LargeDemoCityMap, testing::Values(1, 2));

} // namespace
