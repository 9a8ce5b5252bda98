#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/map/tbl_ad_discounts.h"
#include "data/tables/map/tbl_ad_warnings.h"
#include "data/tables/map/tbl_adprop.h"
#include "data/tables/map/tbl_bld_info.h"
#include "data/tables/map/tbl_building.h"
#include "data/tables/map/tbl_chm_store.h"
#include "tools/datafile_builder/index_writer.h"

#include <gtest/gtest.h>

using namespace map_test;

namespace {

db::index_spec index_of(const std::vector<db::index_group>& groups)
{
    db::index_spec spec;
    spec.groups = groups;
    return spec;
}

// Buildings on map objects 3 (row 1, named) and 8 (row 2, name key 0); dictionaries optional.
demo_city::city_tables building_tables(bool dictionaries, bool link_column)
{
    db::table building;
    building.column(col("post_index", wide, grouped)).column(col("purpose")).column(col("name"));
    if (link_column)
        building.column(col("inet_providers_cmp_link", wide, grouped));
    std::vector<db::cell> first = {L"630001", 2u, 1u}, second = {L"", 1u, 0u};
    if (link_column) {
        first.push_back(L"https://isp");
        second.push_back(L"");
    }
    building.row(first).row(second);
    demo_city::city_tables tables;
    tables.add("building", building);
    tables.add("map_to_building", index_of({{3, {1}}, {8, {2}}}));
    if (dictionaries) {
        db::table names, purposes;
        names.column(col("name", wide));
        names.row({L"\u0411\u0430\u0448\u043d\u044f"});
        purposes.column(col("name", wide));
        purposes.row({L"Office"}).row({L"\u0416\u0438\u043b\u043e\u0439"});
        tables.add("bld_name", names);
        tables.add("bld_purpose", purposes);
    }
    return tables;
}

} // namespace

TEST(BuildingTables, BuildingTextsOfAMapObject)
{
    auto db = open_database(building_tables(true, true));
    auto* table = db->get_table<VortData::tbl_building>();
    ASSERT_NE(table, nullptr);
    const struct
    {
        std::uint32_t map_oid;
        std::wstring post_index, name, purpose, link;
    } cases[] = {
        {3, L"630001", L"\u0411\u0430\u0448\u043d\u044f", L"\u0416\u0438\u043b\u043e\u0439", L"https://isp"},
        {8, L"", L"", L"Office", L""},
        {5, L"", L"", L"", L""},
        {99, L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map_oid);
        const VortData::tbl_building::building_texts texts(*table, c.map_oid);
        EXPECT_EQ(texts.post_index, c.post_index);
        EXPECT_EQ(texts.name, c.name);
        EXPECT_EQ(texts.purpose, c.purpose);
        EXPECT_EQ(texts.link, c.link);
    }
    auto query = table->get_building_info_query();
    EXPECT_EQ(query->post_index(3), nullptr);
    EXPECT_TRUE(query->name(3).empty());
}

TEST(BuildingTables, WithoutDictionariesLinkOrIndex)
{
    auto db = open_database(building_tables(false, false));
    auto query = db->get_table<VortData::tbl_building>()->get_building_info_query();
    EXPECT_EQ(query->find_building(3), 1u);
    EXPECT_TRUE(query->name(1).empty());
    EXPECT_TRUE(query->purpose(1).empty());
    EXPECT_EQ(query->inet_providers_cmp_link(1), nullptr);
    EXPECT_STREQ(query->post_index(1), L"630001");

    demo_city::city_tables without_index;
    without_index.add("building", *building_tables(true, true).find("building"));
    EXPECT_EQ(open_database(without_index)->get_table<VortData::tbl_building>(), nullptr);
}

TEST(BuildingTables, ElevationsAndStationEntrances)
{
    db::table full, bare;
    full.column(col("map_oid", u32, separate, true)).column(col("elev_min", u32, grouped))
        .column(col("elev_add", u32, grouped)).column(col("is_st_entrance", flag, grouped));
    full.row({2u, 1u, 4u, false}).row({6u, 0xFFFFFFFFu, 2u, true});
    bare.column(col("map_oid", u32, separate, true)).column(col("elev_min", u32, grouped));
    bare.row({2u, 3u});
    for (bool optional : {true, false}) {
        SCOPED_TRACE(optional);
        demo_city::city_tables tables;
        tables.add("bld_info", optional ? full : bare);
        auto db = open_database(tables);
        auto query = db->get_table<VortData::tbl_bld_info>()->get_info_query();
        ASSERT_TRUE(query->seek(2));
        EXPECT_EQ(query->elev_max(), optional ? 5u : 3u);
        EXPECT_FALSE(query->is_st_entrance());
        EXPECT_FALSE(query->seek(4));
        if (optional) {
            ASSERT_TRUE(query->seek(6));
            EXPECT_EQ(query->elev_max(), 1u); // a 32-bit sum
            EXPECT_TRUE(query->is_st_entrance());
        }
    }
}

namespace {

// Discounts 1..3 ("pict" optional), filial 7 listing rows 3, 9 (beyond the table) and 1.
demo_city::city_tables discount_tables(bool pict)
{
    db::table discounts;
    for (const char* name : {"header", "description", "conditions", "promocode"})
        discounts.column(col(name, wide));
    discounts.column(col("web_coupon_href", wide, grouped)).column(col("web_coupon_alias", wide, grouped))
        .column(col("begin_time")).column(col("end_time")).column(col("warning", u32, grouped));
    if (pict)
        discounts.column(col("pict", u32, grouped));
    for (std::uint32_t r = 1; r <= 3; ++r) {
        std::vector<db::cell> row = {L"h" + std::to_wstring(r), L"d", L"c", L"P", L"href", L"alias", 100 * r,
                                     100 * r + 50, r - 1};
        if (pict)
            row.push_back(10 * r);
        discounts.row(row);
    }
    db::table warnings;
    warnings.column(col("warning", wide));
    warnings.row({L"\u0412\u043d\u0438\u043c\u0430\u043d\u0438\u0435"});
    demo_city::city_tables tables;
    tables.add("ad_discounts", discounts);
    tables.add("ad_warnings", warnings);
    tables.add("fil_to_discounts", index_of({{7, {3, 9, 1}}}));
    return tables;
}

} // namespace

TEST(AdvertisingTables, DiscountScansSkipUnreachableRowsAndStop)
{
    for (bool pict : {true, false}) {
        SCOPED_TRACE(pict);
        auto db = open_database(discount_tables(pict));
        auto* table = db->get_table<VortData::tbl_ad_discounts>();
        ASSERT_NE(table, nullptr);
        std::vector<std::uint32_t> rows, picts;
        auto collect = [&](const VortData::tbl_ad_discounts::discountdata& d) {
            rows.push_back(d.row);
            picts.push_back(d.pict);
            EXPECT_EQ(d.end_time, d.begin_time + 50);
            EXPECT_EQ(std::wstring(d.header), L"h" + std::to_wstring(d.row));
            return true;
        };
        EXPECT_EQ(table->scan_fil_discounts(collect, 7), 2);
        EXPECT_EQ(rows, (std::vector<std::uint32_t>{3, 1}));
        EXPECT_EQ(picts, pict ? (std::vector<std::uint32_t>{30, 10}) : (std::vector<std::uint32_t>{0, 0}));
        EXPECT_EQ(table->scan_fil_discounts([](const auto&) { return false; }, 7), 1);
        EXPECT_EQ(table->scan_fil_discounts(collect, 8), 0);
        EXPECT_EQ(table->scan_org_discounts(collect, 7), 0); // no "org_to_discounts"
        EXPECT_THROW(table->scan_fil_discounts(nullptr, 7), std::bad_function_call);

        auto query = table->get_query();
        ASSERT_TRUE(query->set_row(2));
        EXPECT_EQ(query->header(), L"h2");
        EXPECT_EQ(query->web_coupon_alias(), L"alias");
        EXPECT_EQ(query->warning(), 1u);
        EXPECT_EQ(query->pict(), pict ? 20u : 0u);
        EXPECT_EQ(query->row(), 2u);
        EXPECT_FALSE(query->set_row(4));
    }
    auto db = open_database(discount_tables(true));
    auto warnings = db->get_table<VortData::tbl_ad_warnings>()->get_query();
    ASSERT_TRUE(warnings->set_row(1));
    EXPECT_STREQ(warnings->warning(), L"\u0412\u043d\u0438\u043c\u0430\u043d\u0438\u0435");
    EXPECT_FALSE(warnings->set_row(2));
}

TEST(AdvertisingTables, OrganizationSearchWalksForwardInARubric)
{
    db::table adprop;
    adprop.column(col("rub", u32, grouped, true)).column(col("org")).column(col("ad_listpos", u32, grouped))
        .column(col("ad_microcomment", wide, grouped));
    adprop.row({1u, 2u, 1u, L"m"}).row({4u, 3u, 1u, L""}).row({4u, 5u, 2u, L"\u0445\u0438\u0442"})
        .row({4u, 8u, 3u, L""}).row({6u, 1u, 1u, L"z"});
    demo_city::city_tables tables;
    tables.add("org_adprop", adprop);
    auto db = open_database(tables);
    auto* table = db->get_table<VortData::tbl_adprop>();
    auto query = table->get_query_orgadprop();
    EXPECT_FALSE(query->find_org(3)); // before any seek
    ASSERT_TRUE(query->seek(4));
    const struct
    {
        std::uint32_t org;
        bool found;
    } walk[] = {{5, true}, {4, false}, {8, true}, {9, false}, {8, false}};
    for (const auto& step : walk)
        EXPECT_EQ(query->find_org(step.org), step.found) << step.org;
    ASSERT_TRUE(query->seek(4));
    ASSERT_TRUE(query->find_org(5));
    EXPECT_EQ(query->ad_listpos(), 2u);
    EXPECT_STREQ(query->ad_microcomment(), L"\u0445\u0438\u0442");
    EXPECT_EQ(query->ad_banner(), 0u);
    EXPECT_EQ(query->ad_comment(), nullptr);
    ASSERT_TRUE(query->find_org(8));
    EXPECT_EQ(query->ad_microcomment(), nullptr); // an empty text
    EXPECT_FALSE(query->seek(5));
    EXPECT_FALSE(query->find_org(1));

    auto scan = table->get_query_adpropscan();
    ASSERT_TRUE(scan->seek(6));
    EXPECT_EQ(scan->org(), 1u);
    EXPECT_FALSE(scan->next());
    ASSERT_TRUE(scan->seek(4));
    std::vector<std::uint32_t> orgs = {scan->org()};
    while (scan->next())
        orgs.push_back(scan->org());
    EXPECT_EQ(orgs, (std::vector<std::uint32_t>{3, 5, 8}));
}

TEST(AdvertisingTables, ArticleBytesPerRow)
{
    db::table store;
    db::column_spec data = col("data", db::value_type::byte_string);
    data.default_value = db::bytes();
    store.column(data);
    store.row({db::bytes{0xD0, 0x90, 'a'}}).row({db::bytes()}).row({db::bytes{0x00, 0xA5}});
    demo_city::city_tables tables;
    tables.add("chm_store", store);
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_chm_store>()->get_query();
    ASSERT_TRUE(query->seek(1));
    const std::vector<unsigned char>& first = query->data();
    EXPECT_EQ(first, (std::vector<unsigned char>{0xD0, 0x90, 'a'}));
    EXPECT_EQ(&query->data(), &first);
    ASSERT_TRUE(query->seek(2));
    EXPECT_TRUE(query->data().empty());
    EXPECT_FALSE(query->seek(4));
    ASSERT_TRUE(query->seek(3));
    EXPECT_EQ(query->data(), (std::vector<unsigned char>{0x00, 0xA5}));
}
