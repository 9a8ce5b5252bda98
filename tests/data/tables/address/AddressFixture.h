#pragma once

#include "tests/data/tables/base/DatabaseFixture.h"

#include "tests/data/tables/base/FixtureColumns.h"
#include "tools/datafile_builder/index_writer.h"

#include <set>
#include <string>
#include <vector>

// Small hand-made cities, streets and address elements for the address table tests.
namespace address_fixture {

namespace db = datafile_builder;

using namespace fixture_columns;

// A table of the columns `all` whose names are not in `left_out`, rows given for every column.
inline db::table select_columns(const std::vector<db::column_spec>& all, const std::vector<std::vector<db::cell>>& rows,
                                const std::set<std::string>& left_out)
{
    db::table table;
    for (const db::column_spec& column : all)
        table.column(column);
    for (const auto& row : rows)
        table.row(row);
    return without(table, left_out);
}

// Two cities; row 1 ("Москва") carries `default_flag`, row 2 the default flag set as well.
inline db::table cities(bool default_flag, const std::set<std::string>& left_out = {})
{
    return select_columns({spec("name", wide, separate), spec("map_oid", u32, separate),
                           spec("city_type", u32, separate), spec("default_city", flag, grouped)},
                          {{L"\u041c\u043e\u0441\u043a\u0432\u0430", 900u, 1u, default_flag},
                           {L"\u0422\u0432\u0435\u0440\u044c", 901u, 2u, true}},
                          left_out);
}

// Streets 1 "Ленина" (city 1), 2 "Мира" (city 2), 3 unnamed (city 1), 4 "Oak" (`city_of_4`).
inline db::table streets(unsigned int city_of_4 = 1)
{
    db::table table;
    table.column(spec("name", wide, separate))
        .column(spec("city", u32, grouped))
        .column(spec("is_map", flag, grouped))
        .column(spec("is_dir", flag, grouped));
    table.row({L"\u041b\u0435\u043d\u0438\u043d\u0430", 1u, true, true})
        .row({L"\u041c\u0438\u0440\u0430", 2u, true, true})
        .row({L"", 1u, true, true})
        .row({L"Oak", city_of_4, true, true});
    return table;
}

// Six address elements over streets 1..3:
// id street building priority map_oid is_map is_dir map_x map_y map_z importance n_street_list
inline db::table addresses(const std::set<std::string>& left_out = {})
{
    return select_columns(
        {spec("street", u32, grouped, true), spec("building", wide, separate), spec("priority", u32, separate),
         spec("map_oid", u32, separate), spec("is_map", flag, grouped), spec("is_dir", flag, grouped),
         spec("map_x", i32, separate), spec("map_y", i32, separate), spec("map_z", i32, separate),
         spec("importance", u32, grouped), spec("n_street_list", flag, grouped)},
        {
            {1u, L"1", 5u, 10u, true, true, 100, 200, 3, 7u, false},
            {1u, L"2\u0410", 2u, 10u, true, false, 110, -210, 4, 0u, true},
            {1u, L"12", 2u, 0u, false, true, 0, 0, 0, 1u, false},
            {2u, L"", 0u, 11u, true, true, 300, 400, 5, 2u, false},
            {2u, L"7\u043a1", 1u, 12u, false, true, 500, 600, 6, 3u, false},
            {3u, L"3", 0u, 12u, true, false, 700, 800, 0, 4u, false},
        },
        left_out);
}

// map object → address elements, rows of one map object together.
inline db::table building_addresses(const std::vector<std::pair<unsigned int, unsigned int>>& links)
{
    db::table table;
    table.column(spec("map_oid", u32, grouped, true)).column(spec("address", u32, separate));
    for (const auto& link : links)
        table.row({link.first, link.second});
    return table;
}

inline db::index_spec index(const std::vector<db::index_group>& groups)
{
    db::index_spec result;
    result.groups = groups;
    return result;
}

// "city" (default flag on row 1), "street" and "address_elem" as given, plus extra blocks.
struct city
{
    demo_city::city_tables tables;

    city()
    {
        tables.add("city", cities(true));
        tables.add("street", streets());
        tables.add("address_elem", addresses());
    }
    std::unique_ptr<VortData::database> open() const { return open_database(tables); }
};

} // namespace address_fixture
