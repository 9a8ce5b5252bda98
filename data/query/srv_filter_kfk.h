#pragma once

#include <cstdint>

namespace VortData {

class qit_table_idxfilter;

// Free filter over a join: the rows of this table that some accepted row of another table
// refers to through its key column. The inner scan is driven by an index filter on that key
// column (a key-start filter, data_field_idxstart, to find the first key at or after a row)
// and carries the other table's own filters. Not owned; it must outlive the filter. Rows must
// be asked in ascending order. One thread.
class srv_filter_kfk
{
public:
    explicit srv_filter_kfk(qit_table_idxfilter* scan) : scan_(scan) {}

    // Drives the inner scan to its first accepted row whose key is at least `row`; false when
    // there is none.
    bool seek(std::uint32_t row);
    // The key at the inner scan's row minus the sought row; -1 after a failed seek.
    int distance() const;
    std::uint32_t sought_row() const { return row_; }

private:
    bool valid_ = false;
    std::uint32_t row_ = 0;
    qit_table_idxfilter* scan_;
};

} // namespace VortData
