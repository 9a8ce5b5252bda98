#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/directory/tbl_service_org.h"
#include "data/tables/directory/tbl_service_org_type.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/map/tbl_sight_alias.h"
#include "data/tables/map/tbl_sight_type.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace map_test;
using namespace VortData;

namespace {

using column = std::pair<db::column_spec, std::vector<db::cell>>;

// Buildings 4 (rows 1-9), 20 (rows 10-12) and 33 (row 13).
std::vector<column> service_columns()
{
    std::vector<db::cell> map_oid, type, org, fil;
    for (std::uint32_t row = 1; row <= 13; ++row) {
        map_oid.push_back(row <= 9 ? 4u : row <= 12 ? 20u : 33u);
        type.push_back(row <= 5 ? 1u : row <= 11 ? 2u : 3u);
        org.push_back(100 + row);
        fil.push_back(row == 11 ? 0u : 200 + row);
    }
    return {{col("map_oid", u32, grouped, true), map_oid},
            {col("type", u32, grouped), type},
            {col("org"), org},
            {col("fil"), fil}};
}

// Sights 1-3: the first two of type 2, the third of type 0; the "info" of the second is not
// well-formed XML.
std::vector<column> sight_columns()
{
    return {{col("name", wide), {L"\u041a\u0440\u0435\u043c\u043b\u044c", L"Opera", L"\u041c\u043e\u0441\u0442"}},
            {col("map_oid"), {101u, 104u, 107u}},
            {col("type", u32, grouped), {2u, 2u, 0u}},
            {col("map_oid_bld"), {5u, 0u, 9u}},
            {col("info", wide),
             {L"<sight_info><dates>1485</dates></sight_info>", L"<sight_info><author>", L""}}};
}

demo_city::city_tables sight_tables(bool with_types, const std::string& drop = "")
{
    demo_city::city_tables tables;
    tables.add("sight", without(sight_columns(), drop));
    if (with_types) {
        db::table types;
        types.column(col("name", wide));
        types.row({L"\u041f\u0430\u043c\u044f\u0442\u043d\u0438\u043a"}).row({L"Theatre"});
        tables.add("sight_type", types);
    }
    db::table alias;
    alias.column(col("sight", u32, grouped, true)).column(col("alias", wide));
    alias.row({2u, L"Bolshoi"}).row({2u, L"\u0411\u043e\u043b\u044c\u0448\u043e\u0439"});
    tables.add("sight_alias", alias);
    return tables;
}

} // namespace

TEST(ServiceOrganizations, RowsOfOneBuilding)
{
    demo_city::city_tables tables;
    tables.add("service_org", without(service_columns(), ""));
    const auto base = open_database(tables);
    auto* table = base->get_table<tbl_service_org>();
    ASSERT_NE(table, nullptr);
    auto query = table->get_query();
    const struct
    {
        std::uint32_t map_oid;
        std::vector<std::uint32_t> rows;
    } cases[] = {
        {20, {10, 11, 12}}, {4, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, {33, {13}}, {0, {}}, {3, {}}, {5, {}}, {34, {}}, {0xFFFFFFFFu, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map_oid);
        std::vector<std::uint32_t> rows;
        for (bool found = query->first(c.map_oid); found; found = query->next()) {
            const std::uint32_t row = query->org() - 100;
            rows.push_back(row);
            EXPECT_EQ(query->type(), row <= 5 ? 1u : row <= 11 ? 2u : 3u);
            EXPECT_EQ(query->fil(), row == 11 ? 0u : 200 + row);
        }
        EXPECT_EQ(rows, c.rows);
    }
}

TEST(ServiceOrganizations, KindNames)
{
    demo_city::city_tables tables;
    db::table kinds;
    kinds.column(col("name", wide));
    kinds.row({L"\u0423\u043f\u0440\u0430\u0432\u043b\u044f\u044e\u0449\u0430\u044f"}).row({L"Internet"});
    tables.add("service_org_type", kinds);
    auto query = open_database(tables)->get_table<tbl_service_org_type>()->get_query();
    const struct
    {
        std::uint32_t row;
        const wchar_t* name; // null: no row
    } cases[] = {{2, L"Internet"}, {3, nullptr}, {0, nullptr}, {1, L"\u0423\u043f\u0440\u0430\u0432\u043b\u044f\u044e\u0449\u0430\u044f"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(query->set_row(c.row), c.name != nullptr);
        if (c.name != nullptr)
            EXPECT_EQ(std::wstring(query->name()), c.name);
    }
}

TEST(Sights, RowsWithTypeNamesAndDescriptions)
{
    for (const bool with_types : {true, false}) {
        SCOPED_TRACE(with_types);
        const auto base = open_database(sight_tables(with_types));
        auto* table = base->get_table<tbl_sight>();
        ASSERT_NE(table, nullptr);
        auto query = table->get_sight_query();
        auto types = table->get_sight_type_query();
        EXPECT_EQ(query->type_name(), L""); // before any row
        const std::vector<column> columns = sight_columns();
        const std::wstring type_names[] = {L"Theatre", L"Theatre", L""};
        for (std::uint32_t row = 1; row <= 3; ++row) {
            SCOPED_TRACE(row);
            ASSERT_TRUE(query->set_row(row));
            EXPECT_EQ(query->name(), boost::get<std::wstring>(columns[0].second[row - 1]));
            EXPECT_EQ(query->map_oid(), boost::get<std::uint32_t>(columns[1].second[row - 1]));
            EXPECT_EQ(query->map_oid_bld(), boost::get<std::uint32_t>(columns[3].second[row - 1]));
            EXPECT_EQ(query->info(), boost::get<std::wstring>(columns[4].second[row - 1]));
            const std::wstring expected = with_types ? type_names[row - 1] : L"";
            EXPECT_EQ(query->type_name(), expected);
            EXPECT_EQ(types->type_name(row), expected);
        }
        EXPECT_FALSE(query->set_row(4));
        EXPECT_FALSE(query->set_row(0));
        EXPECT_EQ(types->type_name(4), L"");
        EXPECT_EQ(types->type_name(0), L"");
        EXPECT_NE(base->get_table<tbl_sight_alias>(), nullptr);
    }
}

TEST(Sights, AliasesAndMissingColumns)
{
    const auto base = open_database(sight_tables(true));
    auto aliases = base->get_table<tbl_sight_alias>()->get_query();
    std::vector<std::wstring> texts;
    for (bool found = aliases->first(2); found; found = aliases->next())
        texts.emplace_back(aliases->alias());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Bolshoi", L"\u0411\u043e\u043b\u044c\u0448\u043e\u0439"}));
    EXPECT_FALSE(aliases->first(1));
    for (const char* missing : {"name", "map_oid", "type", "map_oid_bld", "info"}) {
        SCOPED_TRACE(missing);
        const auto damaged = open_database(sight_tables(true, missing));
        EXPECT_EQ(damaged->get_table<tbl_sight>(), nullptr);
        EXPECT_NE(damaged->get_table<tbl_sight_type>(), nullptr);
    }
    const std::vector<column> service = service_columns();
    for (const char* missing : {"map_oid", "type", "org", "fil"}) {
        SCOPED_TRACE(missing);
        demo_city::city_tables tables;
        tables.add("service_org", without(service, missing));
        EXPECT_EQ(open_database(tables)->get_table<tbl_service_org>(), nullptr);
    }
    demo_city::city_tables unnamed;
    unnamed.add("service_org_type", uint_table({"title"}, {{1u}}, false));
    EXPECT_EQ(open_database(unnamed)->get_table<tbl_service_org_type>(), nullptr);
}
