#pragma once

#include "tools/datafile_builder/column_writer.h"

#include <string>
#include <vector>

namespace demo_city {

// `source` with one more column after its own: row i gets values[i] (the column's default past
// the end of `values`). A column of the same name in `source` is dropped first, so a later
// group can extend another group's table without losing columns added in between.
inline datafile_builder::table with_appended_column(const datafile_builder::table& source,
                                                    const datafile_builder::column_spec& spec,
                                                    const std::vector<datafile_builder::cell>& values)
{
    datafile_builder::table out;
    std::vector<std::vector<datafile_builder::cell>> columns;
    for (std::size_t c = 0; c < source.columns().size(); ++c) {
        if (source.columns()[c].name == spec.name)
            continue;
        out.column(source.columns()[c]);
        columns.push_back(source.values(c));
    }
    out.column(spec);
    std::vector<datafile_builder::cell> cells(columns.size() + 1);
    for (std::size_t row = 0; row < source.row_count(); ++row) {
        for (std::size_t c = 0; c < columns.size(); ++c)
            cells[c] = columns[c][row];
        cells.back() = row < values.size() ? values[row] : spec.default_value;
        out.row(cells);
    }
    return out;
}

} // namespace demo_city
