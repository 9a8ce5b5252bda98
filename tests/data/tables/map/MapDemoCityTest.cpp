#include "tests/data/tables/map/MapTestTables.h"

#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "data/tables/index/idx_fil_to_doors.h"
#include "data/tables/index/idx_map_to_landmark.h"
#include "data/tables/map/tbl_ad_discounts.h"
#include "data/tables/map/tbl_ad_warnings.h"
#include "data/tables/map/tbl_adprop.h"
#include "data/tables/map/tbl_bld_info.h"
#include "data/tables/map/tbl_bld_name.h"
#include "data/tables/map/tbl_bld_purpose.h"
#include "data/tables/map/tbl_building.h"
#include "data/tables/map/tbl_chm_store.h"
#include "data/tables/map/tbl_geo.h"
#include "data/tables/map/tbl_indoor_plan.h"
#include "data/tables/roads/tbl_interchange_crossroad.h"
#include "data/tables/roads/tbl_interchange_ringroad.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_larial_alias.h"
#include "data/tables/map/tbl_map_click_forw.h"
#include "data/tables/map/tbl_map_drilldown.h"
#include "data/tables/map/tbl_map_layer.h"
#include "data/tables/map/tbl_map_of_gen_indoor_plan.h"
#include "data/tables/map/tbl_map_of_indoor_plan.h"
#include "data/tables/map/tbl_map_sel_forw.h"
#include "data/tables/map/tbl_map_to_doors.h"
#include "data/tables/map/tbl_map_to_object.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/roads/tbl_road_interchange.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/roads/tbl_route_attr.h"
#include "data/tables/roads/tbl_route_attr_desc.h"

#include <gtest/gtest.h>

#include <set>

namespace {

template <class... T>
std::vector<std::string> absent_tables(VortData::database& db)
{
    std::vector<std::string> absent;
    ((db.get_table<T>() == nullptr ? absent.push_back(T::name_) : void()), ...);
    return absent;
}

} // namespace

TEST(MapDemoCity, EveryMapTableOpens)
{
    auto db = open_database(demo_data());
    using namespace VortData;
    const auto absent =
        absent_tables<tbl_ad_discounts, tbl_ad_warnings, tbl_adprop, tbl_bld_info, tbl_bld_name, tbl_bld_purpose,
                      tbl_building, tbl_chm_store, tbl_geo_umlrhous, tbl_geo_umlrroad, tbl_geo_umlrulic,
                      tbl_geo_umlrcity, tbl_indoor_plan, tbl_interchange_crossroad, tbl_interchange_ringroad,
                      tbl_landmark, tbl_parking, tbl_larial, tbl_larial_alias, tbl_map_click_forw, tbl_map_sel_forw,
                      tbl_map_drilldown, tbl_map_layer, tbl_map_of_indoor_plan, tbl_map_of_gen_indoor_plan,
                      tbl_map_to_doors, tbl_map_to_object, tbl_road_interchange, tbl_road_name, tbl_route_attr,
                      tbl_route_attr_desc>(*db);
    EXPECT_TRUE(absent.empty()) << absent.front();
}

TEST(MapDemoCity, CoherentReads)
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    auto db = open_database(demo_data());
    using namespace VortData;

    // Every building has a post index and a purpose; every third a name.
    auto* buildings = db->get_table<tbl_building>();
    for (std::uint32_t oid : {1u, 3u, plan.buildings}) {
        const tbl_building::building_texts texts(*buildings, oid);
        EXPECT_FALSE(texts.post_index.empty()) << oid;
        EXPECT_FALSE(texts.purpose.empty()) << oid;
        EXPECT_EQ(texts.name.empty(), oid % 3 != 0) << oid;
    }
    auto elevation = db->get_table<tbl_bld_info>()->get_info_query();
    ASSERT_TRUE(elevation->seek(plan.buildings));
    EXPECT_GT(elevation->elev_max(), elevation->elev_min());
    EXPECT_FALSE(elevation->seek(plan.buildings + 1));

    // A landmark found from its map object through the index names that map object.
    auto* landmark_index = db->get_table<idx_map_to_landmark>();
    ASSERT_NE(landmark_index, nullptr);
    auto landmarks = db->get_table<tbl_landmark>()->get_landmark_query();
    ASSERT_TRUE(landmarks->select_row(1));
    const std::uint32_t oid = landmarks->get_map_oid();
    qit_index_lookup lookup(*landmark_index);
    ASSERT_TRUE(lookup.find(oid));
    EXPECT_EQ(lookup.value(), 1u);

    auto* drilldown_index = db->get_table<idx_address_elem_to_map_drilldown>();
    ASSERT_NE(drilldown_index, nullptr);
    qit_index_lookup drill(*drilldown_index);
    ASSERT_TRUE(drill.find(3));
    EXPECT_NE(db->get_table<tbl_map_drilldown>()->get_address_query()->get_address(drill.value()), nullptr);
    EXPECT_FALSE(drill.find(2));

    auto* layers = db->get_table<tbl_map_layer>();
    EXPECT_EQ(layers->row_count(), 13u);
    EXPECT_STREQ(layers->get_query_map_layer()->get_code(1), L"UMLRHOUS");
    EXPECT_TRUE(layers->get_query_map_layer()->is_station(6));

    auto geo = db->get_table<tbl_geo_umlrhous>()->get_geo_query();
    EXPECT_EQ(geo->get_map_oid(plan.buildings), plan.buildings);
    auto dir_object = db->get_table<tbl_map_to_object>()->get_map_to_object_query();
    EXPECT_EQ(tbl_map_to_object::dir_object_of(*dir_object, {1, 7}), geo->get_uid(7));

    auto kinds = db->get_table<tbl_road_interchange>()->get_info_query();
    auto cross = db->get_table<tbl_interchange_crossroad>()->get_info_query();
    auto ring = db->get_table<tbl_interchange_ringroad>()->get_info_query();
    EXPECT_EQ(kinds->get_type(1), 0u);
    EXPECT_EQ(kinds->get_type(2), 1u);
    EXPECT_EQ(cross->rows_by_interchange(1).count, 4u);
    EXPECT_EQ(ring->rows_by_interchange(2).count, 4u);
    EXPECT_EQ(cross->rows_by_interchange(2).count, 0u);

    int discounts = 0;
    db->get_table<tbl_ad_discounts>()->scan_fil_discounts([&](const auto&) { return ++discounts != 0; }, 4);
    EXPECT_GE(discounts, 1);
    auto article = db->get_table<tbl_chm_store>()->get_query();
    ASSERT_TRUE(article->seek(5));
    EXPECT_FALSE(article->data().empty());
    ASSERT_TRUE(article->seek(1));
    EXPECT_TRUE(article->data().empty());
}

// Each door a filial's index gives is a door of a building at one of the filial's addresses.
TEST(MapDemoCity, FilialDoorsAreDoorsOfTheirBuildings)
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    auto db = open_database(demo_data());
    using namespace VortData;
    auto* doors_index = db->get_table<idx_fil_to_doors>();
    ASSERT_NE(doors_index, nullptr);
    qit_index_lookup doors(*doors_index);
    auto building_doors = db->get_table<tbl_map_to_doors>()->get_query();
    std::set<std::uint32_t> all_doors;
    for (std::uint32_t b = 1; b <= plan.buildings; ++b)
        for (std::uint32_t door : tbl_map_to_doors::doors_of(*building_doors, {1, b}))
            all_doors.insert(door);
    int with_doors = 0;
    for (std::uint32_t fil = 1; fil <= plan.filials; ++fil) {
        if (!doors.find(fil))
            continue;
        ++with_doors;
        do
            EXPECT_EQ(all_doors.count(doors.value()), 1u) << fil;
        while (doors.next());
    }
    EXPECT_GE(with_doors, 3);
}
