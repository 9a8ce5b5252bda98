#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/map/tbl_map_click_forw.h"
#include "data/tables/map/tbl_map_of_gen_indoor_plan.h"
#include "data/tables/map/tbl_map_of_indoor_plan.h"
#include "data/tables/map/tbl_map_sel_forw.h"
#include "data/tables/map/tbl_map_to_doors.h"
#include "data/tables/map/tbl_map_to_object.h"

#include <gtest/gtest.h>

using namespace map_test;
using VortData::map_object_key;

namespace {

// Map oid 5: doors 52, 50, 51 in layer 1 and 59 in layer 2; 6: a door in layer 2 only.
std::unique_ptr<VortData::database> doors_database()
{
    demo_city::city_tables tables;
    tables.add("map_to_doors", uint_table({"obj_map_oid", "obj_layer_id", "door_map_oid"},
                                          {{3u, 1u, 30u}, {5u, 1u, 52u}, {5u, 2u, 59u}, {5u, 1u, 50u},
                                           {5u, 1u, 51u}, {6u, 2u, 60u}}));
    tables.add("map_to_object", uint_table({"map_oid", "map_layer_id", "dir_object_gtk", "dir_object_pk"},
                                           {{4u, 2u, 9u, 1u}, {4u, 1u, 7u, 70u}, {4u, 1u, 8u, 80u}}));
    tables.add("map_of_indoor_plan", uint_table({"map_oid", "map_layer_id", "indoor_plan"},
                                                {{2u, 3u, 1u}, {2u, 4u, 1u}, {2u, 1u, 2u}, {9u, 1u, 3u}}));
    return open_database(tables);
}

} // namespace

TEST(MapLinkTables, DoorsOfABuildingKeepRowOrderAndLayer)
{
    auto db = doors_database();
    auto* table = db->get_table<VortData::tbl_map_to_doors>();
    ASSERT_NE(table, nullptr);
    auto query = table->get_query();
    const struct
    {
        map_object_key key;
        std::vector<std::uint32_t> doors;
    } cases[] = {
        {{1, 5}, {52, 50, 51}}, {{2, 5}, {59}}, {{1, 6}, {}}, {{1, 4}, {}}, {{1, 3}, {30}}, {{1, 99}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.map_oid);
        EXPECT_EQ(VortData::tbl_map_to_doors::doors_of(*query, c.key), c.doors);
        EXPECT_EQ(VortData::tbl_map_to_doors::has_doors(*query, c.key), !c.doors.empty());
    }
    // The rows of map oid 5 end before those of 6 begin.
    ASSERT_TRUE(query->select(5));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(query->next());
    EXPECT_EQ(query->get_door_map_oid(), 51u);
    EXPECT_FALSE(query->next());
}

TEST(MapLinkTables, DirectoryObjectOfTheLowestMatchingRow)
{
    auto db = doors_database();
    auto* table = db->get_table<VortData::tbl_map_to_object>();
    ASSERT_NE(table, nullptr);
    auto query = table->get_map_to_object_query();
    EXPECT_EQ(VortData::tbl_map_to_object::dir_object_of(*query, {1, 4}), (VortData::object_uid{7, 70}));
    EXPECT_EQ(VortData::tbl_map_to_object::dir_object_of(*query, {2, 4}), (VortData::object_uid{9, 1}));
    EXPECT_EQ(VortData::tbl_map_to_object::dir_object_of(*query, {3, 4}), VortData::object_uid{});
    EXPECT_EQ(VortData::tbl_map_to_object::dir_object_of(*query, {1, 5}), VortData::object_uid{});

    auto rows = table->get_sequential_query();
    std::vector<std::uint32_t> pks;
    for (bool more = rows->first(); more; more = rows->next()) {
        EXPECT_EQ(rows->get_map_oid(), 4u);
        pks.push_back(rows->get_dir_object_pk());
    }
    EXPECT_EQ(pks, (std::vector<std::uint32_t>{1, 70, 80}));
}

TEST(MapLinkTables, IndoorChecksWalkToTheMatchingLayer)
{
    auto db = doors_database();
    auto* table = db->get_table<VortData::tbl_map_of_indoor_plan>();
    ASSERT_NE(table, nullptr);
    auto query = table->get_map_of_indoor_plan_query();
    using VortData::tbl_map_of_indoor_plan;
    EXPECT_TRUE(tbl_map_of_indoor_plan::is_on_plan(query.get(), {1, 2}));   // the last of three rows
    EXPECT_FALSE(tbl_map_of_indoor_plan::is_on_plan(query.get(), {2, 2}));  // other layers only
    EXPECT_FALSE(tbl_map_of_indoor_plan::is_on_plan(query.get(), {1, 3}));  // no row
    EXPECT_TRUE(tbl_map_of_indoor_plan::is_on_plan(query.get(), {1, 9}));   // the last row of the table
    EXPECT_FALSE(tbl_map_of_indoor_plan::is_on_plan(nullptr, {1, 2}));
    // Without "map_of_gen_indoor_plan" the second check has no query and answers false.
    EXPECT_EQ(db->get_table<VortData::tbl_map_of_gen_indoor_plan>(), nullptr);
    EXPECT_FALSE(VortData::tbl_map_of_gen_indoor_plan::is_on_plan(nullptr, {1, 2}));
}

namespace {

// Source 10: layer 1 to {3, 100}, layer 2 to {3, 200}, layer 1 again to {4, 101}; source 20:
// layer 2 only.
demo_city::city_tables forwarding_tables()
{
    const std::vector<std::vector<datafile_builder::cell>> rows = {
        {10u, 1u, 100u, 3u}, {10u, 2u, 200u, 3u}, {10u, 1u, 101u, 4u}, {20u, 2u, 201u, 3u}};
    demo_city::city_tables tables;
    tables.add("map_click_forw", uint_table({"src_map_oid", "src_map_layer_id", "dst_map_oid", "dst_map_layer_id"}, rows));
    tables.add("map_sel_forw", uint_table({"src_map_oid", "src_map_layer_id", "dst_map_oid", "dst_map_layer_id"}, rows));
    return tables;
}

} // namespace

TEST(MapLinkTables, ClickForwardingTakesTheFirstMatchingRow)
{
    auto db = open_database(forwarding_tables());
    auto query = db->get_table<VortData::tbl_map_click_forw>()->get_map_to_map_query();
    const struct
    {
        map_object_key key, result;
    } cases[] = {
        {{1, 10}, {3, 100}}, {{2, 10}, {3, 200}}, {{1, 20}, {1, 20}}, {{1, 15}, {1, 15}}, {{5, 99}, {5, 99}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.map_oid);
        EXPECT_EQ(VortData::tbl_map_click_forw::forward(query.get(), c.key), c.result);
        EXPECT_EQ(VortData::tbl_map_click_forw::forward(nullptr, c.key), c.key);
    }
}

TEST(MapLinkTables, SelectionForwardingSortsAndExpands)
{
    auto db = open_database(forwarding_tables());
    auto query = db->get_table<VortData::tbl_map_sel_forw>()->get_map_to_map_query();
    using VortData::tbl_map_sel_forw;
    const std::vector<map_object_key> given = {{1, 20}, {1, 10}};
    EXPECT_EQ(tbl_map_sel_forw::forward(query.get(), given),
              (std::vector<map_object_key>{{3, 100}, {4, 101}, {1, 20}}));
    EXPECT_EQ(tbl_map_sel_forw::forward(query.get(), {{2, 10}, {1, 10}}),
              (std::vector<map_object_key>{{3, 100}, {4, 101}, {3, 200}}));
    EXPECT_TRUE(tbl_map_sel_forw::forward(query.get(), {}).empty());
    EXPECT_EQ(tbl_map_sel_forw::forward(nullptr, given), given);
}
