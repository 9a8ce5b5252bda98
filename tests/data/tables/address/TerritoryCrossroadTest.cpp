#include "tests/data/tables/address/StreetFixture.h"

#include "data/tables/roads/tbl_crossroad.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_street_alias.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/address/tbl_territory_alias.h"
#include "tools/demo_city/city_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace street_fixture;
using namespace VortData;

db::table crossroads(bool with_importance)
{
    db::table table;
    table.column(demo_column("name", wide, separate)).column(demo_column("map_oid", number, separate));
    if (!with_importance) {
        table.row({L"Mill / Hill", 0u});
        return table;
    }
    table.column(demo_column("importance", number, grouped));
    table.row({L"\u041b\u0435\u043d\u0438\u043d\u0430 / Oak", 70u, 2u}).row({L"Mill / Hill", 0u, 0u});
    return table;
}

db::table territories()
{
    db::table table;
    table.column(demo_column("name", wide, separate)).column(demo_column("map_oid", number, separate));
    table.row({L"\u041c\u0438\u043a\u0440\u043e\u0440\u0430\u0439\u043e\u043d", 90u}).row({L"Quarter", 91u});
    return table;
}

db::table aliases(const char* key)
{
    db::table table;
    table.column(demo_column(key, number, grouped, true)).column(demo_column("alias", wide, separate));
    table.row({2u, L"\u00c9tang"}).row({2u, L"Pond"});
    return table;
}

std::vector<std::wstring> aliases_of(const srv_alias_table_impl& table, std::uint32_t owner)
{
    const auto query = table.get_query();
    std::vector<std::wstring> result;
    for (bool found = query->first(owner); found; found = query->next())
        result.push_back(query->alias());
    return result;
}

} // namespace

TEST(Crossroad, NameMapObjectAndImportanceByRow)
{
    demo_city::city_tables tables;
    tables.add("crossroad", crossroads(true));
    const auto database = open_database(tables);
    const tbl_crossroad* table = database->get_table<tbl_crossroad>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_crossroad_query();
    const struct
    {
        std::uint32_t row;
        const wchar_t* name;
        std::uint32_t map_oid, importance;
    } cases[] = {{1, L"\u041b\u0435\u043d\u0438\u043d\u0430 / Oak", 70, 2}, {2, L"Mill / Hill", 0, 0},
                 {0, L"", 0, 0}, {3, L"", 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(query->name(c.row), c.name) << c.row;
        EXPECT_EQ(query->map_oid(c.row), c.map_oid) << c.row;
        EXPECT_EQ(query->importance(c.row), c.importance) << c.row;
    }

    demo_city::city_tables without_importance;
    without_importance.add("crossroad", crossroads(false));
    EXPECT_EQ(open_database(without_importance)->get_table<tbl_crossroad>(), nullptr);
}

TEST(Territory, MapDictionaryAndAliasesWithoutUidColumns)
{
    demo_city::city_tables tables;
    tables.add("territory", territories());
    tables.add("territory_alias", aliases("territory"));
    const auto database = open_database(tables);
    const tbl_territory* territory = database->get_table<tbl_territory>();
    ASSERT_NE(territory, nullptr);
    const auto query = territory->get_map_oid_query();
    EXPECT_EQ(query->name(2), L"Quarter");
    EXPECT_EQ(query->map_oid(1), 90u);
    EXPECT_EQ(query->map_oid(3), 0u);
    EXPECT_EQ(territory->get_uid_query()->uid(1).pk, 0u);

    const tbl_territory_alias* alias = database->get_table<tbl_territory_alias>();
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(aliases_of(*alias, 2), (std::vector<std::wstring>{L"\u00c9tang", L"Pond"}));
    EXPECT_TRUE(aliases_of(*alias, 1).empty());

    // An alias table keyed by the wrong column is not available.
    demo_city::city_tables wrong_key;
    wrong_key.add("street_alias", aliases("territory"));
    EXPECT_EQ(open_database(wrong_key)->get_table<tbl_street_alias>(), nullptr);
}

TEST(StreetAlias, StreetsWithoutAliasesHaveNone)
{
    demo_city::city_tables tables = street_city(kStreets);
    tables.add("street_alias", aliases("street"));
    const auto database = open_database(tables);
    const tbl_street_alias* alias = database->get_table<tbl_street_alias>();
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(aliases_of(*alias, 2).size(), 2u);
    for (const std::uint32_t street : {0u, 1u, 3u, 6u})
        EXPECT_TRUE(aliases_of(*alias, street).empty()) << street;
    EXPECT_EQ(alias->get_alias_query()->first_alias_row(3), 0u);
}

// The small demo city: every street lies in a listed city, the default city's name is left
// out, the other cities are shown, and the side tables read back.
TEST(StreetDemoCity, StreetsTerritoriesAndCrossroadsReadBack)
{
    const demo_city::city_plan plan = demo_city::make_plan(3, demo_city::city_size::small);
    const auto database = open_database(demo_city::generate_tables(plan));
    const tbl_street* streets = database->get_table<tbl_street>();
    ASSERT_NE(streets, nullptr);
    EXPECT_EQ(streets->row_count(), plan.streets);
    EXPECT_FALSE(streets->has_street_without_city());

    const auto fill = streets->get_unisearch_fill_query();
    std::uint32_t rows = 0, with_alias = 0, outside_default = 0;
    for (bool more = fill->reset(); more; more = fill->next()) {
        const auto& street = fill->current();
        ++rows;
        EXPECT_GE(street.city, 1u);
        EXPECT_LE(street.city, plan.cities);
        EXPECT_FALSE(street.name.empty());
        EXPECT_EQ(street.city_name.empty(), street.city == 1) << street.id;
        outside_default += street.city != 1 ? 1 : 0;
        with_alias += fill->first_alias() ? 1 : 0;
    }
    EXPECT_EQ(rows, plan.streets);
    EXPECT_GT(outside_default, 0u);
    EXPECT_EQ(with_alias, plan.streets / 4);

    const auto names = streets->get_street_name_query();
    EXPECT_FALSE(names->name_d(1).empty());
    EXPECT_NE(streets->get_uid_query()->pk(1), 0u);

    const tbl_territory* territory = database->get_table<tbl_territory>();
    const tbl_crossroad* crossroad = database->get_table<tbl_crossroad>();
    ASSERT_NE(territory, nullptr);
    ASSERT_NE(crossroad, nullptr);
    ASSERT_NE(database->get_table<tbl_territory_alias>(), nullptr);
    EXPECT_GT(territory->row_count(), 0u);
    EXPECT_GT(crossroad->map_oid_of(1), plan.buildings);
    EXPECT_LE(crossroad->map_oid_of(1), plan.map_objects);
    EXPECT_NE(crossroad->get_crossroad_query()->name(1).find(L" / "), std::wstring::npos);
}
