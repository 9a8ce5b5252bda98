#pragma once

#include "tests/data/tables/base/DatabaseFixture.h"

#include "tools/datafile_builder/column_writer.h"
#include "tools/demo_city/demo_columns.h"

#include <string>
#include <utility>
#include <vector>

// Hand-made tables for the map, building and advertising table tests: short segments, so that
// even a few rows span several of them.
namespace map_test {

namespace db = datafile_builder;

using namespace demo_city::column_kinds;

inline db::column_spec col(const char* name, db::value_type type = u32, db::storage_kind storage = separate,
                           bool indexed = false)
{
    db::column_spec spec = demo_city::demo_column(name, type, storage, indexed);
    spec.rows_per_segment = 2;
    return spec;
}

// A table of unsigned separate columns (the first one indexed when `indexed`).
inline db::table uint_table(const std::vector<const char*>& names, const std::vector<std::vector<db::cell>>& rows,
                            bool indexed = true)
{
    db::table table;
    for (std::size_t i = 0; i < names.size(); ++i)
        table.column(col(names[i], u32, separate, indexed && i == 0));
    for (const auto& row : rows)
        table.row(row);
    return table;
}

// The same table without column `drop`.
inline db::table without(const std::vector<std::pair<db::column_spec, std::vector<db::cell>>>& columns,
                         const std::string& drop)
{
    db::table table;
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].first.name != drop) {
            table.column(columns[i].first);
            kept.push_back(i);
        }
    const std::size_t rows = columns.empty() ? 0 : columns.front().second.size();
    for (std::size_t r = 0; r < rows; ++r) {
        std::vector<db::cell> row;
        for (std::size_t i : kept)
            row.push_back(columns[i].second[r]);
        table.row(row);
    }
    return table;
}

} // namespace map_test
