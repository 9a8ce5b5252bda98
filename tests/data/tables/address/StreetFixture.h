#pragma once

#include "tests/data/tables/base/DatabaseFixture.h"

#include "tools/demo_city/demo_columns.h"

#include <cstdint>
#include <vector>

// Small street tables for the street tests: three cities and the streets given.
namespace street_fixture {

namespace db = datafile_builder;
using demo_city::demo_column;

inline const auto wide = db::value_type::wide_text;
inline const auto number = db::value_type::uint32;
inline const auto flag = db::value_type::boolean;
inline const auto separate = db::storage_kind::separate;
inline const auto grouped = db::storage_kind::grouped;

struct street_row
{
    std::uint32_t city;
    const wchar_t* name;
    bool is_map, is_dir;
    std::uint32_t importance;
    const wchar_t* name_d;
    const wchar_t* name_v;
};

// Three cities; row 1 carries the default-city flag when `default_city` is set.
inline db::table cities(bool default_city)
{
    db::table table;
    table.column(demo_column("name", wide, separate)).column(demo_column("default_city", flag, grouped));
    table.row({L"\u041c\u043e\u0441\u043a\u0432\u0430", default_city})
        .row({L"Tula", false})
        .row({L"\u0422\u0432\u0435\u0440\u044c", false});
    return table;
}

inline db::table streets(const std::vector<street_row>& rows, bool optional_columns)
{
    db::table table;
    table.column(demo_column("city", number, grouped))
        .column(demo_column("name", wide, separate))
        .column(demo_column("is_map", flag, grouped))
        .column(demo_column("is_dir", flag, grouped));
    if (optional_columns)
        table.column(demo_column("importance", number, grouped))
            .column(demo_column("name_d", wide, grouped))
            .column(demo_column("name_v", wide, grouped));
    for (const street_row& r : rows) {
        if (optional_columns)
            table.row({r.city, r.name, r.is_map, r.is_dir, r.importance, r.name_d, r.name_v});
        else
            table.row({r.city, r.name, r.is_map, r.is_dir});
    }
    return table;
}

inline const std::vector<street_row> kStreets = {
    {1, L"\u0443\u043b\u0438\u0446\u0430 \u041b\u0435\u043d\u0438\u043d\u0430", true, true, 3,
     L"\u0443\u043b\u0438\u0446\u0435 \u041b\u0435\u043d\u0438\u043d\u0430",
     L"\u0443\u043b\u0438\u0446\u0443 \u041b\u0435\u043d\u0438\u043d\u0430"},
    {1, L"Oak Street", false, true, 0, L"", L""},
    {2, L"Tula", true, false, 5, L"d", L"v"},
    {2, L"", false, false, 1, L"", L""},
    {3, L"River Lane", true, true, 2, L"", L""},
};

// A data directory with the cities and the streets given.
inline demo_city::city_tables street_city(const std::vector<street_row>& rows, bool default_city = true,
                                          bool optional_columns = true)
{
    demo_city::city_tables tables;
    tables.add("city", cities(default_city));
    tables.add("street", streets(rows, optional_columns));
    return tables;
}

} // namespace street_fixture
