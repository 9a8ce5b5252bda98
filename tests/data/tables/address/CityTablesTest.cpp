#include "tests/data/tables/address/AddressFixture.h"

#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_city_type.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace address_fixture;
using VortData::tbl_city;
using VortData::tbl_city_type;

} // namespace

TEST(CityTable, DefaultCityFromRowOneAndStreetsWithoutCity)
{
    struct Case
    {
        const char* what;
        bool with_flag_column;
        bool row_one_flag;
        bool with_streets;
        unsigned int city_of_street_4;
        bool first_row_default;
        int default_value;
    };
    const Case cases[] = {
        {"flag set", true, true, true, 1, true, 1},
        {"flag clear", true, false, true, 1, false, -1},
        {"no flag column", false, false, true, 1, false, -1},
        {"a street without city wins over the flag", true, true, true, 0, true, 0},
        {"no street table", true, true, false, 0, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        demo_city::city_tables tables;
        tables.add("city", cities(c.row_one_flag, c.with_flag_column ? std::set<std::string>{}
                                                                     : std::set<std::string>{"default_city"}));
        if (c.with_streets)
            tables.add("street", streets(c.city_of_street_4));
        const auto base = open_database(tables);
        const tbl_city* city = base->get_table<tbl_city>();
        ASSERT_NE(city, nullptr);
        const auto query = city->get_city_query();
        EXPECT_EQ(query->is_default_city(1), c.first_row_default);
        EXPECT_FALSE(query->is_default_city(2)) << "only row 1 can be the default city";
        EXPECT_FALSE(query->is_default_city(0));
        EXPECT_EQ(city->first_row_default(), c.first_row_default);
        EXPECT_EQ(city->default_city_value(), c.default_value);
        EXPECT_EQ(city->default_city_value(), c.default_value);
    }
}

TEST(CityTable, FirstCallsFromManyThreadsAgree)
{
    demo_city::city_tables tables;
    tables.add("city", cities(true));
    tables.add("street", streets());
    const auto base = open_database(tables);
    const tbl_city* city = base->get_table<tbl_city>();
    ASSERT_NE(city, nullptr);
    std::vector<int> values(8, 99);
    std::vector<int> flags(8, 99);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < values.size(); ++i)
        threads.emplace_back([&, i] {
            flags[i] = city->get_city_query()->is_default_city(1);
            values[i] = city->default_city_value();
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(values, std::vector<int>(8, 1));
    EXPECT_EQ(flags, std::vector<int>(8, 1));
}

TEST(CityTable, RowsAndOptionalColumns)
{
    struct Case
    {
        std::uint32_t row;
        std::wstring name;
        unsigned int map_oid, city_type;
    };
    const Case cases[] = {
        {1, L"\u041c\u043e\u0441\u043a\u0432\u0430", 900, 1},
        {2, L"\u0422\u0432\u0435\u0440\u044c", 901, 2},
        {0, L"", 0, 0},
        {3, L"", 0, 0},
        {0xFFFFFFFFu, L"", 0, 0},
    };
    for (const bool optional_columns : {true, false}) {
        demo_city::city_tables tables;
        tables.add("city", cities(true, optional_columns ? std::set<std::string>{}
                                                          : std::set<std::string>{"map_oid", "city_type"}));
        const auto base = open_database(tables);
        const tbl_city* city = base->get_table<tbl_city>();
        ASSERT_NE(city, nullptr);
        EXPECT_EQ(city->row_count(), 2u);
        const auto query = city->get_city_query();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << (optional_columns ? "" : " without optional columns"));
            EXPECT_EQ(query->name(c.row), c.name);
            EXPECT_EQ(city->name_of(c.row), c.name);
            EXPECT_EQ(query->map_oid(c.row), optional_columns ? c.map_oid : 0u);
            EXPECT_EQ(city->map_oid_of(c.row), optional_columns ? c.map_oid : 0u);
            EXPECT_EQ(query->city_type(c.row), optional_columns ? c.city_type : 0u);
        }
    }
}

TEST(CityTable, MissingNameColumnLeavesNoTable)
{
    demo_city::city_tables tables;
    tables.add("city", cities(true, {"name"}));
    EXPECT_EQ(open_database(tables)->get_table<tbl_city>(), nullptr);
}

TEST(CityTypeTable, FullAndAbbreviatedNames)
{
    db::table types;
    types.column(spec("name", wide, separate)).column(spec("name_abbr", wide, separate));
    types.row({L"\u0433\u043e\u0440\u043e\u0434", L"\u0433."}).row({L"village", L"vil."});
    demo_city::city_tables tables;
    tables.add("city_type", types);
    const auto base = open_database(tables);
    const tbl_city_type* table = base->get_table<tbl_city_type>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 2u);
    const auto query = table->get_city_type_query();
    const struct
    {
        std::uint32_t row;
        std::wstring name, abbr;
    } cases[] = {{1, L"\u0433\u043e\u0440\u043e\u0434", L"\u0433."}, {2, L"village", L"vil."}, {0, L"", L""}, {3, L"", L""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(query->name(c.row), c.name);
        EXPECT_EQ(query->name_abbr(c.row), c.abbr);
    }
}

TEST(CityTypeTable, EachNameColumnIsRequired)
{
    for (const char* missing : {"name", "name_abbr"}) {
        SCOPED_TRACE(missing);
        db::table types;
        if (std::string(missing) != "name")
            types.column(spec("name", wide, separate));
        if (std::string(missing) != "name_abbr")
            types.column(spec("name_abbr", wide, separate));
        types.row({L"x"});
        const VortData::named_block_list blocks(view_of(types.build().build()));
        demo_city::city_tables empty;
        const auto base = open_database(empty);
        EXPECT_EQ(thrown_message([&] { tbl_city_type(blocks, *base); }),
                  std::string("unavailable part requested: ") + missing);
    }
}
