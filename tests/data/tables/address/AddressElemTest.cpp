#include "tests/data/tables/address/AddressFixture.h"
#include "tests/data/tables/base/DamagedColumns.h"

#include "data/tables/address/tbl_address_elem.h"

#include <gtest/gtest.h>

#include <boost/function.hpp>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace address_fixture;
using VortData::tbl_address_elem;

const std::wstring kLenina = L"\u041b\u0435\u043d\u0438\u043d\u0430";
const std::wstring kMira = L"\u041c\u0438\u0440\u0430";

std::unique_ptr<VortData::database> open_with(const std::set<std::string>& left_out)
{
    city file;
    file.tables.add("address_elem", addresses(left_out));
    return file.open();
}

using visit = std::vector<std::pair<unsigned int, std::wstring>>;

} // namespace

TEST(AddressElemTable, OpensOnlyWithStreetsAndCities)
{
    struct Case
    {
        const char* what;
        bool city, street;
        std::set<std::string> left_out;
        bool opens;
    };
    const Case cases[] = {
        {"complete", true, true, {}, true},
        {"no city block", false, true, {}, false},
        {"no street block", true, false, {}, false},
        {"no optional column", true, true, {"priority", "map_x", "map_y", "map_z", "importance", "n_street_list"}, true},
        {"no is_dir", true, true, {"is_dir"}, false},
        {"no street column", true, true, {"street"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        demo_city::city_tables tables;
        if (c.city)
            tables.add("city", cities(true));
        if (c.street)
            tables.add("street", streets());
        tables.add("address_elem", addresses(c.left_out));
        const auto base = open_database(tables);
        EXPECT_EQ(base->get_table<tbl_address_elem>() != nullptr, c.opens);
    }
}

TEST(AddressElemTable, MissingMandatoryColumnIsNamed)
{
    for (const char* column : {"street", "building", "map_oid", "is_map", "is_dir"}) {
        SCOPED_TRACE(column);
        const auto base = city().open();
        const VortData::named_block_list blocks(view_of(addresses({column}).build().build()));
        EXPECT_EQ(thrown_message([&] { tbl_address_elem(blocks, *base); }),
                  std::string("unavailable part requested: ") + column);
    }
}

TEST(AddressElemTable, RowFlagsAndCount)
{
    const auto base = city().open();
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 6u);
    const struct
    {
        std::uint32_t id;
        bool is_map, is_dir;
    } cases[] = {{1, true, true}, {2, true, false}, {3, false, true}, {6, true, false}, {0, false, false}, {7, false, false}};
    const auto query = table->get_address_query();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(table->is_map(c.id), c.is_map);
        EXPECT_EQ(table->is_dir(c.id), c.is_dir);
        EXPECT_EQ(query->is_map(c.id), c.is_map);
        EXPECT_EQ(query->is_dir(c.id), c.is_dir);
    }
}

TEST(AddressQuery, EntriesAndRowAttributes)
{
    struct Case
    {
        std::uint32_t id;
        bool found;
        unsigned int street;
        std::wstring street_name, building;
        unsigned int priority, map_oid;
        const unsigned int* importance;
        bool in_street_list;
    };
    const unsigned int seven = 7, zero = 0, two = 2, four = 4;
    const Case cases[] = {
        {1, true, 1, kLenina, L"1", 5, 10, &seven, true},
        {2, true, 1, kLenina, L"2\u0410", 2, 10, &zero, false},
        {4, true, 2, kMira, L"", 0, 11, &two, true},
        {6, true, 3, L"", L"3", 0, 12, &four, true},
        {0, false, 0, L"", L"", 0, 0, nullptr, false},
        {7, false, 0, L"", L"", 0, 0, nullptr, false},
    };
    const auto base = city().open();
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_address_query();
    const auto streets = table->get_street_query();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto entry = query->address(c.id);
        ASSERT_EQ(entry != nullptr, c.found);
        EXPECT_EQ(streets->street(c.id), c.street);
        EXPECT_EQ(query->map_oid(c.id), c.map_oid);
        const unsigned int* importance = query->importance(c.id);
        EXPECT_EQ(importance == nullptr, c.importance == nullptr);
        if (importance != nullptr && c.importance != nullptr)
            EXPECT_EQ(*importance, *c.importance);
        EXPECT_EQ(query->in_street_list(c.id), c.in_street_list);
        if (!entry)
            continue;
        EXPECT_EQ(entry->id, c.id);
        EXPECT_EQ(entry->VortData::tbl_street::street_full_name::id, c.street);
        EXPECT_EQ(entry->name, c.street_name);
        EXPECT_EQ(entry->building, c.building);
        EXPECT_EQ(entry->priority, c.priority);
    }
}

TEST(AddressQuery, MissingOptionalColumnsGiveTheirDefaults)
{
    const auto base = open_with({"priority", "importance", "n_street_list"});
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_address_query();
    for (const std::uint32_t id : {0u, 1u, 2u, 6u, 7u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(query->importance(id), nullptr);
        EXPECT_TRUE(query->in_street_list(id)) << "without the column every id is in its street's list";
        if (const auto entry = query->address(id))
            EXPECT_EQ(entry->priority, 0u);
    }
}

TEST(AddressQuery, StreetTableThatFailsToOpenLeavesStreetNamesEmpty)
{
    city file;
    db::table unnamed;   // a street block without its "name" column cannot be opened
    unnamed.column(spec("city", u32, grouped)).column(spec("is_map", flag, grouped)).column(spec("is_dir", flag, grouped));
    unnamed.row({1u, true, true}).row({2u, true, true}).row({1u, true, true});
    file.tables.add("street", unnamed);
    const auto base = file.open();
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    const auto entry = table->get_address_query()->address(5);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->VortData::tbl_street::street_full_name::id, 2u);
    EXPECT_EQ(entry->name, L"");
    EXPECT_EQ(tbl_address_elem::address_text(*entry), L"7\u043a1");
}

TEST(AddressQuery, AddressText)
{
    struct Case
    {
        std::wstring street, city, building, text;
    };
    const Case cases[] = {
        {kLenina, L"", L"1", kLenina + L", 1"},
        {kLenina, L"", L"", kLenina},
        {L"", L"", L"7\u043a1", L"7\u043a1"},
        {L"", L"", L"", L""},
        {kMira, L"Tver", L"3", L"Tver, " + kMira + L", 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VortData::tbl_street::street_full_name street;
        street.name = c.street;
        street.city_name = c.city;
        EXPECT_EQ(tbl_address_elem::address_text(tbl_address_elem::address_entry(street, c.building, 0, 1)), c.text);
    }
}

TEST(AddressQuery, EntriesOrderByPriority)
{
    const VortData::tbl_street::street_full_name street;
    EXPECT_LT(tbl_address_elem::address_entry(street, L"b", 1, 9), tbl_address_elem::address_entry(street, L"a", 2, 1));
    EXPECT_FALSE(tbl_address_elem::address_entry(street, L"b", 2, 9) < tbl_address_elem::address_entry(street, L"a", 2, 1));
}

TEST(StreetAddresses, FiltersByHouseTextAndFlag)
{
    enum walk { all, dir, map };
    struct Case
    {
        walk kind;
        unsigned int street;
        const wchar_t* house;
        std::size_t stop_after;   // the callback answers false on this call (0: never)
        visit expected;
    };
    const Case cases[] = {
        {all, 1, nullptr, 0, {{1, L"1"}, {2, L"2\u0410"}, {3, L"12"}}},
        {all, 1, L"", 0, {{1, L"1"}, {2, L"2\u0410"}, {3, L"12"}}},
        {all, 1, L"2", 0, {{2, L"2\u0410"}, {3, L"12"}}},
        {all, 1, L"\u0430", 0, {{2, L"2\u0410"}}},   // the house text ignores letter case
        {all, 1, L"99", 0, {}},
        {all, 1, nullptr, 1, {{1, L"1"}}},
        {all, 4, nullptr, 0, {}},
        {all, 9, nullptr, 0, {}},
        {dir, 1, nullptr, 0, {{1, L"1"}, {3, L"12"}}},
        {map, 1, nullptr, 0, {{1, L"1"}, {2, L"2\u0410"}}},
        {map, 2, L"7", 0, {}},
        {dir, 2, L"7", 0, {{5, L"7\u043a1"}}},
        {map, 3, nullptr, 0, {{6, L"3"}}},
    };
    const auto base = city().open();
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "street " << c.street << " kind " << c.kind << " stop " << c.stop_after);
        visit seen;
        const auto callback = [&](unsigned int id, const wchar_t* building) {
            seen.emplace_back(id, building);
            return seen.size() != c.stop_after;
        };
        const int calls = c.kind == all   ? table->enum_street_addresses(callback, c.street, c.house)
                          : c.kind == dir ? table->enum_street_dir_addresses(callback, c.street, c.house)
                                          : table->enum_street_map_addresses(callback, c.street, c.house);
        EXPECT_EQ(calls, int(c.expected.size()));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(StreetAddresses, DirectoryIdsAndEmptyCallbacks)
{
    const auto base = city().open();
    const tbl_address_elem* table = base->get_table<tbl_address_elem>();
    ASSERT_NE(table, nullptr);
    std::vector<unsigned int> ids;
    EXPECT_EQ(table->enum_street_dir_ids([&](unsigned int id) { ids.push_back(id); return true; }, 2), 2);
    EXPECT_EQ(ids, (std::vector<unsigned int>{4, 5}));
    EXPECT_EQ(table->enum_street_dir_ids([](unsigned int) { return false; }, 1), 1);

    const tbl_address_elem::address_callback empty;
    EXPECT_THROW(table->enum_street_addresses(empty, 1, nullptr), boost::bad_function_call);
    EXPECT_EQ(table->enum_street_addresses(empty, 1, L"99"), 0) << "no matching row, no call";
    EXPECT_THROW(table->enum_street_dir_ids(tbl_address_elem::id_callback(), 1), boost::bad_function_call);
}

// Damaged column bytes give the readers' exceptions or wrong values, never a read out of bounds.
TEST(AddressElemTable, DamagedColumnsAreRefusedSafely)
{
    const auto base = city().open();
    const std::vector<std::string> names = {"street", "building", "priority", "map_oid", "is_map", "is_dir",
                                            "map_x", "map_y", "map_z", "importance", "n_street_list"};
    for_each_damage(addresses(), names, [&](const VortData::named_block_list& blocks) {
        const tbl_address_elem table(blocks, *base);
        const auto query = table.get_address_query();
        const auto mapoid = table.get_mapoid_query();
        for (std::uint32_t id = 0; id <= 7; ++id) {
            tolerate_errors([&] { query->address(id); });
            tolerate_errors([&] { query->importance(id); });
            tolerate_errors([&] { query->in_street_list(id); });
            tolerate_errors([&] { mapoid->lookup(id); });
        }
        for (std::uint32_t street = 1; street <= 3; ++street)
            tolerate_errors([&] {
                table.enum_street_dir_addresses([](unsigned int, const wchar_t*) { return true; }, street, L"1");
            });
        tolerate_errors([&] {
            const auto scan = table.get_mapcoord_scan_query(true);
            for (bool ok = scan->first(); ok; ok = scan->next())
                scan->map_x();
        });
    });
}
