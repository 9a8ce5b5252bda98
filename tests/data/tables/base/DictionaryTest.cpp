#include "tests/data/container/DataFileBytes.h"
#include "tests/data/tables/base/DamagedColumns.h"

#include "data/container/named_block_list.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "data/tables/base/srv_alias_table_impl.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/srv_map_dictionary_impl.h"
#include "tools/datafile_builder/column_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace db = datafile_builder;
using VortData::named_block_list;
using VortData::srv_alias_table_impl;
using VortData::srv_dictionary_impl;
using VortData::srv_map_dictionary_impl;

db::column_spec spec(const char* name, db::value_type type, db::storage_kind storage, bool indexed = false)
{
    db::column_spec column{name, type, storage, indexed};
    column.default_value = type == db::value_type::wide_text ? db::cell(L"") : db::cell(0u);
    column.first_row = 1;
    column.rows_per_segment = 2;
    return column;
}

// A table block over the rows given, kept open in a temporary file.
struct table_file
{
    explicit table_file(const db::table& table) : blocks(view_of(table.build().build())) {}
    named_block_list blocks;
};

const wchar_t* const kNames[] = {L"Lenina", L"Sovetskaya", L"Mira", L"Lesnaya", L"Ploshchad Lenina"};

db::table names_table(bool with_map_oid)
{
    db::table table;
    table.column(spec("name", db::value_type::wide_text, db::storage_kind::separate));
    if (with_map_oid)
        table.column(spec("map_oid", db::value_type::uint32, db::storage_kind::separate));
    unsigned int oid = 100;
    for (const wchar_t* name : kNames) {
        if (with_map_oid)
            table.row({name, oid++});
        else
            table.row({name});
    }
    return table;
}

boost::shared_ptr<LangService::LangServiceOp> russian()
{
    return LangService::LangServiceOpFactory::GetRussianLangServiceOp();
}

using visit = std::vector<std::pair<std::uint32_t, std::wstring>>;

} // namespace

TEST(Dictionary, NamesByRowThroughEveryReader)
{
    const table_file file(names_table(false));
    const srv_dictionary_impl dictionary(file.blocks, russian());
    EXPECT_EQ(dictionary.row_count(), 5u);
    const auto simple = dictionary.get_simple_query();
    const auto cached = dictionary.get_cached_query();
    const std::pair<std::uint32_t, std::wstring> cases[] = {
        {1, L"Lenina"}, {3, L"Mira"}, {5, L"Ploshchad Lenina"}, {2, L"Sovetskaya"}, {3, L"Mira"},
        {0, L""},       {6, L""},     {0xFFFFFFFFu, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(simple->name(c.first), c.second);
        EXPECT_EQ(cached->name(c.first), c.second);
        EXPECT_EQ(cached->name(c.first), c.second);
        EXPECT_EQ(dictionary.name_of(c.first), c.second);
    }
}

TEST(Dictionary, ScanByNameVisitsMatchingRowsInOrder)
{
    const table_file file(names_table(false));
    const srv_dictionary_impl dictionary(file.blocks, russian());
    struct Case
    {
        const wchar_t* text;
        std::size_t stop_after; // the callback answers false on this call (0: never)
        visit expected;
    };
    const Case cases[] = {
        {nullptr, 0, {{1, L"Lenina"}, {2, L"Sovetskaya"}, {3, L"Mira"}, {4, L"Lesnaya"}, {5, L"Ploshchad Lenina"}}},
        {L"", 1, {{1, L"Lenina"}}},
        {L"LENINA", 0, {{1, L"Lenina"}, {5, L"Ploshchad Lenina"}}},
        {L"le", 2, {{1, L"Lenina"}, {4, L"Lesnaya"}}},
        {L"Tverskaya", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text == nullptr ? L"(null)" : c.text);
        visit seen;
        const int calls = dictionary.scan_by_name(
            [&](std::uint32_t row, const wchar_t* name) {
                seen.emplace_back(row, name);
                return seen.size() != c.stop_after;
            },
            c.text);
        EXPECT_EQ(calls, int(c.expected.size()));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Dictionary, MapDictionaryAddsMapObjects)
{
    const table_file file(names_table(true));
    const srv_map_dictionary_impl dictionary(file.blocks, russian());
    const auto query = dictionary.get_map_oid_query();
    const std::pair<std::uint32_t, unsigned int> cases[] = {{1, 100}, {4, 103}, {5, 104}, {0, 0}, {6, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(query->map_oid(c.first), c.second);
        EXPECT_EQ(dictionary.map_oid_of(c.first), c.second);
        EXPECT_EQ(query->name(c.first), c.first >= 1 && c.first <= 5 ? std::wstring(kNames[c.first - 1]) : L"");
    }
    std::vector<unsigned int> oids;
    EXPECT_EQ(dictionary.scan_by_name_with_map_oid(
                  [&](std::uint32_t, const wchar_t*, std::uint32_t oid) {
                      oids.push_back(oid);
                      return true;
                  },
                  L"lenina"),
              2);
    EXPECT_EQ(oids, (std::vector<unsigned int>{100, 104}));
}

TEST(Dictionary, MissingColumnsFailConstruction)
{
    db::table only_ids;
    only_ids.column(spec("id", db::value_type::uint32, db::storage_kind::separate)).row({1u});
    const table_file ids(only_ids);
    EXPECT_EQ(thrown_message([&] { srv_dictionary_impl(ids.blocks, russian()); }), "unavailable part requested: name");
    const table_file names(names_table(false));
    EXPECT_EQ(thrown_message([&] { srv_map_dictionary_impl(names.blocks, russian()); }),
              "unavailable part requested: map_oid");
    EXPECT_EQ(thrown_message([&] { srv_alias_table_impl(names.blocks, "street"); }),
              "unavailable part requested: street");
}

namespace {

// Aliases of owner rows 3 (three aliases), 5 (one) and 9 (two), sorted by key.
db::table alias_table()
{
    db::table table;
    table.column(spec("street", db::value_type::uint32, db::storage_kind::grouped, true));
    table.column(spec("alias", db::value_type::wide_text, db::storage_kind::separate));
    const std::pair<unsigned int, const wchar_t*> rows[] = {{3, L"a1"}, {3, L"a2"}, {3, L"a3"},
                                                            {5, L"b1"}, {9, L"c1"}, {9, L"c2"}};
    for (const auto& row : rows)
        table.row({row.first, row.second});
    return table;
}

} // namespace

TEST(AliasTable, AliasesOfOneOwnerRow)
{
    const table_file file(alias_table());
    const srv_alias_table_impl aliases(file.blocks, "street");
    const auto query = aliases.get_query();
    const auto point = aliases.get_alias_query();
    struct Case
    {
        std::uint32_t owner;
        visit expected;
    };
    const Case cases[] = {
        {3, {{1, L"a1"}, {2, L"a2"}, {3, L"a3"}}},
        {9, {{5, L"c1"}, {6, L"c2"}}},
        {5, {{4, L"b1"}}},
        {0, {}}, {1, {}}, {4, {}}, {10, {}}, {0xFFFFFFFEu, {}}, {0xFFFFFFFFu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        visit seen;
        for (bool found = query->first(c.owner); found; found = query->next())
            seen.emplace_back(query->row(), query->alias());
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(point->first_alias_row(c.owner), c.expected.empty() ? 0u : c.expected.front().first);
    }
}

TEST(AliasTable, ScanPointAndOriginQueries)
{
    const table_file file(alias_table());
    const srv_alias_table_impl aliases(file.blocks, "street");
    const auto scan = aliases.get_scan_query();
    std::vector<std::pair<std::uint32_t, unsigned int>> keys;
    std::wstring texts;
    for (bool found = scan->first(); found; found = scan->next()) {
        keys.emplace_back(scan->row(), scan->key());
        texts += scan->alias();
    }
    EXPECT_EQ(keys, (std::vector<std::pair<std::uint32_t, unsigned int>>{{1, 3}, {2, 3}, {3, 3}, {4, 5}, {5, 9}, {6, 9}}));
    EXPECT_EQ(texts, L"a1a2a3b1c1c2");

    const auto point = aliases.get_alias_query();
    const auto orig = aliases.get_orig_query();
    const std::pair<std::uint32_t, unsigned int> cases[] = {{1, 3}, {4, 5}, {6, 9}, {2, 3}, {0, 0}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(orig->key(c.first), c.second);
        const wchar_t* text = point->alias_text(c.first);
        EXPECT_EQ(text == nullptr, c.second == 0);
    }
    EXPECT_STREQ(point->alias_text(5), L"c1");
}

TEST(AliasTable, EmptyTableHasNoRows)
{
    db::table table;
    table.column(spec("street", db::value_type::uint32, db::storage_kind::grouped, true));
    table.column(spec("alias", db::value_type::wide_text, db::storage_kind::separate));
    const table_file file(table);
    const srv_alias_table_impl aliases(file.blocks, "street");
    EXPECT_FALSE(aliases.get_scan_query()->first());
    EXPECT_FALSE(aliases.get_query()->first(1));
    EXPECT_EQ(aliases.get_alias_query()->first_alias_row(1), 0u);
    EXPECT_EQ(aliases.get_orig_query()->key(1), 0u);
}

TEST(Dictionary, DamagedColumnsFailCleanly)
{
    for_each_damage(names_table(true), {"name", "map_oid"}, [](const named_block_list& blocks) {
        const srv_map_dictionary_impl dictionary(blocks, russian());
        const auto simple = dictionary.get_simple_query();
        const auto cached = dictionary.get_cached_query();
        const auto oids = dictionary.get_map_oid_query();
        for (std::uint32_t row = 0; row <= 7; ++row) {
            tolerate_errors([&] { simple->name(row); });
            tolerate_errors([&] { cached->name(row); });
            tolerate_errors([&] { oids->map_oid(row); });
        }
        const auto keep_going = [](std::uint32_t, const wchar_t*) { return true; };
        tolerate_errors([&] { dictionary.scan_by_name(keep_going, L"a"); });
    });
}

TEST(AliasTable, DamagedColumnsFailCleanly)
{
    for_each_damage(alias_table(), {"street", "alias"}, [](const named_block_list& blocks) {
        const srv_alias_table_impl aliases(blocks, "street");
        const auto query = aliases.get_query();
        const auto scan = aliases.get_scan_query();
        const auto point = aliases.get_alias_query();
        const auto orig = aliases.get_orig_query();
        for (std::uint32_t row = 0; row <= 10; ++row) {
            tolerate_errors([&] {
                for (bool found = query->first(row); found; found = query->next())
                    query->alias();
            });
            tolerate_errors([&] { point->first_alias_row(row); });
            tolerate_errors([&] { point->alias_text(row); });
            tolerate_errors([&] { orig->key(row); });
        }
        tolerate_errors([&] {
            for (bool found = scan->first(); found; found = scan->next())
                scan->alias();
        });
    });
}
