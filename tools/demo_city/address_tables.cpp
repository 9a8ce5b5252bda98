#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

using namespace column_kinds;

// The "uid_gtk" of each table's rows, so that uids of different tables never meet; "uid_pk" is
// the row plus the base.
constexpr std::uint32_t city_gtk = 0xC1000, address_gtk = 0xA1000, city_pk_base = 7000, address_pk_base = 100000;

// Row 1 is the default city.
void add_cities(const city_plan& plan, std::mt19937& rng, city_tables& tables)
{
    db::table types;
    types.column(demo_column("name", wide, separate)).column(demo_column("name_abbr", wide, separate));
    types.row({L"\u0433\u043e\u0440\u043e\u0434", L"\u0433."})
        .row({L"\u043f\u043e\u0441\u0451\u043b\u043e\u043a", L"\u043f\u043e\u0441."})
        .row({L"village", L"vil."});
    tables.add("city_type", types);

    db::table cities;
    cities.column(demo_column("name", wide, separate))
        .column(demo_column("map_oid", u32, separate))
        .column(demo_column("city_type", u32, separate))
        .column(demo_column("default_city", flag, grouped));
    with_uid_columns(cities);
    for (std::uint32_t row = 1; row <= plan.cities; ++row) {
        const std::wstring name = pick_name(rng, row % 2 == 1) + L"\u0441\u043a";
        cities.row({name, plan.buildings + row, row == 1 ? 1u : draw_between(rng, 1, 3), row == 1, city_gtk,
                    city_pk_base + row});
    }
    tables.add("city", cities);
}

std::wstring house_number(std::mt19937& rng)
{
    static const wchar_t* const kSuffixes[] = {L"", L"", L"", L"\u0410", L"\u043a1", L"/2"};
    return std::to_wstring(draw_between(rng, 1, 150)) + kSuffixes[draw_between(rng, 0, 5)];
}

struct address
{
    std::uint32_t street;
    std::wstring building;
    std::uint32_t map_oid;
};

// Address elements sorted by street (the indexed column); about one in eight has no building.
std::vector<address> draw_addresses(const city_plan& plan, std::mt19937& rng)
{
    std::vector<address> result(plan.addresses);
    for (address& a : result) {
        a.street = draw_between(rng, 1, plan.streets);
        a.building = house_number(rng);
        a.map_oid = draw_between(rng, 0, 7) == 0 ? 0 : draw_between(rng, 1, plan.buildings);
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const address& a, const address& b) { return a.street < b.street; });
    return result;
}

void add_address_elements(const city_plan& plan, const std::vector<address>& addresses, std::mt19937& rng,
                          city_tables& tables)
{
    db::table elements;
    elements.column(demo_column("street", u32, grouped, true))
        .column(demo_column("building", wide, separate))
        .column(demo_column("priority", u32, separate))
        .column(demo_column("map_oid", u32, separate))
        .column(demo_column("is_map", flag, grouped))
        .column(demo_column("is_dir", flag, grouped))
        .column(demo_column("map_x", sint, separate))
        .column(demo_column("map_y", sint, separate))
        .column(demo_column("map_z", sint, separate))
        .column(demo_column("importance", u32, grouped))
        .column(demo_column("n_street_list", flag, grouped));
    with_uid_columns(elements);
    std::uint32_t id = 0;
    for (const address& a : addresses) {
        const bool on_map = a.map_oid != 0;
        // An address on the map stands at the middle of its building.
        const map_point at = on_map ? building_footprint(plan, a.map_oid).centre() : map_point();
        const int x = at.x, y = at.y;
        const int z = on_map ? int(draw_between(rng, 0, 40)) : 0;
        elements.row({a.street, a.building, draw_between(rng, 0, 5), a.map_oid, on_map, draw_between(rng, 0, 3) != 0, x, y, z,
                      draw_between(rng, 0, 3), draw_between(rng, 0, 9) == 0, address_gtk, address_pk_base + ++id});
    }
    tables.add("address_elem", elements);
}

// One row per address element with a building, the rows of one building next to each other.
void add_building_addresses(const std::vector<address>& addresses, city_tables& tables)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> links;   // (map object, address element)
    for (std::uint32_t id = 1; id <= addresses.size(); ++id)
        if (addresses[id - 1].map_oid != 0)
            links.emplace_back(addresses[id - 1].map_oid, id);
    std::sort(links.begin(), links.end());
    db::table table;
    table.column(demo_column("map_oid", u32, grouped, true)).column(demo_column("address", u32, separate));
    for (const auto& link : links)
        table.row({link.first, link.second});
    tables.add("building_address", table);
}

// Every fifth address element has an alias or two.
void add_address_aliases(const std::vector<address>& addresses, std::mt19937& rng, city_tables& tables)
{
    db::table table = alias_table("address");
    for (std::uint32_t id = 5; id <= addresses.size(); id += 5)
        for (std::uint32_t n = draw_between(rng, 1, 2); n > 0; --n)
            table.row({id, pick_name(rng, n == 1) + L" " + addresses[id - 1].building});
    tables.add("address_alias", table);
}

} // namespace

void add_address_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("address");
    add_cities(plan, rng, tables);
    const std::vector<address> addresses = draw_addresses(plan, rng);
    add_address_elements(plan, addresses, rng, tables);
    add_building_addresses(addresses, tables);
    add_address_aliases(addresses, rng, tables);
}

} // namespace demo_city
