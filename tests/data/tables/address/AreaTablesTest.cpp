#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_district_alias.h"
#include "data/tables/address/tbl_division.h"
#include "data/tables/address/tbl_division_alias.h"
#include "data/tables/directory/tbl_extra_attr_alias.h"
#include "tools/demo_city/demo_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using namespace VortData;
using demo_city::demo_column;

using namespace demo_city::column_kinds;

const wchar_t* const novosibirsk = L"\u041d\u043e\u0432\u043e\u0441\u0438\u0431\u0438\u0440\u0441\u043a";
const wchar_t* const berdsk = L"\u0411\u0435\u0440\u0434\u0441\u043a";
const wchar_t* const leninsky = L"\u041b\u0435\u043d\u0438\u043d\u0441\u043a\u0438\u0439";

// Cities: 1 Novosibirsk (the default city), 2 Berdsk.
db::table cities()
{
    db::table city;
    city.column(demo_column("name", wide, separate)).column(demo_column("default_city", db::value_type::boolean, grouped));
    city.row({novosibirsk, true}).row({berdsk, false});
    return city;
}

// Administrative areas with a "city" column when `with_city`.
db::table areas(bool with_city)
{
    db::table area;
    area.column(demo_column("name", wide, separate)).column(demo_column("map_oid", u32, separate));
    if (with_city)
        area.column(demo_column("city", u32, grouped));
    const std::vector<std::vector<db::cell>> rows = {
        {leninsky, 101u, 1u},      // in the default city
        {leninsky, 102u, 2u},      // Berdsk's Leninsky
        {berdsk, 103u, 2u},        // named like its city
        {L"", 104u, 2u},           // no name of its own
        {L"Zentral", 105u, 0u}};   // no city
    for (std::vector<db::cell> row : rows) {
        row.resize(area.columns().size());
        area.row(row);
    }
    return area;
}

std::unique_ptr<database> open_areas(bool with_city, bool with_cities)
{
    db::directory data;
    data.add("district", areas(with_city).build()).add("division", areas(with_city).build());
    if (with_cities)
        data.add("city", cities().build());
    return open_database(data);
}

TEST(DistrictTable, FullNamesJoinTheCityUnlessItSaysNothingNew)
{
    const auto data = open_areas(true, true);
    auto query = data->get_table<tbl_district>()->get_district_query();
    const struct
    {
        std::uint32_t row;
        std::uint32_t city;
        std::wstring city_first, district_first;
    } cases[] = {
        {1, 1, leninsky, leninsky},
        {2, 2, std::wstring(berdsk) + L", " + leninsky, std::wstring(leninsky) + L" (" + berdsk + L")"},
        {3, 2, berdsk, berdsk},
        {4, 2, berdsk, berdsk},
        {5, 0, L"Zentral", L"Zentral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const tbl_district::district_full_name& name = query->full_district_name(c.row);
        EXPECT_EQ(name.district, c.row);
        EXPECT_EQ(name.city, c.city);
        EXPECT_EQ(name.text_city_first(), c.city_first);
        EXPECT_EQ(name.text_district_first(), c.district_first);
    }
    const tbl_district::district_full_name& past_end = query->full_district_name(6);
    EXPECT_EQ(past_end.district, 0u);
    EXPECT_EQ(past_end.text_city_first(), L"");
    EXPECT_EQ(&query->full_district_name(0), &past_end);
    EXPECT_EQ(query->name(2), leninsky);
    EXPECT_EQ(query->map_oid(3), 103u);
    EXPECT_EQ(query->map_oid(6), 0u);
    EXPECT_EQ(query->name(6), L"");
}

TEST(DistrictTable, WithoutCitiesNoCityIsNamed)
{
    for (const bool with_city : {false, true}) {
        const auto data = open_areas(with_city, !with_city);
        auto query = data->get_table<tbl_district>()->get_full_district_name_query();
        for (std::uint32_t row = 1; row <= 5; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(query->full_district_name(row).city, 0u);
            EXPECT_EQ(query->full_district_name(row).city_name, L"");
        }
    }
}

TEST(DivisionTable, CityNameAndMapObject)
{
    for (const bool with_city : {false, true}) {
        SCOPED_TRACE(with_city);
        const auto data = open_areas(with_city, true);
        const tbl_division& table = *data->get_table<tbl_division>();
        auto query = table.get_query();
        const std::uint32_t cities[] = {0, 1, 2, 2, 2, 0, 0};
        for (std::uint32_t row = 0; row <= 6; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(query->get_city(row), with_city ? cities[row] : 0u);
            EXPECT_EQ(query->name(row), table.name_of(row));
        }
        EXPECT_EQ(query->map_oid(5), 105u);
        EXPECT_EQ(query->name(7), L"");
    }
}

TEST(AreaAliases, AliasesNameTheirRows)
{
    db::directory data;
    const struct
    {
        const char* table;
        const char* key;
    } tables[] = {{"district_alias", "district"}, {"division_alias", "division"}, {"extra_attr_alias", "extra_attr"}};
    for (const auto& t : tables) {
        db::table alias;
        alias.column(demo_column(t.key, u32, grouped, true)).column(demo_column("alias", wide, separate));
        alias.row({2u, L"first"}).row({2u, L"second"}).row({5u, berdsk});
        data.add(t.table, alias.build());
    }
    const auto opened = open_database(data);
    const srv_alias_table_impl* opened_tables[] = {opened->get_table<tbl_district_alias>(),
                                                   opened->get_table<tbl_division_alias>(),
                                                   opened->get_table<tbl_extra_attr_alias>()};
    for (const srv_alias_table_impl* table : opened_tables) {
        ASSERT_NE(table, nullptr);
        auto query = table->get_query();
        std::vector<std::wstring> texts;
        if (query->first(2))
            do
                texts.push_back(query->alias());
            while (query->next());
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"first", L"second"}));
        EXPECT_FALSE(query->first(3));
        EXPECT_STREQ(table->get_alias_query()->alias_text(3), berdsk);
    }
}

} // namespace
