#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/address/tbl_address_alias.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_building_address.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_city_type.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using VortData::tbl_address_elem;

// Every address element of the small demo city reads back coherently through every query.
TEST(AddressDemoCity, CoherentRead)
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
    const auto base = open_database(demo_data(1));

    const VortData::tbl_city* city = base->get_table<VortData::tbl_city>();
    const VortData::tbl_city_type* types = base->get_table<VortData::tbl_city_type>();
    ASSERT_NE(city, nullptr);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(city->row_count(), plan.cities);
    EXPECT_TRUE(city->get_city_query()->is_default_city(1));
    EXPECT_EQ(city->default_city_value(), 1);
    const auto type_names = types->get_city_type_query();
    for (std::uint32_t row = 1; row <= plan.cities; ++row) {
        EXPECT_FALSE(city->name_of(row).empty());
        EXPECT_FALSE(type_names->name_abbr(city->get_city_query()->city_type(row)).empty());
    }

    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->row_count(), plan.addresses);
    const auto addresses = table->get_address_query();
    const auto mapoid = table->get_mapoid_query();
    std::map<unsigned int, std::set<unsigned int>> by_building;
    std::map<unsigned int, int> per_street;
    for (std::uint32_t id = 1; id <= plan.addresses; ++id) {
        SCOPED_TRACE(id);
        const auto entry = addresses->address(id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->id, id);
        EXPECT_GE(entry->VortData::tbl_street::street_full_name::id, 1u);
        EXPECT_LE(entry->VortData::tbl_street::street_full_name::id, plan.streets);
        EXPECT_FALSE(entry->name.empty());
        EXPECT_FALSE(entry->building.empty());
        EXPECT_NE(tbl_address_elem::address_text(*entry).find(entry->building), std::wstring::npos);
        ++per_street[entry->VortData::tbl_street::street_full_name::id];
        const unsigned int oid = mapoid->lookup(id);
        EXPECT_LE(oid, plan.buildings);
        EXPECT_EQ(addresses->is_map(id), oid != 0);
        EXPECT_EQ(mapoid->has_coords(), oid != 0);
        if (oid != 0) {
            by_building[oid].insert(id);
            EXPECT_GE(mapoid->map_x(), 0);
            EXPECT_LT(mapoid->map_x(), plan.width);
            EXPECT_GE(mapoid->map_y(), 0);
            EXPECT_LT(mapoid->map_y(), plan.height);
        }
    }
    EXPECT_EQ(addresses->address(plan.addresses + 1), nullptr);

    // Cities and address elements carry uids, one per row.
    for (const VortData::table_with_uid* uid_table : {static_cast<const VortData::table_with_uid*>(city),
                                                      static_cast<const VortData::table_with_uid*>(table)}) {
        const auto uids = uid_table->get_uid_query();
        EXPECT_TRUE(uids->has_uid(1));
        EXPECT_NE(uids->pk(1), uids->pk(2));
        EXPECT_EQ(uids->gtk(1), uids->gtk(2));
        EXPECT_NE(uids->gtk(1), 0u);
    }

    // Each street lists exactly its own address elements.
    for (std::uint32_t street = 1; street <= plan.streets; ++street) {
        const int listed = table->enum_street_addresses([](unsigned int, const wchar_t*) { return true; }, street, nullptr);
        EXPECT_EQ(listed, per_street[street]) << "street " << street;
    }

    // The building address table gives every address element of a building, and nothing else.
    ASSERT_NE(base->get_table<VortData::tbl_building_address>(), nullptr);
    const auto of_building = table->get_addresses_map_query();
    ASSERT_NE(of_building, nullptr);
    for (const auto& building : by_building) {
        std::set<unsigned int> listed;
        for (const auto& entry : of_building->addresses(building.first))
            listed.insert(entry.id);
        EXPECT_EQ(listed, building.second) << "building " << building.first;
    }

    const auto* aliases = base->get_table<VortData::tbl_address_alias>();
    ASSERT_NE(aliases, nullptr);
    const auto alias_query = aliases->get_query();
    ASSERT_TRUE(alias_query->first(5));
    EXPECT_NE(std::wstring(alias_query->alias()).find(addresses->address(5)->building), std::wstring::npos);
}
