#pragma once

#include "data/columns/table_scan_columns.h"

#include <cstdint>

namespace VortData {

// A cursor over the rows of one key of a table whose indexed key column stores its rows in
// ascending key order (a filial's rows of a detail table, an organization's rubric rows).
// Column scans added to scan() follow it. One thread; reader errors pass through.
template <column_storage S, std::uint32_t CacheSize>
class keyed_rows
{
public:
    explicit keyed_rows(const srv_ifld_data_file_gen& key_column) { add_index_driver<S, CacheSize>(scan_, key_column); }

    // Stands on the key's first row; false when the key has none.
    bool select(std::uint32_t key) { return scan_.find_value(key); }
    // Stands on exactly `row`; false when the table has no such row.
    bool select_row(std::uint32_t row) { return scan_.goto_row(row); }
    // The key's next row; false after its last (and after select_row).
    bool next() { return scan_.next(1); }
    std::uint32_t current_row() const { return scan_.row(); }
    // Rows of the key from the current row on (right after select: all of them).
    std::uint32_t rows_left() const { return scan_.driving_scan()->run_length(); }

    qit_table_scan& scan() { return scan_; }

private:
    qit_table_idxfilter scan_;
};

} // namespace VortData
