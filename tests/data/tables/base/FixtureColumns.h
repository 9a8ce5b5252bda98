#pragma once

#include "tools/datafile_builder/column_writer.h"
#include "tools/demo_city/demo_columns.h"

#include <set>
#include <string>
#include <vector>

// Columns of hand-made test tables: demo columns cut into segments of two rows, so that look-ups
// cross segment boundaries even in a few rows.
namespace fixture_columns {

namespace db = datafile_builder;

inline db::column_spec spec(const char* name, db::value_type type, db::storage_kind storage, bool indexed = false)
{
    db::column_spec column = demo_city::demo_column(name, type, storage, indexed);
    column.rows_per_segment = 2;
    return column;
}

using demo_city::column_kinds::flag;
using demo_city::column_kinds::grouped;
using demo_city::column_kinds::separate;
using demo_city::column_kinds::wide;
// The numbers under names that stay clear of the global `u32`.
constexpr auto u32 = demo_city::column_kinds::u32;
constexpr auto i32 = demo_city::column_kinds::sint;

// `full` without the named columns (a data file of an older make).
inline db::table without(const db::table& full, const std::set<std::string>& dropped)
{
    db::table out;
    std::vector<std::vector<db::cell>> kept;
    for (std::size_t c = 0; c < full.columns().size(); ++c) {
        if (dropped.count(full.columns()[c].name) == 0) {
            out.column(full.columns()[c]);
            kept.push_back(full.values(c));
        }
    }
    for (std::size_t r = 0; r < full.row_count(); ++r) {
        std::vector<db::cell> cells;
        for (const auto& column : kept)
            cells.push_back(column[r]);
        out.row(cells);
    }
    return out;
}

} // namespace fixture_columns
