#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/directory/tbl_rub1.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3.h"
#include "tools/demo_city/demo_columns.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace db = datafile_builder;
using demo_city::demo_column;
using VortData::tbl_rub1;
using VortData::tbl_rub2;
using VortData::tbl_rub3;

using namespace demo_city::column_kinds;

db::table named(std::initializer_list<const wchar_t*> names, const char* parent = nullptr,
                std::initializer_list<unsigned int> parents = {})
{
    db::table table;
    table.column(demo_column("name", wide, separate));
    if (parent != nullptr)
        table.column(demo_column(parent, u32, grouped, true));
    auto link = parents.begin();
    for (const wchar_t* name : names)
        table.row(parent != nullptr ? std::vector<db::cell>{name, *link++} : std::vector<db::cell>{name});
    return table;
}

// Two first-level rubrics; under the first, "Food" (two rubrics), "Empty" (none) and "Bread"
// (one); under the second, "Animals" (one). Third-level row 1 has no parent.
demo_city::city_tables tree()
{
    demo_city::city_tables tables;
    tables.add("rub1", named({L"Goods", L"Nature"}));
    tables.add("rub2", named({L"Food", L"Empty", L"Bread", L"Animals"}, "rub1", {1, 1, 1, 2}));
    tables.add("rub3", named({L"Orphan", L"Shop 10", L"Shop 2", L"Bakery", L"Zoo"}, "rub2", {0, 1, 1, 3, 4}));
    db::table alias;
    alias.column(demo_column("rub3", u32, grouped, true)).column(demo_column("alias", wide, separate));
    alias.row({2u, L"Market"}).row({5u, L"Tiergarten"}).row({5u, L"Menagerie"});
    tables.add("rub3_alias", alias);
    return tables;
}

struct rubric_tree : ::testing::Test
{
    std::unique_ptr<VortData::database> base = open_database(tree());
    tbl_rub3& rub3 = *base->get_table<tbl_rub3>();
};

using row_list = std::vector<unsigned int>;

TEST(RubricTables, DemoParentLinksMatchTheirRuns)
{
    const auto base = open_database(demo_data());
    const tbl_rub2* rub2 = base->get_table<tbl_rub2>();
    const tbl_rub3* rub3 = base->get_table<tbl_rub3>();
    ASSERT_NE(rub2, nullptr);
    ASSERT_NE(rub3, nullptr);
    const auto links = rub2->get_rub1_query();
    const auto runs = rub2->get_rub1_query();
    std::uint32_t listed = 0;
    for (std::uint32_t rub1 = 1; rub1 <= base->get_table<tbl_rub1>()->row_count(); ++rub1) {
        const std::uint32_t first = runs->find_rub1(rub1);
        for (std::uint32_t row = first; first != 0 && row < first + runs->found_count(); ++row, ++listed)
            EXPECT_EQ(links->rub1_of(row), rub1);
    }
    EXPECT_EQ(listed, rub2->row_count());
    EXPECT_EQ(runs->find_rub1(rub2->row_count() + 100), 0u);
    EXPECT_EQ(links->rub1_of(0), 0u);

    const auto level3 = rub3->get_rub2_query();
    const std::uint32_t first = level3->find_rub2(1);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(level3->rub2_of(first + level3->found_count() - 1), 1u);
    EXPECT_NE(rub3->get_ads_distance_limit_query(), nullptr);
    EXPECT_EQ(rub3->rub3_id(2), 9002u);
    EXPECT_EQ(rub3->get_rub3_id_query()->rub3_id(2), 9002u);
    EXPECT_FALSE(rub3->get_priority_query()->name(1).empty());
    EXPECT_EQ(rub3->get_priority_query()->name(rub3->row_count() + 1), L"");
}

TEST(RubricTables, OptionalNumbersReadZeroWhenAbsent)
{
    const auto base = open_database(tree());
    const auto rub1 = base->get_table<tbl_rub1>()->get_rub1_query();
    const tbl_rub3& rub3 = *base->get_table<tbl_rub3>();
    for (std::uint32_t row : {0u, 1u, 2u, 3u}) {
        EXPECT_EQ(rub1->pict(row), 0u);
        EXPECT_EQ(rub1->priority(row), 0u);
        EXPECT_EQ(rub3.get_popularity_query()->popularity(row), 0u);
        EXPECT_EQ(rub3.real_fil_count(row), 0u);
        EXPECT_EQ(rub3.rub3_id(row), 0u);
        EXPECT_EQ(rub3.logo_layer(row), 0u);
    }
    EXPECT_EQ(rub1->name(2), L"Nature");
    EXPECT_EQ(rub1->name(3), L"");
    EXPECT_EQ(rub3.get_priority_query(), nullptr);
    EXPECT_EQ(rub3.get_real_fil_count_query(), nullptr);
    EXPECT_EQ(rub3.get_rub3_id_query(), nullptr);
    EXPECT_EQ(rub3.get_ads_distance_limit_query(), nullptr);
    const auto rub2 = base->get_table<tbl_rub2>()->get_rub1_query();
    EXPECT_EQ(rub2->find_rub1(2), 4u);
    EXPECT_EQ(rub2->found_count(), 1u);
    EXPECT_EQ(rub3.get_rub2_query()->find_rub2(2), 0u);   // "Empty"
}

TEST(RubricTables, MissingParentsLeaveTheLowerLevelsClosed)
{
    struct case_
    {
        const char* without;
        bool rub2, rub3;
    } cases[] = {{"rub1", false, false}, {"rub2", false, false}};
    for (const case_& c : cases) {
        SCOPED_TRACE(c.without);
        demo_city::city_tables tables;
        if (std::string(c.without) != "rub1")
            tables.add("rub1", named({L"Goods"}));
        if (std::string(c.without) != "rub2")
            tables.add("rub2", named({L"Food"}, "rub1", {1}));
        tables.add("rub3", named({L"Shop"}, "rub2", {1}));
        const auto base = open_database(tables);
        EXPECT_FALSE(base->has_tbl_rub2());
        EXPECT_EQ(base->get_table<tbl_rub2>() != nullptr, c.rub2);
        EXPECT_EQ(base->get_table<tbl_rub3>() != nullptr, c.rub3);
    }
    demo_city::city_tables tables;   // "rub2" without its parent column
    tables.add("rub1", named({L"Goods"}));
    tables.add("rub2", named({L"Food"}));
    EXPECT_EQ(open_database(tables)->get_table<tbl_rub2>(), nullptr);
}

TEST_F(rubric_tree, NamesSortedNaturallyAndFilteredByText)
{
    const struct
    {
        const wchar_t* text;
        row_list rows;
    } cases[] = {
        {nullptr, {4, 1, 3, 2, 5}}, {L"", {4, 1, 3, 2, 5}}, {L"SHOP", {3, 2}}, {L"none", {}},
    };
    for (const auto& c : cases) {
        row_list rows;
        const unsigned int calls = rub3.scan_names_sorted(
            [&](unsigned int row, const wchar_t*) {
                rows.push_back(row);
                return true;
            },
            c.text);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(calls, c.rows.size());
    }
}

TEST_F(rubric_tree, WalksUnderOneParent)
{
    std::vector<std::pair<unsigned int, unsigned int>> pairs;
    auto collect = [&](unsigned int rub2, const wchar_t*, unsigned int row, const wchar_t*) {
        pairs.emplace_back(rub2, row);
        return true;
    };
    // The second-level rubric without third-level rubrics does not end the walk.
    EXPECT_EQ(rub3.scan_rub1(collect, 1), 3u);
    EXPECT_EQ(pairs, (std::vector<std::pair<unsigned int, unsigned int>>{{1, 2}, {1, 3}, {3, 4}}));
    EXPECT_EQ(rub3.scan_rub1(collect, 9), 0u);

    row_list rows;
    auto names = [&](unsigned int row, const wchar_t*) {
        rows.push_back(row);
        return true;
    };
    EXPECT_EQ(rub3.scan_rub2(names, 1), 2u);
    EXPECT_EQ(rows, (row_list{2, 3}));
    EXPECT_EQ(rub3.scan_rub2(names, 2), 0u);
}

TEST_F(rubric_tree, TreeMatchKinds)
{
    struct found
    {
        unsigned int rub1, rub2, rub3;
        int kind;
        std::vector<std::wstring> texts;
        bool operator==(const found& o) const
        {
            return rub1 == o.rub1 && rub2 == o.rub2 && rub3 == o.rub3 && kind == o.kind && texts == o.texts;
        }
    };
    const struct
    {
        const wchar_t* text;
        bool aliases;
        std::vector<found> expected;
    } cases[] = {
        {nullptr, false, {{1, 1, 2, 0, {}}, {1, 1, 3, 0, {}}, {1, 3, 4, 0, {}}, {2, 4, 5, 0, {}}}},
        {L"food", false, {{1, 1, 2, 2, {}}, {1, 1, 3, 2, {}}}},
        {L"bak", false, {{1, 3, 4, 3, {}}}},
        {L"garten", true, {{2, 4, 5, 4, {L"Tiergarten"}}}},
        {L"garten", false, {}},
    };
    for (const auto& c : cases) {
        std::vector<found> seen;
        rub3.scan_tree(
            [&](unsigned int r1, const wchar_t*, unsigned int r2, const wchar_t*, unsigned int r3, const wchar_t*,
                std::vector<std::wstring>& texts, int kind) {
                seen.push_back({r1, r2, r3, kind, texts});
                return true;
            },
            c.text, c.aliases);
        EXPECT_TRUE(seen == c.expected) << (c.text ? std::string(c.text, c.text + wcslen(c.text)) : "null");
    }
}

TEST_F(rubric_tree, StoppingCallbacksAndEmptyOnes)
{
    EXPECT_EQ(rub3.scan_names_sorted([](unsigned int, const wchar_t*) { return false; }, nullptr), 1u);
    EXPECT_EQ(rub3.scan_rub2([](unsigned int, const wchar_t*) { return false; }, 1), 1u);
    EXPECT_EQ(rub3.scan_rub1([](unsigned int, const wchar_t*, unsigned int, const wchar_t*) { return false; }, 1), 1u);
    EXPECT_EQ(rub3.scan_tree([](unsigned int, const wchar_t*, unsigned int, const wchar_t*, unsigned int,
                                const wchar_t*, std::vector<std::wstring>&, int) { return false; },
                             nullptr, false),
              1u);
    EXPECT_THROW(rub3.scan_rub2(tbl_rub3::name_callback(), 1), boost::bad_function_call);
    EXPECT_EQ(rub3.scan_rub2(tbl_rub3::name_callback(), 2), 0u);
    EXPECT_THROW(rub3.scan_tree(tbl_rub3::tree_callback(), nullptr, true), boost::bad_function_call);
}

} // namespace
