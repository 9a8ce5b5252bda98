#include "tests/data/tables/address/StreetFixture.h"

#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_street.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace street_fixture;
using VortData::tbl_street;
using full_name = tbl_street::street_full_name;

std::vector<full_name> names_of(const tbl_street& table, std::uint32_t rows)
{
    const auto query = table.get_street_name_query();
    std::vector<full_name> result;
    for (std::uint32_t row = 1; row <= rows; ++row)
        result.push_back(query->street_name(row));
    return result;
}

} // namespace

TEST(StreetFullName, TextForms)
{
    struct
    {
        const wchar_t* name;
        const wchar_t* city;
        const wchar_t* text;
        const wchar_t* caption;
    } const cases[] = {
        {L"Oak Street", L"", L"Oak Street", L"Oak Street"},
        {L"Oak Street", L"Tula", L"Tula, Oak Street", L"Oak Street (Tula)"},
        {L"Tula", L"Tula", L"Tula", L"Tula"},
        {L"", L"Tula", L"Tula", L"Tula"},
        {L"", L"", L"", L""},
        {L"\u041b\u0435\u043d\u0438\u043d\u0430", L"\u0422\u0432\u0435\u0440\u044c",
         L"\u0422\u0432\u0435\u0440\u044c, \u041b\u0435\u043d\u0438\u043d\u0430",
         L"\u041b\u0435\u043d\u0438\u043d\u0430 (\u0422\u0432\u0435\u0440\u044c)"},
    };
    for (const auto& c : cases) {
        full_name street;
        street.name = c.name;
        street.city_name = c.city;
        street.city = 2;
        EXPECT_EQ(street.text(), c.text) << c.name << "|" << c.city;
        EXPECT_EQ(street.caption(), c.caption) << c.name << "|" << c.city;
    }
}

// Which city names street texts leave out: the default city, unless some street has no city.
TEST(StreetTable, CityNamesFollowTheOmittedCity)
{
    std::vector<street_row> with_cityless = kStreets;
    with_cityless.push_back({0, L"Nowhere Road", false, false, 0, L"", L""});
    struct
    {
        const char* label;
        std::vector<street_row> rows;
        bool default_city;
        std::vector<std::wstring> city_names;
        bool without_city;
    } const cases[] = {
        {"default city 1", kStreets, true, {L"", L"", L"Tula", L"Tula", L"\u0422\u0432\u0435\u0440\u044c"}, false},
        {"no default city", kStreets, false,
         {L"\u041c\u043e\u0441\u043a\u0432\u0430", L"\u041c\u043e\u0441\u043a\u0432\u0430", L"Tula", L"Tula",
          L"\u0422\u0432\u0435\u0440\u044c"},
         false},
        {"a street without city", with_cityless, true,
         {L"\u041c\u043e\u0441\u043a\u0432\u0430", L"\u041c\u043e\u0441\u043a\u0432\u0430", L"Tula", L"Tula",
          L"\u0422\u0432\u0435\u0440\u044c", L""},
         true},
    };
    for (const auto& c : cases) {
        const auto database = open_database(street_city(c.rows, c.default_city));
        const tbl_street* table = database->get_table<tbl_street>();
        ASSERT_NE(table, nullptr) << c.label;
        EXPECT_EQ(table->has_street_without_city(), c.without_city) << c.label;
        const std::vector<full_name> names = names_of(*table, std::uint32_t(c.rows.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(names[i].id, i + 1) << c.label;
            EXPECT_EQ(names[i].name, c.rows[i].name) << c.label;
            EXPECT_EQ(names[i].city, c.rows[i].city) << c.label;
            EXPECT_EQ(names[i].city_name, c.city_names[i]) << c.label << " row " << i + 1;
        }
    }
}

TEST(StreetTable, UnreachableRowsGiveTheSharedEmptyValue)
{
    const auto database = open_database(street_city(kStreets));
    const tbl_street* table = database->get_table<tbl_street>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), kStreets.size());
    const auto query = table->get_street_name_query();
    const full_name& past_end = query->street_name(6);
    EXPECT_EQ(&query->street_name(0), &past_end);
    EXPECT_EQ(&query->street_name(0xFFFFFFFFu), &past_end);
    EXPECT_EQ(past_end.id, 0u);
    EXPECT_EQ(past_end.city, 0u);
    EXPECT_TRUE(past_end.name.empty());
    EXPECT_TRUE(past_end.city_name.empty());
    // The query's own value is untouched by a failed read and stays valid until the next call.
    const full_name& third = query->street_name(3);
    EXPECT_EQ(third.name, L"Tula");
    EXPECT_EQ(third.text(), L"Tula");
    EXPECT_EQ(table->get_city_index_query()->city(7), 0u);
}

TEST(StreetTable, RowAttributesWithAndWithoutTheOptionalColumns)
{
    for (const bool optional : {true, false}) {
        const auto database = open_database(street_city(kStreets, true, optional));
        const tbl_street* table = database->get_table<tbl_street>();
        ASSERT_NE(table, nullptr);
        const auto query = table->get_street_name_query();
        const auto cities = table->get_city_index_query();
        for (std::uint32_t row = 1; row <= kStreets.size() + 1; ++row) {
            const bool exists = row <= kStreets.size();
            const street_row r = exists ? kStreets[row - 1] : street_row{0, L"", false, false, 0, L"", L""};
            EXPECT_EQ(query->is_map(row), r.is_map) << row;
            EXPECT_EQ(query->is_dir(row), r.is_dir) << row;
            EXPECT_EQ(cities->city(row), r.city) << row;
            EXPECT_EQ(query->importance(row), optional ? r.importance : 0u) << row;
            EXPECT_EQ(query->name_d(row), optional ? r.name_d : L"") << row;
            EXPECT_EQ(query->name_v(row), optional ? r.name_v : L"") << row;
        }
    }
}

TEST(StreetTable, AvailabilityNeedsTheCityBlockAndEveryRequiredColumn)
{
    demo_city::city_tables no_city;
    no_city.add("street", streets(kStreets, false));
    const auto without_city = open_database(no_city);
    EXPECT_FALSE(without_city->has_tbl_street());
    EXPECT_EQ(without_city->get_table<tbl_street>(), nullptr);

    const auto complete = open_database(street_city(kStreets));
    EXPECT_TRUE(complete->has_tbl_street());

    for (const char* missing : {"city", "name", "is_map", "is_dir"}) {
        db::table table;
        std::vector<db::cell> row;
        for (const auto& column : {demo_column("city", number, grouped), demo_column("name", wide, separate),
                                   demo_column("is_map", flag, grouped), demo_column("is_dir", flag, grouped)}) {
            if (column.name != missing) {
                table.column(column);
                row.push_back(column.default_value);
            }
        }
        table.row(row);
        demo_city::city_tables tables;
        tables.add("city", cities(true));
        tables.add("street", table);
        const auto database = open_database(tables);
        EXPECT_TRUE(database->has_tbl_street()) << missing;
        EXPECT_EQ(database->get_table<tbl_street>(), nullptr) << missing;
    }
}

TEST(StreetTable, StreetWithoutCityIsFoundOnceForAllThreads)
{
    struct
    {
        std::vector<std::uint32_t> cities;
        bool expected;
    } const cases[] = {
        {{}, false}, {{1, 1, 2, 2, 3}, false}, {{0}, true}, {{1, 1, 1, 2, 2, 0}, true}, {{3, 0, 0, 1}, true},
    };
    for (const auto& c : cases) {
        std::vector<street_row> rows;
        for (std::uint32_t city : c.cities)
            rows.push_back({city, L"x", false, false, 0, L"", L""});
        const auto database = open_database(street_city(rows));
        const tbl_street* table = database->get_table<tbl_street>();
        ASSERT_NE(table, nullptr);
        std::atomic<int> agreeing{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i)
            threads.emplace_back([&] { agreeing += table->has_street_without_city() == c.expected ? 1 : 0; });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(agreeing.load(), 4) << c.cities.size();
        EXPECT_EQ(table->row_count(), c.cities.size());
    }
}

TEST(StreetTable, StreetOfMapObjectTakesTheFirstListedStreet)
{
    demo_city::city_tables tables = street_city(kStreets);
    const auto without_index = open_database(tables);
    EXPECT_EQ(without_index->get_table<tbl_street>()->street_of_map_object(40).id, 0u);

    db::index_spec index;
    index.groups = {{40, {3, 5}}, {41, {1}}};
    tables.add("map_to_street", index);
    const auto database = open_database(tables);
    const tbl_street* table = database->get_table<tbl_street>();
    const struct
    {
        std::uint32_t map_oid, street;
        const wchar_t* text;
    } cases[] = {{40, 3, L"Tula"}, {41, 1, L"\u0443\u043b\u0438\u0446\u0430 \u041b\u0435\u043d\u0438\u043d\u0430"},
                 {39, 0, L""}, {42, 0, L""}};
    for (const auto& c : cases) {
        const full_name street = table->street_of_map_object(c.map_oid);
        EXPECT_EQ(street.id, c.street) << c.map_oid;
        EXPECT_EQ(street.text(), c.text) << c.map_oid;
    }
}

// A data file whose city block is present but cannot be opened: streets come without city
// names, and the city filter of the scans is ignored.
TEST(StreetTable, UnreadableCityTableLeavesStreetsWithoutCities)
{
    demo_city::city_tables tables;
    db::table broken_city;
    broken_city.column(demo_column("default_city", flag, grouped)).row({true});
    tables.add("city", broken_city);
    tables.add("street", streets(kStreets, false));
    const auto database = open_database(tables);
    ASSERT_EQ(database->get_table<VortData::tbl_city>(), nullptr);
    const tbl_street* table = database->get_table<tbl_street>();
    ASSERT_NE(table, nullptr);
    for (const full_name& street : names_of(*table, 5)) {
        EXPECT_EQ(street.city, 0u);
        EXPECT_TRUE(street.city_name.empty());
    }
    EXPECT_EQ(table->get_streets([](const full_name&) { return true; }, nullptr, 3), 5u);
    const auto fill = table->get_unisearch_fill_query();
    ASSERT_TRUE(fill->reset());
    EXPECT_EQ(fill->current().city, 0u);
}
