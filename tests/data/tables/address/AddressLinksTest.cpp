#include "tests/data/tables/address/AddressFixture.h"

#include "data/tables/address/tbl_address_alias.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_building_address.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace address_fixture;
using VortData::tbl_address_elem;
using VortData::tbl_building_address;
using ids = std::vector<unsigned int>;

// map 10 → 1, 2; map 11 → 4; map 12 → 6, 5, 3 (stored in this order).
db::table links()
{
    return building_addresses({{10, 1}, {10, 2}, {11, 4}, {12, 6}, {12, 5}, {12, 3}});
}

ids walk(tbl_address_elem::i_query_obj2addr& query, std::uint32_t key)
{
    ids result;
    if (query.find(key))
        do
            result.push_back(query.address_elem());
        while (query.next());
    return result;
}

ids entry_ids(const std::vector<tbl_address_elem::address_entry>& entries)
{
    ids result;
    for (const auto& entry : entries)
        result.push_back(entry.id);
    return result;
}

const tbl_address_elem& address_table(const VortData::database& base)
{
    const tbl_address_elem* table = const_cast<VortData::database&>(base).get_table<tbl_address_elem>();
    if (table == nullptr)
        throw std::runtime_error("no address element table");
    return *table;
}

} // namespace

TEST(BuildingAddressTable, AddressesOfOneMapObject)
{
    city file;
    file.tables.add("building_address", links());
    const auto base = file.open();
    const tbl_building_address* table = base->get_table<tbl_building_address>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_query();
    EXPECT_EQ(query->count(), 0u);
    ASSERT_TRUE(query->find(12));
    EXPECT_EQ(query->count(), 3u);
    ids seen{query->address_elem()};
    while (query->next())
        seen.push_back(query->address_elem());
    EXPECT_EQ(seen, (ids{6, 5, 3}));
    for (const std::uint32_t absent : {99u, 0u, 9u, 13u}) {
        SCOPED_TRACE(absent);
        ASSERT_TRUE(query->find(10));
        EXPECT_EQ(query->count(), 2u);
        EXPECT_FALSE(query->find(absent));
        EXPECT_EQ(query->count(), 0u);
    }
    ASSERT_TRUE(query->find(11));
    EXPECT_EQ(query->count(), 1u);
    EXPECT_EQ(query->address_elem(), 4u);
    EXPECT_FALSE(query->next());

    const auto scan = table->get_scan_query();
    const struct
    {
        std::uint32_t row;
        unsigned int map_oid, address;
    } rows[] = {{1, 10, 1}, {3, 11, 4}, {6, 12, 3}, {4, 12, 6}, {0, 0, 0}, {7, 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(scan->map_oid_at(r.row), r.map_oid);
        EXPECT_EQ(scan->address_at(r.row), r.address);
    }
}

TEST(BuildingAddressTable, EachColumnIsRequired)
{
    const auto base = city().open();
    for (const char* missing : {"map_oid", "address"}) {
        SCOPED_TRACE(missing);
        db::table table;
        if (std::string(missing) != "map_oid")
            table.column(spec("map_oid", u32, grouped, true));
        if (std::string(missing) != "address")
            table.column(spec("address", u32, separate));
        table.row({1u});
        const VortData::named_block_list blocks(view_of(table.build().build()));
        EXPECT_EQ(thrown_message([&] { tbl_building_address(blocks, *base); }),
                  std::string("unavailable part requested: ") + missing);
    }
}

TEST(ObjectAddresses, IndexVariantOrdersByPriorityThenId)
{
    // map 20 → 3, 1, 2 (priorities 2, 5, 2); map 21 → 1 and 9, a row beyond the table; map 23 → 8, 9.
    const auto index = address_fixture::index({{20, {3, 1, 2}}, {21, {1, 9}}, {23, {8, 9}}});
    struct Case
    {
        const char* what;
        bool with_priority;
        std::uint32_t key;
        ids order;      // the index walk
        ids readable;   // the entries that can be read
    };
    const Case cases[] = {
        {"priorities", true, 20, {2, 3, 1}, {2, 3, 1}},
        {"no priority column: stored order", false, 20, {3, 1, 2}, {3, 1, 2}},
        {"an unreachable row sorts as priority 0", true, 21, {9, 1}, {1}},
        {"no element can be read", true, 23, {8, 9}, {}},
        {"unknown map object", true, 22, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        city file;
        if (!c.with_priority)
            file.tables.add("address_elem", addresses({"priority"}));
        file.tables.add("map_to_addrelem", index);
        const auto base = file.open();
        const tbl_address_elem& table = address_table(*base);
        const auto query = table.get_obj2addr_map_query();
        ASSERT_NE(query, nullptr);
        EXPECT_EQ(walk(*query, c.key), c.order);
        EXPECT_EQ(query->count(), c.order.size());
        EXPECT_EQ(entry_ids(table.get_addresses_map_query()->addresses(c.key)), c.readable);
        EXPECT_EQ(entry_ids(table.addresses_of_map_object(c.key)), c.readable);
        EXPECT_EQ(table.get_map2addr_query()->address_elem(c.key), c.order.empty() ? 0u : c.order.front());
    }
}

TEST(ObjectAddresses, LinkTableWinsOverIndexAndNeitherGivesNoQuery)
{
    city file;
    file.tables.add("map_to_addrelem", address_fixture::index({{12, {3}}}));
    file.tables.add("building_address", links());
    const auto base = file.open();
    const tbl_address_elem& table = address_table(*base);
    EXPECT_EQ(walk(*table.get_obj2addr_map_query(), 12), (ids{6, 5, 3}));
    EXPECT_EQ(entry_ids(table.get_addresses_map_query()->addresses(12)), (ids{6, 5, 3}));
    EXPECT_EQ(table.get_map2addr_query()->address_elem(12), 6u);
    EXPECT_EQ(table.get_map2addr_query()->address_elem(99), 0u);

    const auto bare = city().open();
    const tbl_address_elem& alone = address_table(*bare);
    EXPECT_EQ(alone.get_obj2addr_map_query(), nullptr);
    EXPECT_EQ(alone.get_obj2addr_fil_query(), nullptr);
    EXPECT_EQ(alone.get_addresses_map_query(), nullptr);
    EXPECT_EQ(alone.get_addresses_fil_query(), nullptr);
    EXPECT_EQ(alone.get_map2addr_query(), nullptr);
    EXPECT_EQ(alone.get_mapcoord_cached_query(), nullptr) << "needs a filial-to-address query";
    EXPECT_TRUE(alone.addresses_of_map_object(12).empty());
}

TEST(MapObjectQueries, LookupsAndCoordinates)
{
    struct Case
    {
        std::uint32_t id;
        unsigned int map_oid;
        bool coords;
        int x, y, z;
    };
    const Case cases[] = {
        {1, 10, true, 100, 200, 3}, {2, 10, true, 110, -210, 4}, {3, 0, false, 0, 0, 0},
        {6, 12, true, 700, 800, 0}, {0, 0, false, 0, 0, 0},      {7, 0, false, 0, 0, 0},
    };
    for (const bool with_coords : {true, false}) {
        city file;
        if (!with_coords)
            file.tables.add("address_elem", addresses({"map_y"}));   // map_x alone is no coordinate
        const auto base = file.open();
        const tbl_address_elem& table = address_table(*base);
        const auto mapoid = table.get_mapoid_query();
        const auto only = table.get_mapoid_only_query();
        EXPECT_EQ(table.get_mapcoord_scan_query(false) != nullptr, with_coords);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << (with_coords ? "" : " without coordinates"));
            EXPECT_EQ(mapoid->lookup(c.id), c.map_oid);
            EXPECT_EQ(mapoid->has_coords(), with_coords && c.coords);
            EXPECT_EQ(mapoid->map_x(), with_coords ? c.x : 0);
            EXPECT_EQ(mapoid->map_y(), with_coords ? c.y : 0);
            EXPECT_EQ(mapoid->map_z(), with_coords ? c.z : 0);
            EXPECT_EQ(only->map_oid(c.id), c.map_oid);
            EXPECT_EQ(table.map_oid_of(c.id), c.map_oid);
        }
    }
}

TEST(MapObjectQueries, NullTableThrowsEmptyRuntimeError)
{
    try {
        tbl_address_elem::get_mapoid_query(nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "");
    }
}

TEST(MapObjectQueries, CachedCoordinatesByAddressAndFilial)
{
    city file;
    db::table fil_address;
    fil_address.column(spec("fil", u32, grouped, true)).column(spec("address", u32, separate));
    fil_address.row({1u, 4u}).row({1u, 1u}).row({2u, 3u});   // filial 1 → 4, 1; filial 2 → 3 (no map object)
    file.tables.add("fil_address", fil_address);
    const auto base = file.open();
    const tbl_address_elem& table = address_table(*base);
    const auto cached = table.get_mapcoord_cached_query();
    ASSERT_NE(cached, nullptr);
    EXPECT_FALSE(cached->has_coords());
    EXPECT_EQ(cached->map_x(), 0);

    struct Step
    {
        bool by_filial;
        std::uint32_t key;
        unsigned int map_oid;
        bool coords;
        int x, y, z;
    };
    const Step steps[] = {
        {false, 1, 10, true, 100, 200, 3}, {false, 3, 0, false, 0, 0, 0}, {false, 1, 10, true, 100, 200, 3},
        {true, 1, 11, true, 300, 400, 5},  {true, 2, 0, false, 0, 0, 0},  {true, 3, 0, false, 0, 0, 0},
        {false, 3, 0, false, 0, 0, 0},     {false, 0, 0, false, 0, 0, 0}, {true, 1, 11, true, 300, 400, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.by_filial ? "filial " : "address ") << s.key);
        EXPECT_EQ(s.by_filial ? cached->lookup_fil(s.key) : cached->lookup(s.key), s.map_oid);
        EXPECT_EQ(cached->has_coords(), s.coords);
        EXPECT_EQ(cached->map_x(), s.x);
        EXPECT_EQ(cached->map_y(), s.y);
        EXPECT_EQ(cached->map_z(), s.z);
        if (s.by_filial)
            EXPECT_EQ(cached->has_coords_fil(s.key), s.coords);
    }
}

TEST(MapObjectQueries, ScansOfAddressesWithMapObjects)
{
    struct Row
    {
        unsigned int id, map_oid;
        int x, y, z;
        bool operator==(const Row& o) const
        {
            return id == o.id && map_oid == o.map_oid && x == o.x && y == o.y && z == o.z;
        }
    };
    const auto scan_all = [](tbl_address_elem::i_query_mapcoord_scan& scan) {
        std::vector<Row> rows;
        for (bool ok = scan.first(); ok; ok = scan.next())
            rows.push_back({scan.address_elem(), scan.map_oid(), scan.map_x(), scan.map_y(), scan.map_z()});
        return rows;
    };
    const auto base = city().open();
    const tbl_address_elem& table = address_table(*base);
    const std::vector<Row> every = {
        {1, 10, 100, 200, 3}, {2, 10, 110, -210, 4}, {4, 11, 300, 400, 5}, {5, 12, 500, 600, 6}, {6, 12, 700, 800, 0}};
    const std::vector<Row> directory = {every[0], every[2], every[3]};
    EXPECT_EQ(scan_all(*table.get_mapcoord_scan_query(false)), every);
    EXPECT_EQ(scan_all(*table.get_mapcoord_scan_query(true)), directory);

    const auto fill = table.get_unisearch_fill_query();
    std::vector<std::pair<unsigned int, std::wstring>> seen;
    for (bool ok = fill->first(); ok; ok = fill->next())
        seen.emplace_back(fill->street(), fill->building());
    const std::vector<std::pair<unsigned int, std::wstring>> expected = {
        {1, L"1"}, {1, L"2\u0410"}, {1, L"12"}, {2, L""}, {2, L"7\u043a1"}, {3, L"3"}};
    EXPECT_EQ(seen, expected);
}

TEST(AddressAliasTable, NamesAndAliases)
{
    EXPECT_EQ(VortData::tbl_address_alias::name_, "address_alias");
    EXPECT_EQ(&VortData::tbl_address_alias::table_name(), &VortData::tbl_address_alias::table_name());
    EXPECT_EQ(VortData::tbl_address_alias::table_name(), "address_alias");
    EXPECT_EQ(city().open()->get_table<VortData::tbl_address_alias>(), nullptr);

    city file;
    db::table aliases;
    aliases.column(spec("address", u32, grouped, true)).column(spec("alias", wide, separate));
    aliases.row({2u, L"\u0443\u0433\u043e\u043b \u041c\u0438\u0440\u0430"}).row({2u, L"corner"}).row({5u, L"back"});
    file.tables.add("address_alias", aliases);
    const auto base = file.open();
    const auto* table = base->get_table<VortData::tbl_address_alias>();
    ASSERT_NE(table, nullptr);
    const auto query = table->get_query();
    std::vector<std::wstring> seen;
    for (bool ok = query->first(2); ok; ok = query->next())
        seen.emplace_back(query->alias());
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"\u0443\u0433\u043e\u043b \u041c\u0438\u0440\u0430", L"corner"}));
    EXPECT_FALSE(query->first(3));
    EXPECT_EQ(table->get_alias_query()->first_alias_row(5), 3u);
}
