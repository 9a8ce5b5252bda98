#include "tests/data/tables/address/StreetFixture.h"

#include "data/tables/address/tbl_street.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <boost/function/function_base.hpp>

#include <string>
#include <vector>

namespace {

using namespace street_fixture;
using VortData::tbl_street;
using full_name = tbl_street::street_full_name;

enum class scan_kind { all, dir, map };

struct visited
{
    std::vector<std::uint32_t> rows;
    std::vector<std::wstring> texts;
};

unsigned int run_scan(const tbl_street& table, scan_kind kind, const tbl_street::street_callback& callback,
                      const wchar_t* name, std::uint32_t city)
{
    switch (kind) {
    case scan_kind::dir:
        return table.get_dir_streets(callback, name, city);
    case scan_kind::map:
        return table.get_map_streets(callback, name, city);
    case scan_kind::all:
        break;
    }
    return table.get_streets(callback, name, city);
}

// Street aliases: two for street 1, one for street 3.
db::table street_aliases()
{
    db::table table;
    table.column(demo_column("street", number, grouped, true)).column(demo_column("alias", wide, separate));
    table.row({1u, L"\u041b\u0435\u043d\u0438\u043d\u0430"}).row({1u, L"Lenin St"}).row({3u, L"Tula Road"});
    return table;
}

} // namespace

TEST(StreetScan, FiltersByNameCityAndFlag)
{
    const auto database = open_database(street_city(kStreets));
    const tbl_street* table = database->get_table<tbl_street>();
    ASSERT_NE(table, nullptr);
    const std::uint32_t any = tbl_street::any_city;
    const struct
    {
        const char* label;
        scan_kind kind;
        const wchar_t* name;
        std::uint32_t city;
        std::vector<std::uint32_t> rows;
    } cases[] = {
        {"every street", scan_kind::all, nullptr, any, {1, 2, 3, 4, 5}},
        {"empty name", scan_kind::all, L"", any, {1, 2, 3, 4, 5}},
        {"no match", scan_kind::all, L"zzz", any, {}},
        {"name, letter case ignored", scan_kind::all, L"STREET", any, {2}},
        {"non-ASCII name", scan_kind::all, L"\u043b\u0435\u043d\u0438\u043d", any, {1}},
        {"one city", scan_kind::all, nullptr, 2, {3, 4}},
        {"city without streets", scan_kind::all, nullptr, 7, {}},
        {"city 0", scan_kind::all, nullptr, 0, {}},
        {"name and city", scan_kind::all, L"a", 1, {2}},
        {"directory streets", scan_kind::dir, nullptr, any, {1, 2, 5}},
        {"map streets", scan_kind::map, nullptr, any, {1, 3, 5}},
        {"map streets of a city", scan_kind::map, nullptr, 1, {1}},
        {"map streets by name", scan_kind::map, L"lane", any, {5}},
    };
    for (const auto& c : cases) {
        visited seen;
        const unsigned int calls = run_scan(*table, c.kind,
                                            [&](const full_name& street) {
                                                seen.rows.push_back(street.id);
                                                return true;
                                            },
                                            c.name, c.city);
        EXPECT_EQ(calls, c.rows.size()) << c.label;
        EXPECT_EQ(seen.rows, c.rows) << c.label;
    }
}

TEST(StreetScan, DeliversFullNamesAndStopsWhenTheCallbackSaysSo)
{
    const auto database = open_database(street_city(kStreets));
    const tbl_street* table = database->get_table<tbl_street>();
    visited seen;
    EXPECT_EQ(table->get_streets(
                  [&](const full_name& street) {
                      seen.texts.push_back(street.text());
                      return street.id < 3;
                  },
                  nullptr, tbl_street::any_city),
              3u);
    const std::vector<std::wstring> expected = {kStreets[0].name, kStreets[1].name, L"Tula"};
    EXPECT_EQ(seen.texts, expected);
    EXPECT_EQ(table->get_streets([](const full_name&) { return false; }, nullptr, tbl_street::any_city), 1u);

    seen.texts.clear();
    table->get_streets(
        [&](const full_name& street) {
            seen.texts.push_back(street.caption());
            return true;
        },
        L"River", 3);
    EXPECT_EQ(seen.texts, std::vector<std::wstring>{L"River Lane (\u0422\u0432\u0435\u0440\u044c)"});
}

TEST(StreetScan, EmptyCallbackThrowsOnlyWhenAStreetIsPassed)
{
    const auto with_streets = open_database(street_city(kStreets));
    const tbl_street* table = with_streets->get_table<tbl_street>();
    EXPECT_THROW(table->get_streets(tbl_street::street_callback(), nullptr, tbl_street::any_city),
                 boost::bad_function_call);
    EXPECT_EQ(table->get_streets(tbl_street::street_callback(), L"zzz", tbl_street::any_city), 0u);

    const auto empty = open_database(street_city({}));
    const tbl_street* none = empty->get_table<tbl_street>();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_streets(tbl_street::street_callback(), nullptr, tbl_street::any_city), 0u);
    EXPECT_EQ(none->get_map_streets([](const full_name&) { return true; }, nullptr, tbl_street::any_city), 0u);
    EXPECT_FALSE(none->get_unisearch_fill_query()->reset());
    EXPECT_EQ(none->row_count(), 0u);

    std::vector<street_row> no_map = kStreets;
    for (street_row& row : no_map)
        row.is_map = false;
    const auto unmapped = open_database(street_city(no_map));
    EXPECT_EQ(unmapped->get_table<tbl_street>()->get_map_streets([](const full_name&) { return true; }, nullptr,
                                                                    tbl_street::any_city),
              0u);
}

// The fill query walks every street with its importance and aliases; without the alias table
// or the importance column those read as none.
TEST(StreetFillQuery, WalksStreetsWithImportanceAndAliases)
{
    struct walk_row
    {
        std::uint32_t id;
        std::wstring text;
        std::uint32_t importance;
        std::vector<std::wstring> aliases;
        std::vector<std::uint32_t> alias_rows;
        bool operator==(const walk_row& o) const
        {
            return id == o.id && text == o.text && importance == o.importance && aliases == o.aliases &&
                   alias_rows == o.alias_rows;
        }
    };
    for (const bool extras : {true, false}) {
        demo_city::city_tables tables = street_city(kStreets, true, extras);
        if (extras)
            tables.add("street_alias", street_aliases());
        const auto database = open_database(tables);
        const auto fill = database->get_table<tbl_street>()->get_unisearch_fill_query();
        std::vector<walk_row> walked;
        for (bool more = fill->reset(); more; more = fill->next()) {
            const full_name& current = fill->current();
            EXPECT_EQ(&fill->current(), &current);
            walk_row row{current.id, current.text(), fill->importance(), {}, {}};
            for (bool alias = fill->first_alias(); alias; alias = fill->next_alias()) {
                row.aliases.push_back(fill->alias_name());
                row.alias_rows.push_back(fill->alias_row());
            }
            walked.push_back(row);
        }
        std::vector<walk_row> expected;
        const wchar_t* const texts[] = {kStreets[0].name, kStreets[1].name, L"Tula", L"Tula",
                                        L"\u0422\u0432\u0435\u0440\u044c, River Lane"};
        for (std::uint32_t row = 1; row <= 5; ++row)
            expected.push_back({row, texts[row - 1], extras ? kStreets[row - 1].importance : 0u, {}, {}});
        if (extras) {
            expected[0].aliases = {L"\u041b\u0435\u043d\u0438\u043d\u0430", L"Lenin St"};
            expected[0].alias_rows = {1, 2};
            expected[2].aliases = {L"Tula Road"};
            expected[2].alias_rows = {3};
        }
        EXPECT_TRUE(walked == expected) << "extras " << extras;
    }
}
