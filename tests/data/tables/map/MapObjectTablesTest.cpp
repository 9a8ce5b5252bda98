#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/map/tbl_geo.h"
#include "data/tables/map/tbl_indoor_plan.h"
#include "data/tables/roads/tbl_interchange_crossroad.h"
#include "data/tables/roads/tbl_interchange_ringroad.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_larial_alias.h"
#include "data/tables/map/tbl_map_drilldown.h"
#include "data/tables/map/tbl_map_layer.h"
#include "data/tables/map/tbl_map_of_indoor_plan.h"
#include "data/tables/map/tbl_map_to_object.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/roads/tbl_road_interchange.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/roads/tbl_route_attr.h"
#include "data/tables/roads/tbl_route_attr_desc.h"

#include <gtest/gtest.h>

#include <functional>

using namespace map_test;

namespace {

using column = std::pair<db::column_spec, std::vector<db::cell>>;

// A table whose mandatory column is missing is absent altogether.
struct missing_case
{
    const char* block;
    std::vector<column> columns;
    const char* drop;
    std::function<bool(VortData::database&)> opens;
};

template <class T>
std::function<bool(VortData::database&)> opens()
{
    return [](VortData::database& db) { return db.get_table<T>() != nullptr; };
}

} // namespace

TEST(MapObjectTables, AMissingMandatoryColumnMakesTheTableAbsent)
{
    const std::vector<db::cell> one = {1u}, text = {L"x"};
    const missing_case cases[] = {
        {"geo_umlrcity", {{col("map_oid"), one}, {col("uid_pk"), one}}, "map_oid", opens<VortData::tbl_geo_umlrcity>()},
        {"indoor_plan", {{col("building_map_oid", u32, grouped, true), one}, {col("plan_id"), one},
                         {col("name", wide), text}, {col("default", flag), {true}}}, "default",
         opens<VortData::tbl_indoor_plan>()},
        {"interchange_ringroad", {{col("interchange", u32, grouped, true), one}, {col("edge"), one},
                                  {col("type", u32, grouped), one}, {col("num"), one}, {col("exit"), one}},
         "exit", opens<VortData::tbl_interchange_ringroad>()},
        {"parking", {{col("name", wide), text}, {col("map_oid"), one}, {col("description", wide), text}},
         "description", opens<VortData::tbl_parking>()},
        {"map_of_indoor_plan", {{col("map_oid", u32, separate, true), one}, {col("map_layer_id"), one},
                                {col("indoor_plan"), one}}, "indoor_plan", opens<VortData::tbl_map_of_indoor_plan>()},
        {"map_to_object", {{col("map_oid", u32, separate, true), one}, {col("map_layer_id"), one},
                           {col("dir_object_gtk"), one}, {col("dir_object_pk"), one}}, "dir_object_pk",
         opens<VortData::tbl_map_to_object>()},
        {"map_layer", {{col("code", wide), text}, {col("mul", db::value_type::int32), {1}},
                       {col("add", db::value_type::int32), {1}}}, "add", opens<VortData::tbl_map_layer>()},
        {"route_attr", {{col("route_edge_from"), one}, {col("route_edge_to", u32, separate, true), one},
                        {col("attr_desc"), one}, {col("attr_cmt", wide, grouped), text}}, "attr_cmt",
         opens<VortData::tbl_route_attr>()},
    };
    for (const missing_case& c : cases) {
        SCOPED_TRACE(c.block);
        demo_city::city_tables whole, broken;
        whole.add(c.block, without(c.columns, ""));
        broken.add(c.block, without(c.columns, c.drop));
        EXPECT_TRUE(c.opens(*open_database(whole)));
        EXPECT_FALSE(c.opens(*open_database(broken)));
    }
}

TEST(MapObjectTables, GeometryRowsAndUids)
{
    demo_city::city_tables tables;
    db::table houses;
    houses.column(col("map_oid")).column(col("uid_gtk", u32, grouped)).column(col("uid_pk"));
    houses.row({11u, 5u, 1u}).row({0u, 5u, 2u}).row({13u, 6u, 3u});
    tables.add("geo_umlrhous", houses);
    tables.add("geo_umlrroad", uint_table({"map_oid", "uid_gtk"}, {{21u, 5u}}, false));
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_geo_umlrhous>()->get_geo_query();
    const struct
    {
        std::uint32_t row, map_oid;
        VortData::object_uid uid;
    } cases[] = {{1, 11, {5, 1}}, {2, 0, {5, 2}}, {3, 13, {6, 3}}, {0, 0, {}}, {4, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(query->get_map_oid(c.row), c.map_oid);
        EXPECT_EQ(query->get_uid(c.row), c.uid);
    }
    auto road = db->get_table<VortData::tbl_geo_umlrroad>()->get_map_oid_query();
    EXPECT_TRUE(road->get_name().empty());
    EXPECT_EQ(road->get_map_oid(1), 21u);
    EXPECT_EQ(road->get_uid(1), VortData::object_uid{}); // no "uid_pk"
    EXPECT_TRUE(road->get_name().empty());
    EXPECT_EQ(db->get_table<VortData::tbl_geo_umlrcity>(), nullptr);
    EXPECT_EQ(VortData::tbl_geo_umlrostp::name_, "geo_umlrostp");
}

TEST(MapObjectTables, IndoorPlansOfABuilding)
{
    db::table plans;
    plans.column(col("building_map_oid", u32, grouped, true)).column(col("plan_id"))
        .column(col("name", wide)).column(col("default", flag));
    plans.row({4u, 41u, L"\u042d\u0442\u0430\u0436 1", true}).row({4u, 42u, L"2", false}).row({4u, 43u, L"3", false})
        .row({7u, 71u, L"B", true});
    demo_city::city_tables tables;
    tables.add("indoor_plan", plans);
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_indoor_plan>()->get_cardscan_query();
    ASSERT_TRUE(query->select(4));
    std::vector<std::uint32_t> ids = {query->get_plan_id()};
    EXPECT_STREQ(query->get_name(), L"\u042d\u0442\u0430\u0436 1");
    EXPECT_TRUE(query->is_default());
    while (query->next())
        ids.push_back(query->get_plan_id());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{41, 42, 43}));
    EXPECT_FALSE(query->select(5));
    EXPECT_FALSE(query->select(8));
    ASSERT_TRUE(query->select_row(4));
    EXPECT_EQ(query->get_building_map_oid(), 7u);
    EXPECT_EQ(query->current_row(), 4u);
    EXPECT_FALSE(query->next());
    EXPECT_TRUE(query->select_row(2));
    EXPECT_EQ(query->get_plan_id(), 42u);
    EXPECT_FALSE(query->select_row(0));
    EXPECT_FALSE(query->select_row(5));
}

TEST(MapObjectTables, InterchangeRowsAndTypes)
{
    db::table ring;
    ring.column(col("interchange", u32, grouped, true)).column(col("edge")).column(col("type", u32, grouped))
        .column(col("num")).column(col("exit"));
    ring.row({2u, 20u, 0u, 1u, 1u}).row({2u, 21u, 1u, 2u, 2u}).row({2u, 22u, 2u, 3u, 3u}).row({2u, 23u, 1u, 4u, 4u})
        .row({5u, 50u, 0u, 1u, 1u});
    db::table kinds;
    kinds.column(col("type", u32, grouped));
    kinds.row({0u}).row({1u}).row({2u}).row({7u});
    demo_city::city_tables tables;
    tables.add("interchange_ringroad", ring);
    tables.add("road_interchange", kinds);
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_interchange_ringroad>()->get_info_query();
    EXPECT_EQ(query->rows_by_interchange(2), (VortData::row_range{1, 4}));
    EXPECT_EQ(query->rows_by_interchange(5), (VortData::row_range{5, 1}));
    EXPECT_EQ(query->rows_by_interchange(3), (VortData::row_range{1, 0}));
    EXPECT_EQ(query->rows_by_interchange(99), (VortData::row_range{1, 0}));
    const std::uint32_t types[] = {0, 1, VortData::bad_interchange_type, 1, 0};
    for (std::uint32_t row = 1; row <= 5; ++row) {
        ASSERT_TRUE(query->select_row(row));
        EXPECT_EQ(query->get_type(), types[row - 1]);
        EXPECT_EQ(query->get_exit(), query->get_num());
        EXPECT_EQ(query->get_azimuth(), 0u); // no "azimuth" column
    }
    EXPECT_FALSE(query->next());
    EXPECT_FALSE(query->select_row(0));
    EXPECT_FALSE(query->select_row(6));

    auto kind = db->get_table<VortData::tbl_road_interchange>()->get_info_query();
    const std::uint32_t kind_cases[][2] = {{1, 0}, {2, 1}, {3, 4095}, {4, 4095}, {5, 4095}, {0, 4095}};
    for (const auto& c : kind_cases)
        EXPECT_EQ(kind->get_type(c[0]), c[1]) << c[0];
}

TEST(MapObjectTables, MapLayersAndWrappingHashCodes)
{
    db::table layers;
    layers.column(col("code", wide)).column(col("mul", db::value_type::int32)).column(col("add", db::value_type::int32));
    layers.row({L"UMLRHOUS", 3, 4}).row({L"UMLRROAD", 2147483647, 5}).row({L"LANDMARK", -2, -1});
    demo_city::city_tables tables;
    tables.add("map_layer", layers);
    auto db = open_database(tables);
    auto* table = db->get_table<VortData::tbl_map_layer>();
    EXPECT_EQ(table->row_count(), 3u);
    auto query = table->get_query_map_layer();
    EXPECT_STREQ(query->get_code(1), L"UMLRHOUS");
    EXPECT_EQ(query->get_mul(2), 2147483647);
    EXPECT_EQ(query->get_add(3), -1);
    EXPECT_EQ(query->get_code(4), nullptr);
    EXPECT_EQ(query->get_mul(4), 0);
    EXPECT_EQ(query->get_add(0), 0);
    EXPECT_FALSE(query->is_station(1));
    using VortData::tbl_map_layer;
    EXPECT_EQ(tbl_map_layer::hash_code(10, query->get_mul(1), query->get_add(1)), 34u);
    EXPECT_EQ(tbl_map_layer::hash_code(10, 2147483647, 5), 4294967291u); // wraps, no signed overflow
    EXPECT_EQ(tbl_map_layer::hash_code(3, -2, -1), 4294967289u);
}

TEST(MapObjectTables, NamedMapObjectsAndAreas)
{
    db::table parking;
    parking.column(col("name", wide)).column(col("map_oid")).column(col("description", wide));
    parking.row({L"P1", 31u, L"\u041f\u043b\u0430\u0442\u043d\u0430\u044f<br>24 h"}).row({L"P2", 32u, L""});
    db::table larial;
    larial.column(col("name", wide)).column(col("map_oid"));
    larial.row({L"\u0426\u0435\u043d\u0442\u0440", 40u});
    db::table alias;
    alias.column(col("larial", u32, grouped, true)).column(col("alias", wide));
    alias.row({1u, L"Centre"});
    demo_city::city_tables tables;
    tables.add("parking", parking);
    tables.add("larial", larial);
    tables.add("larial_alias", alias);
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_parking>()->get_parking_query();
    ASSERT_TRUE(query->select_row(1));
    EXPECT_STREQ(query->get_name(), L"P1");
    EXPECT_EQ(query->get_map_oid(), 31u);
    EXPECT_STREQ(query->get_description(), L"\u041f\u043b\u0430\u0442\u043d\u0430\u044f<br>24 h");
    EXPECT_TRUE(query->select_row(2));
    EXPECT_FALSE(query->select_row(0));
    EXPECT_FALSE(query->select_row(3));
    EXPECT_EQ(db->get_table<VortData::tbl_landmark>(), nullptr);

    auto* areas = db->get_table<VortData::tbl_larial>();
    ASSERT_NE(areas, nullptr);
    EXPECT_EQ(areas->map_oid_of(1), 40u);
    EXPECT_EQ(areas->name_of(1), L"\u0426\u0435\u043d\u0442\u0440");
    auto names = db->get_table<VortData::tbl_larial_alias>()->get_query();
    ASSERT_TRUE(names->first(1));
    EXPECT_STREQ(names->alias(), L"Centre");
}

TEST(MapObjectTables, DrilldownRoadNamesAndRouteAttributes)
{
    db::table drill;
    drill.column(col("address", wide));
    drill.row({L"\u0443\u043b. \u041c\u0438\u0440\u0430, 1"}).row({L""});
    db::table roads;
    roads.column(col("name", wide)).column(col("name_d", wide, grouped));
    roads.row({L"M-5", L"d"}).row({L"", L""});
    db::table attr;
    attr.column(col("route_edge_from")).column(col("route_edge_to", u32, separate, true)).column(col("attr_desc"))
        .column(col("attr_cmt", wide, grouped));
    attr.row({5u, 8u, 1u, L"c5"}).row({9u, 8u, 2u, L""}).row({1u, 9u, 3u, L"x"});
    db::table desc;
    desc.column(col("data", wide));
    desc.row({L"toll"}).row({L"ferry"});
    demo_city::city_tables tables;
    tables.add("map_drilldown", drill);
    tables.add("road_name", roads);
    tables.add("route_attr", attr);
    tables.add("route_attr_desc", desc);
    auto db = open_database(tables);

    auto address = db->get_table<VortData::tbl_map_drilldown>()->get_address_query();
    EXPECT_STREQ(address->get_address(1), L"\u0443\u043b. \u041c\u0438\u0440\u0430, 1");
    EXPECT_EQ(address->get_map_address(1), nullptr);
    EXPECT_EQ(address->get_address(3), nullptr);

    auto road = db->get_table<VortData::tbl_road_name>()->get_road_name_query();
    EXPECT_EQ(road->get_name(1), L"M-5");
    EXPECT_EQ(road->get_name(1), L"M-5");
    EXPECT_EQ(road->get_name_v(1), L"");
    EXPECT_EQ(road->get_name_d(1), L"d");
    EXPECT_EQ(road->get_name(3), L"");
    auto fill = db->get_table<VortData::tbl_road_name>()->get_unisearch_fill_query();
    ASSERT_TRUE(fill->first());
    EXPECT_EQ(fill->get_name(), L"M-5");
    ASSERT_TRUE(fill->next());
    EXPECT_EQ(fill->current_row(), 2u);
    EXPECT_FALSE(fill->next());

    auto pairs = db->get_table<VortData::tbl_route_attr>()->get_route_attr_desc_query();
    const struct
    {
        std::uint32_t from, to;
        bool found;
        std::uint32_t desc;
    } cases[] = {{5, 8, true, 1}, {9, 8, true, 2}, {7, 8, false, 0}, {1, 8, false, 0}, {1, 9, true, 3},
                 {5, 7, false, 0}, {5, 10, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from * 100 + c.to);
        EXPECT_EQ(pairs->find(c.from, c.to), c.found);
        EXPECT_EQ(pairs->get_attr_desc(), c.desc);
        EXPECT_EQ(pairs->get_attr_cmt() != nullptr, c.found);
    }
    ASSERT_TRUE(pairs->find(5, 8));
    EXPECT_STREQ(pairs->get_attr_cmt(), L"c5");
    auto texts = db->get_table<VortData::tbl_route_attr_desc>();
    EXPECT_EQ(texts->row_count(), 2u);
    auto text = texts->get_attr_desc_query();
    EXPECT_STREQ(text->get_data(2), L"ferry");
    EXPECT_EQ(text->get_data(3), nullptr);
}
