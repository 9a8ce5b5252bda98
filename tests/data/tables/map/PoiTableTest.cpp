#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/index/idx_map_to_poi.h"
#include "data/tables/map/tbl_poi.h"

#include <boost/variant/get.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace db = datafile_builder;
using VortData::tbl_poi;

// The demo city's "poi" rows as the generator wrote them.
struct poi_row
{
    std::uint32_t building_map_oid, map_oid;
    std::wstring tag;
};

std::vector<poi_row> rows_of(const db::table& table)
{
    const std::vector<db::cell> buildings = table.values(0), oids = table.values(1), tags = table.values(2);
    std::vector<poi_row> rows;
    for (std::size_t i = 0; i < table.row_count(); ++i)
        rows.push_back({boost::get<std::uint32_t>(buildings[i]), boost::get<std::uint32_t>(oids[i]),
                        boost::get<std::wstring>(tags[i])});
    return rows;
}

struct demo_poi : ::testing::Test
{
    demo_poi() : tables(demo_data()), data(open_database(tables)), expected(rows_of(*tables.find("poi"))) {}
    demo_city::city_tables tables;
    std::unique_ptr<VortData::database> data;
    std::vector<poi_row> expected;
};

TEST_F(demo_poi, EveryRowReadsBackAndRowsOutsideTheTableAreRefused)
{
    tbl_poi* table = data->get_table<tbl_poi>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(tbl_poi::table_name(), "poi");
    ASSERT_GE(expected.size(), 5u);
    const auto query = table->get_query();
    bool saw_empty_tag = false;
    for (std::uint32_t row = 1; row <= expected.size(); ++row) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(query->set_row(row));
        const poi_row& want = expected[row - 1];
        EXPECT_EQ(query->building_map_oid(), want.building_map_oid);
        EXPECT_EQ(query->map_oid(), want.map_oid);
        ASSERT_NE(query->tag(), nullptr);
        EXPECT_EQ(std::wstring(query->tag()), want.tag);
        saw_empty_tag |= want.tag.empty();
    }
    EXPECT_TRUE(saw_empty_tag); // an empty tag is a pointer to a zero
    for (std::uint32_t row : {0u, std::uint32_t(expected.size() + 1), 0xFFFFFFFFu})
        EXPECT_FALSE(query->set_row(row)) << row;
}

TEST_F(demo_poi, TwoQueriesReadIndependently)
{
    tbl_poi* table = data->get_table<tbl_poi>();
    ASSERT_NE(table, nullptr);
    const auto first = table->get_query();
    const auto second = table->get_query();
    ASSERT_TRUE(first->set_row(2));
    ASSERT_TRUE(second->set_row(std::uint32_t(expected.size())));
    EXPECT_EQ(second->map_oid(), expected.back().map_oid);
    EXPECT_EQ(first->map_oid(), expected[1].map_oid);
    EXPECT_EQ(std::wstring(first->tag()), expected[1].tag);
}

// The demo city's "map_to_poi" is derived from the table: each point's map object leads back
// to its row, and a building's map object leads to none.
TEST_F(demo_poi, MapObjectsLeadToTheirPoints)
{
    auto* index = data->get_table<VortData::idx_map_to_poi>();
    ASSERT_NE(index, nullptr);
    for (std::uint32_t row = 1; row <= expected.size(); ++row) {
        const auto rows = index->lookup_all(expected[row - 1].map_oid);
        ASSERT_NE(rows, nullptr) << row;
        EXPECT_EQ(*rows, std::vector<unsigned int>{row});
    }
    EXPECT_EQ(index->lookup_all(expected.front().building_map_oid), nullptr);
}

TEST(PoiTable, AMissingColumnMakesTheTableAbsent)
{
    const char* const columns[] = {"building_map_oid", "map_oid", "tag"};
    for (const char* missing : columns) {
        SCOPED_TRACE(missing);
        db::table poi;
        for (const char* name : columns) {
            if (std::string(name) == missing)
                continue;
            db::column_spec spec{name, name == std::string("tag") ? db::value_type::wide_text : db::value_type::uint32};
            spec.default_value = spec.type == db::value_type::wide_text ? db::cell(L"") : db::cell(0u);
            spec.first_row = 1;
            poi.column(spec);
        }
        poi.row({});
        const auto data = open_database(db::directory().add("poi", poi.build()));
        EXPECT_EQ(data->get_table<tbl_poi>(), nullptr);
        const VortData::named_block_list blocks(data->directory().get("poi").view);
        EXPECT_EQ(thrown_message([&] { tbl_poi table(blocks, *data); }),
                  std::string("unavailable part requested: ") + missing);
    }
}

} // namespace
