#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "data/tables/index/idx_addrelem_to_fil.h"
#include "data/tables/index/idx_district_to_fil.h"
#include "data/tables/index/idx_edge_to_interchange.h"
#include "data/tables/index/idx_edge_to_road_name.h"
#include "data/tables/index/idx_fil_to_addrelem.h"
#include "data/tables/index/idx_fil_to_discounts.h"
#include "data/tables/index/idx_fil_to_doors.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "data/tables/index/idx_map_bld_to_sight.h"
#include "data/tables/index/idx_map_to_addrelem.h"
#include "data/tables/index/idx_map_to_building.h"
#include "data/tables/index/idx_map_to_city.h"
#include "data/tables/index/idx_map_to_district.h"
#include "data/tables/index/idx_map_to_edge.h"
#include "data/tables/index/idx_map_to_fil.h"
#include "data/tables/index/idx_map_to_landmark.h"
#include "data/tables/index/idx_map_to_larial.h"
#include "data/tables/index/idx_map_to_parking.h"
#include "data/tables/index/idx_map_to_poi.h"
#include "data/tables/index/idx_map_to_road_name.h"
#include "data/tables/index/idx_map_to_sight.h"
#include "data/tables/index/idx_map_to_street.h"
#include "data/tables/index/idx_map_to_territory.h"
#include "data/tables/index/idx_mapbay_to_route.h"
#include "data/tables/index/idx_maphash_to_route.h"
#include "data/tables/index/idx_maphash_to_st_stop.h"
#include "data/tables/index/idx_org_to_alwaysshowfil.h"
#include "data/tables/index/idx_org_to_discounts.h"
#include "data/tables/index/idx_poi_to_fil.h"
#include "data/tables/index/idx_road_name_to_map.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "data/tables/index/idx_st_stop_to_rt_stop.h"
#include "data/tables/index/idx_station_to_map.h"
#include "data/tables/index/idx_street_to_map.h"
#include "data/query/qit_index_lookup.h"
#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_metarub.h"
#include "data/tables/map/tbl_poi.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/address/tbl_street.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using VortData::database;
using VortData::srv_idx_impl;

// One index class: its block name, every block it needs besides its own (prerequisite chains
// spelled out), and its getter.
struct index_case
{
    std::string name;
    std::vector<std::string> needs;
    srv_idx_impl* (*get)(database&);
    const std::string* declared_name;
};

template <class X>
index_case of(const char* name, std::vector<std::string> needs)
{
    return {name, std::move(needs), [](database& d) -> srv_idx_impl* { return d.get_table<X>(); }, &X::name_};
}

const std::vector<std::string> kAddressElem = {"address_elem", "street", "city"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<index_case>& all_indexes()
{
    using namespace VortData;
    static const std::vector<index_case> cases = {
        of<idx_address_elem_to_map_drilldown>("address_elem_to_map_drilldown",
                                              kAddressElem + std::vector<std::string>{"map_drilldown"}),
        of<idx_edge_to_road_name>("edge_to_road_name", {"road_name", "route_edge"}),
        of<idx_edge_to_interchange>("edge_to_interchange", {"road_interchange"}),
        of<idx_fil_to_discounts>("fil_to_discounts", {"ad_discounts"}),
        of<idx_fil_to_doors>("fil_to_doors", {}),
        of<idx_fil_to_waymark>("fil_to_waymark", {"fil", "org", "waymark"}),
        of<idx_map_bld_to_sight>("map_bld_to_sight", {"sight"}),
        of<idx_map_to_building>("map_to_building", {}),
        of<idx_map_to_city>("map_to_city", {"city"}),
        of<idx_map_to_district>("map_to_district", {"district"}),
        of<idx_map_to_edge>("map_to_edge", {"route_edge"}),
        of<idx_map_to_fil>("map_to_fil", {"fil", "org"}),
        of<idx_map_to_landmark>("map_to_landmark", {"landmark"}),
        of<idx_map_to_parking>("map_to_parking", {"parking"}),
        of<idx_map_to_larial>("map_to_larial", {"larial"}),
        of<idx_map_to_poi>("map_to_poi", {"poi"}),
        of<idx_map_to_road_name>("map_to_road_name", {"road_name"}),
        of<idx_map_to_sight>("map_to_sight", {"sight"}),
        of<idx_map_to_street>("map_to_street", {"street", "city"}),
        of<idx_map_to_territory>("map_to_territory", {"territory"}),
        of<idx_maphash_to_route>("maphash_to_route", {"ctr_route"}),
        of<idx_maphash_to_st_stop>("maphash_to_st_stop", {"ctr_st_stop"}),
        of<idx_org_to_discounts>("org_to_discounts", {"org", "ad_discounts"}),
        of<idx_poi_to_fil>("poi_to_fil", {"fil", "org"}),
        of<idx_road_name_to_map>("road_name_to_map", {"road_name"}),
        of<idx_rub_to_org>("rub_to_org", {"rub3", "rub2", "rub1", "org"}),
        of<idx_st_stop_to_rt_stop>("st_stop_to_rt_stop", {"ctr_st_stop", "ctr_rt_stop"}),
        of<idx_street_to_map>("street_to_map", {"street", "city"}),
        of<idx_addrelem_to_fil>("addrelem_to_fil", std::vector<std::string>{"fil", "org"} + kAddressElem),
        of<idx_district_to_fil>("district_to_fil", {"fil", "org", "district"}),
        of<idx_fil_to_addrelem>("fil_to_addrelem", std::vector<std::string>{"fil", "org"} + kAddressElem),
        of<idx_map_to_addrelem>("map_to_addrelem", kAddressElem),
        of<idx_mapbay_to_route>("mapbay_to_route", {"tr_route"}),
        of<idx_org_to_alwaysshowfil>("org_to_alwaysshowfil", {"org", "fil"}),
        of<idx_station_to_map>("station_to_map", {"station_name"}),
    };
    return cases;
}

// The groups every index block of these tests holds; the sentinel lies far above the greatest
// key, so keys between them are not stored but inside the key table's range.
db::index_spec sample_index()
{
    db::index_spec spec;
    spec.groups = {{3, {5, 9}}, {7, {1}}, {40, {2, 4, 6}}};
    spec.groups_per_segment = 2;
    spec.sentinel_key = 100000;
    return spec;
}

// The "data" directory with the index block (unless `without_index`) and every needed block
// but `missing`. A needed table's block only has to exist for the prerequisite checks.
db::directory data_of(const index_case& c, bool without_index, const std::string& missing)
{
    db::directory dir;
    dir.add("zz_other", db::bytes{1});
    if (!without_index)
        dir.add(c.name, db::write_index(sample_index()).to_directory());
    for (const std::string& table : std::set<std::string>(c.needs.begin(), c.needs.end()))
        if (table != missing)
            dir.add(table, db::bytes{1});
    return dir;
}

TEST(IndexFamily, EveryIndexOpensWithItsPrerequisitesAndReadsItsBlock)
{
    std::set<std::string> names;
    for (const index_case& c : all_indexes()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(*c.declared_name, c.name);
        EXPECT_TRUE(names.insert(c.name).second);
        const auto data = open_database(data_of(c, false, ""));
        srv_idx_impl* index = c.get(*data);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index, c.get(*data)); // one object per database
        const struct
        {
            std::uint32_t key;
            std::vector<unsigned int> values; // empty: absent
        } lookups[] = {{3, {5, 9}}, {7, {1}},  {40, {2, 4, 6}}, {0, {}},
                       {8, {}},     {41, {}}, {99999, {}},     {0xFFFFFFFFu, {}}};
        for (const auto& l : lookups) {
            SCOPED_TRACE(l.key);
            const auto all = index->lookup_all(l.key);
            EXPECT_EQ(all ? *all : std::vector<unsigned int>(), l.values);
            EXPECT_EQ(all == nullptr, l.values.empty());
            EXPECT_EQ(index->count(l.key), l.values.size());
        }
    }
}

TEST(IndexFamily, AnIndexWithoutItsBlockOrAPrerequisiteTableIsAbsent)
{
    for (const index_case& c : all_indexes()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.get(*open_database(data_of(c, true, ""))), nullptr);
        for (const std::string& missing : c.needs) {
            SCOPED_TRACE("without " + missing);
            EXPECT_EQ(c.get(*open_database(data_of(c, false, missing))), nullptr);
        }
    }
}

TEST(IndexFamily, AnIndexBlockWithoutItsKeyTableIsAbsent)
{
    const index_case& c = all_indexes().front();
    db::directory dir = data_of(c, true, "");
    dir.add(c.name, db::directory().add("data", db::write_index(sample_index()).data));
    EXPECT_EQ(c.get(*open_database(dir)), nullptr);
}

// Keys at the top of the unsigned range: nothing wraps when the greatest key is 0xFFFFFFFE
// and the sentinel 0xFFFFFFFF.
TEST(IndexFamily, KeysAtTheTopOfTheRange)
{
    db::index_spec spec;
    spec.groups = {{0x7FFFFFFFu, {1}}, {0x80000000u, {0xFFFFFFFFu}}, {0xFFFFFFFEu, {2, 3}}};
    spec.groups_per_segment = 1;
    const auto data = open_database(db::directory().add("map_to_building", db::write_index(spec).to_directory()));
    const auto* index = data->get_table<VortData::idx_map_to_building>();
    ASSERT_NE(index, nullptr);
    VortData::qit_index_lookup lookup(*index);
    EXPECT_TRUE(lookup.find(0x7FFFFFFFu));
    EXPECT_TRUE(lookup.find(0x80000000u));
    EXPECT_EQ(lookup.value(), 0xFFFFFFFFu);
    EXPECT_FALSE(lookup.find(0xFFFFFFFFu));
    EXPECT_TRUE(lookup.find(0xFFFFFFFEu));
    EXPECT_TRUE(lookup.next());
    EXPECT_EQ(lookup.value(), 3u);
    EXPECT_FALSE(lookup.next());
    EXPECT_EQ(index->count(0xFFFFFFFEu), 2u);
    EXPECT_EQ(index->count(0x80000001u), 0u);
}

// The demo city derives its indexes from its tables: the ones its tables allow are there and
// agree with each other.
TEST(IndexFamily, TheDemoCityHoldsCoherentIndexes)
{
    const auto data = open_database(demo_data());
    std::set<std::string> present;
    for (const index_case& c : all_indexes())
        if (c.get(*data) != nullptr)
            present.insert(c.name);
    for (const char* name : {"map_to_city", "map_to_addrelem", "street_to_map", "map_to_street", "map_to_poi",
                             "poi_to_fil", "map_to_fil", "fil_to_addrelem", "addrelem_to_fil", "district_to_fil",
                             "rub_to_org", "map_to_territory", "map_to_road_name", "road_name_to_map",
                             "map_to_sight", "map_bld_to_sight"})
        EXPECT_EQ(present.count(name), 1u) << name;

    // A point's filials are the filials of its building; the filial/address links are inverse.
    auto* poi_to_fil = data->get_table<VortData::idx_poi_to_fil>();
    auto* map_to_fil = data->get_table<VortData::idx_map_to_fil>();
    auto* poi = data->get_table<VortData::tbl_poi>();
    ASSERT_TRUE(poi_to_fil && map_to_fil && poi);
    const auto points = poi->get_query();
    std::size_t linked = 0;
    for (std::uint32_t row = 1; points->set_row(row); ++row) {
        const auto by_point = poi_to_fil->lookup_all(row);
        const auto by_building = map_to_fil->lookup_all(points->building_map_oid());
        ASSERT_EQ(by_point == nullptr, by_building == nullptr) << row;
        if (by_point) {
            EXPECT_EQ(*by_point, *by_building) << row;
            ++linked;
        }
    }
    EXPECT_GT(linked, 0u);
    auto* to_fil = data->get_table<VortData::idx_addrelem_to_fil>();
    auto* to_addr = data->get_table<VortData::idx_fil_to_addrelem>();
    ASSERT_TRUE(to_fil && to_addr);
    // Each direction's pairs are found in the other; the first filials of the city have some.
    const auto expect_inverse = [](srv_idx_impl& from, srv_idx_impl& to, const char* what) {
        std::size_t pairs = 0;
        for (std::uint32_t key = 1; key <= 10; ++key) {
            const auto values = from.lookup_all(key);
            for (unsigned int value : values ? *values : std::vector<unsigned int>()) {
                const auto back = to.lookup_all(value);
                ASSERT_NE(back, nullptr) << what << " " << key << " -> " << value;
                EXPECT_EQ(std::count(back->begin(), back->end(), key), 1) << what << " " << key << " -> " << value;
                ++pairs;
            }
        }
        EXPECT_GT(pairs, 0u) << what;
    };
    expect_inverse(*to_addr, *to_fil, "fil_to_addrelem");
    const auto first_addresses = to_addr->lookup_all(1);
    if (first_addresses)
        ASSERT_NE(to_fil->lookup_all(first_addresses->front()), nullptr);
    std::size_t back_pairs = 0;
    for (std::uint32_t address = 1; address <= 200 && back_pairs == 0; ++address) {
        const auto fils = to_fil->lookup_all(address);
        for (unsigned int fil : fils ? *fils : std::vector<unsigned int>()) {
            const auto addresses = to_addr->lookup_all(fil);
            ASSERT_NE(addresses, nullptr) << address << " <- " << fil;
            EXPECT_EQ(std::count(addresses->begin(), addresses->end(), address), 1) << address << " <- " << fil;
            ++back_pairs;
        }
    }
    EXPECT_GT(back_pairs, 0u);
}

// The sights are found by their own map object and by their building's.
TEST(IndexFamily, TheDemoCitySightIndexesLeadToTheirSights)
{
    const auto data = open_database(demo_data());
    auto* sights = data->get_table<VortData::tbl_sight>();
    auto* by_map = data->get_table<VortData::idx_map_to_sight>();
    auto* by_building = data->get_table<VortData::idx_map_bld_to_sight>();
    ASSERT_TRUE(sights && by_map && by_building);
    const auto query = sights->get_sight_query();
    std::uint32_t row = 1;
    for (; query->set_row(row); ++row) {
        for (const std::pair<srv_idx_impl*, std::uint32_t> link :
             {std::make_pair<srv_idx_impl*>(by_map, query->map_oid()),
              std::make_pair<srv_idx_impl*>(by_building, query->map_oid_bld())}) {
            const auto rows = link.first->lookup_all(link.second);
            ASSERT_NE(rows, nullptr) << row;
            EXPECT_EQ(std::count(rows->begin(), rows->end(), row), 1) << row;
        }
    }
    EXPECT_GT(row, 1u);
}

// Every primary-key index of the demo city lists the rows whose "uid_pk" is the key.
template <class T>
void expect_primary_keys(VortData::database& data)
{
    SCOPED_TRACE(T::name_);
    T* table = data.get_table<T>();
    auto* index = data.get_table<VortData::idx_pk_to_table<T>>();
    ASSERT_TRUE(table && index);
    const auto uids = table->get_uid_query();
    for (std::uint32_t row = 1; row <= 10; ++row) {
        const std::uint32_t pk = uids->pk(row);
        if (pk == 0)
            continue;
        const auto rows = index->lookup_all(pk);
        ASSERT_NE(rows, nullptr) << row;
        EXPECT_EQ(std::count(rows->begin(), rows->end(), row), 1) << row;
        for (unsigned int other : *rows)
            EXPECT_EQ(uids->pk(other), pk);
    }
}

TEST(IndexFamily, TheDemoCityPrimaryKeysLeadToTheirRows)
{
    const auto data = open_database(demo_data());
    expect_primary_keys<VortData::tbl_street>(*data);
    expect_primary_keys<VortData::tbl_fil>(*data);
    expect_primary_keys<VortData::tbl_metarub>(*data);
    expect_primary_keys<VortData::tbl_sight>(*data);
}

} // namespace
