#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace demo_city {

namespace {

namespace db = datafile_builder;

// A column of a table by name, or the row numbers themselves (an empty name).
struct column_ref
{
    const char* table;
    const char* column;   // "" for the row number
};

// An index "key side -> value side": for every row of the key table, its key; the values are
// those of the value table's rows whose link equals the key row's link. Key and value tables
// may be one table linked through the row itself (the common case). A value link may first be
// translated through a column of a third table (`through`: its row = the link), and a key link
// likewise (`key_through`).
struct derivation
{
    const char* index;
    column_ref key;
    column_ref value;
    const char* key_link = "";     // column of the key table; "" for its row
    const char* value_link = "";   // column of the value table; "" for its row
    column_ref through = {nullptr, ""};
    column_ref key_through = {nullptr, ""};
};

// The values of `column` (or the row numbers) of `table`; false when the column is absent.
bool column_numbers(const db::table& table, const char* column, std::vector<std::uint32_t>& out)
{
    const std::vector<db::column_spec>& columns = table.columns();
    const std::uint32_t first_row = columns.empty() ? 1 : std::max<std::uint32_t>(columns.front().first_row, 1);
    out.clear();
    if (*column == '\0') {
        for (std::size_t i = 0; i < table.row_count(); ++i)
            out.push_back(first_row + std::uint32_t(i));
        return true;
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].name == column) {
            for (const db::cell& cell : table.values(c))
                out.push_back(number_of(cell));
            return true;
        }
    }
    return false;
}

// Replaces each row number in `links` by that row's value of `through`; out-of-range rows by 0.
bool translate(const city_tables& tables, const column_ref& through, std::vector<std::uint32_t>& links)
{
    const db::table* table = tables.find(through.table);
    std::vector<std::uint32_t> values;
    if (table == nullptr || !column_numbers(*table, through.column, values))
        return false;
    std::vector<std::uint32_t> rows;
    column_numbers(*table, "", rows);
    const std::uint32_t first_row = rows.empty() ? 1 : rows.front();
    for (std::uint32_t& link : links)
        link = link >= first_row && link - first_row < values.size() ? values[link - first_row] : 0;
    return true;
}

// Adds the index when both tables and all four columns exist; keys and values 0 mean "none"
// and are left out, as are keys without values.
void derive(const city_tables& tables, const derivation& d, city_tables& out)
{
    if (out.has(d.index))
        return; // written by the group of its tables
    const db::table* key_table = tables.find(d.key.table);
    const db::table* value_table = tables.find(d.value.table);
    if (key_table == nullptr || value_table == nullptr)
        return;
    std::vector<std::uint32_t> keys, key_links, values, value_links;
    if (!column_numbers(*key_table, d.key.column, keys) || !column_numbers(*key_table, d.key_link, key_links) ||
        !column_numbers(*value_table, d.value.column, values) ||
        !column_numbers(*value_table, d.value_link, value_links))
        return;
    if (d.through.table != nullptr && !translate(tables, d.through, value_links))
        return;
    if (d.key_through.table != nullptr && !translate(tables, d.key_through, key_links))
        return;
    std::map<std::uint32_t, std::set<std::uint32_t>> by_link;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != 0 && value_links[i] != 0)
            by_link[value_links[i]].insert(values[i]);
    std::map<std::uint32_t, std::set<std::uint32_t>> groups;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto linked = by_link.find(key_links[i]);
        if (keys[i] != 0 && linked != by_link.end())
            groups[keys[i]].insert(linked->second.begin(), linked->second.end());
    }
    out.add(d.index, demo_index(groups));
}

// One table: rows grouped by a column's value (the key) to their row numbers.
derivation by_column(const char* index, const char* table, const char* column)
{
    return {index, {table, column}, {table, ""}};
}

const derivation kDerivations[] = {
    by_column("map_to_city", "city", "map_oid"),
    by_column("map_to_addrelem", "address_elem", "map_oid"),
    {"street_to_map", {"address_elem", "street"}, {"address_elem", "map_oid"}},
    {"map_to_street", {"address_elem", "map_oid"}, {"address_elem", "street"}},
    by_column("map_to_poi", "poi", "map_oid"),
    by_column("map_to_sight", "sight", "map_oid"),
    by_column("map_bld_to_sight", "sight", "map_oid_bld"),
    {"poi_to_fil", {"poi", ""}, {"fil_address", "fil"}, "building_map_oid", "address", {"address_elem", "map_oid"}},
    {"map_to_fil", {"address_elem", "map_oid"}, {"fil_address", "fil"}, "", "address"},
    {"fil_to_addrelem", {"fil_address", "fil"}, {"fil_address", "address"}},
    {"addrelem_to_fil", {"fil_address", "address"}, {"fil_address", "fil"}},
    // A filial's doors are those of the buildings at its addresses.
    {"fil_to_doors", {"fil_address", "fil"}, {"map_to_doors", "door_map_oid"}, "address", "obj_map_oid",
     {nullptr, ""}, {"address_elem", "map_oid"}},
    by_column("district_to_fil", "fil", "district"),
    {"rub_to_org", {"org_rub", "rub"}, {"org_rub", "org"}},
    by_column("fil_to_discounts", "ad_discounts", "fil"),
    by_column("org_to_discounts", "ad_discounts", "org"),
    by_column("map_to_territory", "territory", "map_oid"),
    by_column("map_to_district", "district", "map_oid"),
    by_column("map_to_landmark", "landmark", "map_oid"),
    by_column("map_to_parking", "parking", "map_oid"),
    by_column("map_to_larial", "larial", "map_oid"),
    by_column("map_to_road_name", "road_name", "map_oid"),
    {"road_name_to_map", {"road_name", ""}, {"road_name", "map_oid"}},
    {"edge_to_interchange", {"interchange_crossroad", "edge"}, {"interchange_crossroad", "interchange"}},
    by_column("map_to_edge", "route_edge", "map_oid"),
    {"edge_to_road_name", {"route_edge", ""}, {"road_name", ""}, "map_oid", "map_oid"},
    by_column("maphash_to_route", "ctr_route", "map_hash"),
    by_column("maphash_to_st_stop", "ctr_st_stop", "map_hash"),
    by_column("st_stop_to_rt_stop", "ctr_rt_stop", "st_stop"),
};

// The tables whose rows carry uids, each with its primary-key index "pk_to_" + name.
const char* const kUidTables[] = {
    "address_elem", "city",         "crossroad",    "ctr_route",    "ctr_st_stop",        "ctr_station",
    "district",     "division",     "fil",          "geo_umlrcity", "geo_umlrhous",       "geo_umlrroad",
    "geo_umlrulic", "larial",       "metarub",      "org",          "road_name",          "rub1",
    "rub2",         "rub3",         "rub3_advertisement", "rub3_extra_attr", "sight",     "street",
    "territory",    "tr_route",
};

} // namespace

void add_index_tables(const city_plan&, city_tables& tables)
{
    for (const derivation& d : kDerivations)
        derive(tables, d, tables);
    for (const char* table : kUidTables) {
        const std::string index = std::string("pk_to_") + table;
        derive(tables, by_column(index.c_str(), table, "uid_pk"), tables);
    }
}

} // namespace demo_city
