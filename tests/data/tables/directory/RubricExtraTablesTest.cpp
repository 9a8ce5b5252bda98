#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/map/tbl_bld_name.h"
#include "data/tables/map/tbl_bld_purpose.h"
#include "data/tables/directory/tbl_plusone_type.h"
#include "data/tables/directory/tbl_rub3_advertisement.h"
#include "data/tables/directory/tbl_rub3_alias.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "data/tables/directory/tbl_rub3_keyword.h"

#include <boost/function.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace map_test;
using namespace VortData;

namespace {

using namespace demo_city::column_kinds;

using column = std::pair<db::column_spec, std::vector<db::cell>>;

// Advertisements: rubric 1 on rows 1-4, rubric 2 on rows 5-7, rubric 4 on row 8.
std::vector<column> advertisement_columns()
{
    return {
        {col("rub", u32, grouped, true), {1u, 1u, 1u, 1u, 2u, 2u, 2u, 4u}},
        {col("org"), {11u, 12u, 13u, 14u, 21u, 22u, 23u, 41u}},
        {col("caption", wide, grouped), {L"A", L"A", L"B", L"\u0411", L"C", L"C", L"D", L"E"}},
        {col("text", wide, grouped), {L"a", L"a", L"a", L"b", L"c", L"d", L"d", L"\u0451"}},
        {col("warning", u32, grouped), {0u, 0u, 1u, 1u, 2u, 0u, 0u, 3u}},
    };
}

std::unique_ptr<database> with_table(const char* name, const db::table& table)
{
    demo_city::city_tables tables;
    tables.add(name, table);
    return open_database(tables);
}

struct advertisement_case
{
    std::uint32_t rub;
    row_range rows;
};

const advertisement_case kAdvertisementCases[] = {
    {1, {1, 4}}, {2, {5, 3}}, {3, {1, 0}}, {4, {8, 1}}, {0, {1, 0}}, {5, {1, 0}}, {0xFFFFFFFFu, {1, 0}},
};

} // namespace

TEST(RubricAdvertisements, RunsOfRubricsAndCursorAgree)
{
    const auto base = with_table("rub3_advertisement", without(advertisement_columns(), ""));
    auto* table = base->get_table<tbl_rub3_advertisement>();
    ASSERT_NE(table, nullptr);
    auto by_rub = table->get_by_rub_query();
    auto cursor = table->get_rub_advertisement_query();
    for (const advertisement_case& c : kAdvertisementCases) {
        SCOPED_TRACE(c.rub);
        EXPECT_EQ(by_rub->rows_of_rub(c.rub), c.rows);
        std::vector<std::uint32_t> rows;
        for (bool found = cursor->first(c.rub); found; found = cursor->next())
            rows.push_back(cursor->row());
        std::vector<std::uint32_t> expected;
        for (std::uint32_t r = 0; r < c.rows.count; ++r)
            expected.push_back(c.rows.first + r);
        EXPECT_EQ(rows, expected);
    }
}

TEST(RubricAdvertisements, RowValuesWithAndWithoutWarnings)
{
    const std::vector<column> columns = advertisement_columns();
    for (const bool warnings : {true, false}) {
        SCOPED_TRACE(warnings);
        const auto base = with_table("rub3_advertisement", without(columns, warnings ? "" : "warning"));
        auto* table = base->get_table<tbl_rub3_advertisement>();
        ASSERT_NE(table, nullptr);
        auto query = table->get_query();
        auto by_rub = table->get_by_rub_query();
        for (std::uint32_t row = 1; row <= 8; ++row) {
            SCOPED_TRACE(row);
            const auto& text = [&](std::size_t c) { return boost::get<std::wstring>(columns[c].second[row - 1]); };
            const std::uint32_t org = boost::get<std::uint32_t>(columns[1].second[row - 1]);
            const std::uint32_t warning = warnings ? boost::get<std::uint32_t>(columns[4].second[row - 1]) : 0;
            ASSERT_TRUE(query->set_row(row));
            EXPECT_EQ(query->org(), org);
            EXPECT_EQ(std::wstring(query->caption()), text(2));
            EXPECT_EQ(std::wstring(query->text()), text(3));
            EXPECT_EQ(query->warning(), warning);
            EXPECT_EQ(by_rub->org(row), org);
            EXPECT_EQ(by_rub->caption(row), text(2));
            EXPECT_EQ(by_rub->text(row), text(3));
            EXPECT_EQ(by_rub->warning(row), warning);
        }
        for (const std::uint32_t row : {0u, 9u, 1000u}) {
            SCOPED_TRACE(row);
            EXPECT_FALSE(query->set_row(row));
            EXPECT_EQ(by_rub->org(row), 0u);
            EXPECT_EQ(by_rub->caption(row), L"");
            EXPECT_EQ(by_rub->text(row), L"");
            EXPECT_EQ(by_rub->warning(row), 0u);
        }
        // A miss leaves the readers usable.
        EXPECT_EQ(by_rub->caption(3), L"B");
        ASSERT_TRUE(query->set_row(4));
        EXPECT_EQ(std::wstring(query->caption()), L"\u0411");
    }
}

TEST(RubricSideTables, AMissingRequiredColumnLeavesTheTableClosed)
{
    const std::vector<column> extra = {
        {col("rub3"), {3u, 3u, 7u}},
        {col("attr_tag", narrow, grouped), {std::string("wifi"), std::string("card"), std::string("card")}},
        {col("attr_name", wide, grouped), {L"Wi-Fi", L"\u041a\u0430\u0440\u0442\u0430", L"\u041a\u0430\u0440\u0442\u0430"}},
    };
    const struct
    {
        const char* table;
        std::vector<column> columns;
        std::vector<const char*> required;
        std::function<bool(database&)> opens;
    } cases[] = {
        {"rub3_advertisement", advertisement_columns(), {"rub", "org", "caption", "text"},
         [](database& d) { return d.get_table<tbl_rub3_advertisement>() != nullptr; }},
        {"rub3_extra_attr", extra, {"rub3", "attr_tag", "attr_name"},
         [](database& d) { return d.get_table<tbl_rub3_extra_attr>() != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_TRUE(c.opens(*with_table(c.table, without(c.columns, ""))));
        for (const char* missing : c.required) {
            SCOPED_TRACE(missing);
            EXPECT_FALSE(c.opens(*with_table(c.table, without(c.columns, missing))));
        }
    }
}

TEST(RubricExtraAttributes, PositionedRowsAndMisses)
{
    db::table attrs;
    attrs.column(col("rub3")).column(col("attr_tag", narrow, grouped)).column(col("attr_name", wide, grouped));
    attrs.row({3u, std::string("wifi"), L"Wi-Fi"})
        .row({3u, std::string("card"), L"\u041a\u0430\u0440\u0442\u0430"})
        .row({7u, std::string("card"), L"\u041a\u0430\u0440\u0442\u0430"});
    const auto base = with_table("rub3_extra_attr", attrs);
    auto query = base->get_table<tbl_rub3_extra_attr>()->get_query();
    const struct
    {
        std::uint32_t row;
        bool found;
        std::uint32_t rub3;
        std::string tag;
        std::wstring name;
    } cases[] = {
        {3, true, 7, "card", L"\u041a\u0430\u0440\u0442\u0430"}, {4, false},
        {1, true, 3, "wifi", L"Wi-Fi"}, {0, false},
        {2, true, 3, "card", L"\u041a\u0430\u0440\u0442\u0430"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(query->set_row(c.row), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(query->rub3(), c.rub3);
        EXPECT_EQ(std::string(query->attr_tag()), c.tag);
        EXPECT_EQ(std::wstring(query->attr_name()), c.name);
    }
}

namespace {

// Aliases and keywords of rubrics 2, 5 and 6, with the three rubric levels present.
demo_city::city_tables rubric_texts(bool with_rub1)
{
    demo_city::city_tables tables;
    for (const char* level : {"rub1", "rub2", "rub3"})
        if (with_rub1 || std::string(level) != "rub1")
            tables.add(level, db::directory());
    db::table alias;
    alias.column(col("rub3", u32, grouped, true)).column(col("alias", wide));
    alias.row({2u, L"\u0420\u044b\u043d\u043e\u043a"}).row({5u, L"Tiergarten"}).row({5u, L"Zoo garden"}).row({6u, L"Park"});
    tables.add("rub3_alias", alias);
    db::table keyword;
    keyword.column(col("kwd", wide)).column(col("rub3"));
    keyword.row({L"\u0445\u043b\u0435\u0431", 6u}).row({L"garden", 2u}).row({L"bread", 6u});
    tables.add("rub3_keyword", keyword);
    return tables;
}

using text_hits = std::vector<std::pair<unsigned int, std::wstring>>;

} // namespace

TEST(RubricTexts, AliasAndKeywordScans)
{
    const auto base = open_database(rubric_texts(true));
    const tbl_rub3_alias* aliases = base->get_table<tbl_rub3_alias>();
    const tbl_rub3_keyword* keywords = base->get_table<tbl_rub3_keyword>();
    ASSERT_NE(aliases, nullptr);
    ASSERT_NE(keywords, nullptr);
    const struct
    {
        bool alias;
        const wchar_t* text;
        text_hits hits;
    } cases[] = {
        {true, nullptr, {{2, L"\u0420\u044b\u043d\u043e\u043a"}, {5, L"Tiergarten"}, {5, L"Zoo garden"}, {6, L"Park"}}},
        {true, L"", {{2, L"\u0420\u044b\u043d\u043e\u043a"}, {5, L"Tiergarten"}, {5, L"Zoo garden"}, {6, L"Park"}}},
        {true, L"GAR", {{5, L"Tiergarten"}, {5, L"Zoo garden"}}},
        {true, L"\u0440\u044b\u043d", {{2, L"\u0420\u044b\u043d\u043e\u043a"}}},
        {true, L"nothing", {}},
        {false, nullptr, {{6, L"\u0445\u043b\u0435\u0431"}, {2, L"garden"}, {6, L"bread"}}},
        {false, L"\u0425\u041b\u0415", {{6, L"\u0445\u043b\u0435\u0431"}}},
        {false, L"zzz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? "null" : std::string(c.text, c.text + std::wcslen(c.text)));
        text_hits hits;
        const tbl_rub3_alias::text_callback collect = [&](unsigned int rub3, const wchar_t* text) {
            hits.emplace_back(rub3, text);
            return true;
        };
        const int calls = c.alias ? aliases->scan_aliases(collect, c.text) : keywords->scan_keywords(collect, c.text);
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(calls, int(c.hits.size()));
        // Stopping at once counts the one call; an empty callback throws only when a row is found.
        const tbl_rub3_alias::text_callback stop = [](unsigned int, const wchar_t*) { return false; };
        const tbl_rub3_alias::text_callback empty;
        EXPECT_EQ(c.alias ? aliases->scan_aliases(stop, c.text) : keywords->scan_keywords(stop, c.text),
                  c.hits.empty() ? 0 : 1);
        const auto run_empty = [&] {
            return c.alias ? aliases->scan_aliases(empty, c.text) : keywords->scan_keywords(empty, c.text);
        };
        if (c.hits.empty()) {
            EXPECT_EQ(run_empty(), 0);
        } else {
            try {
                run_empty();
                ADD_FAILURE() << "no exception";
            } catch (const boost::bad_function_call& e) {
                EXPECT_STREQ(e.what(), "call to empty boost::function");
            }
        }
    }
}

TEST(RubricTexts, WithoutTheUpperRubricLevelsNeitherTableOpens)
{
    const auto base = open_database(rubric_texts(false));
    EXPECT_EQ(base->get_table<tbl_rub3_alias>(), nullptr);
    EXPECT_EQ(base->get_table<tbl_rub3_keyword>(), nullptr);
}

// The plain dictionaries: each opens on its own, row 0 and rows past the end read empty, and a
// block without "name" gives no table.
TEST(PlainDictionaries, NamesByRowEachOnItsOwn)
{
    const struct
    {
        const char* block;
        std::function<srv_dictionary_impl*(database&)> get;
    } cases[] = {
        {"bld_name", [](database& d) -> srv_dictionary_impl* { return d.get_table<tbl_bld_name>(); }},
        {"bld_purpose", [](database& d) -> srv_dictionary_impl* { return d.get_table<tbl_bld_purpose>(); }},
        {"plusone_type", [](database& d) -> srv_dictionary_impl* { return d.get_table<tbl_plusone_type>(); }},
    };
    db::table names;
    names.column(col("name", wide));
    names.row({L"\u0410\u043a\u0446\u0438\u044f"}).row({L""}).row({L"Discount"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        const auto base = with_table(c.block, names);
        srv_dictionary_impl* table = c.get(*base);
        ASSERT_NE(table, nullptr);
        for (const auto& other : cases)
            if (&other != &c)
                EXPECT_EQ(other.get(*base), nullptr);
        const std::unique_ptr<srv_dictionary_impl::i_query> queries[] = {table->get_simple_query(),
                                                                         table->get_cached_query()};
        for (const auto& query : queries) {
            EXPECT_EQ(query->name(1), L"\u0410\u043a\u0446\u0438\u044f");
            EXPECT_EQ(query->name(2), L"");
            EXPECT_EQ(query->name(3), L"Discount");
            EXPECT_EQ(query->name(0), L"");
            EXPECT_EQ(query->name(4), L"");
        }
        db::table unnamed;
        unnamed.column(col("title", wide)).row({L"x"});
        EXPECT_EQ(c.get(*with_table(c.block, unnamed)), nullptr);
    }
    EXPECT_EQ(tbl_plusone_type::table_name(), "plusone_type");
}
