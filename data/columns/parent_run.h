#pragma once

#include "data/query/srv_field_grouped_val_file.h"
#include "data/query/srv_fld_data_file_gen.h"

#include <cstdint>

namespace VortData {

// The parent link of a child table whose rows are stored in parent order (the indexed, grouped
// column naming each row's parent row): the parent of a row, and the run of rows under one
// parent. Holds its own reader (16 KB) over the opener, which must outlive it. One thread at a
// time; reader errors of a damaged column pass through. 0 is "none" everywhere.
class parent_run_reader
{
public:
    static constexpr std::uint32_t cache_size = 0x4000;

    explicit parent_run_reader(const srv_ifld_data_file_gen& column)
        : reader_(column.get_data_file(), cache_size)
    {
    }

    // The parent row of `row`; 0 when the column does not hold the row.
    std::uint32_t parent_of(std::uint32_t row) { return reader_.seek(row) ? reader_.value() : 0; }

    // The first row under `parent`; 0 when it has none. Remembers the run for found_count.
    std::uint32_t find(std::uint32_t parent)
    {
        count_ = 0;
        if (parent == 0 || !reader_.seek_value(parent) || reader_.value() != parent)
            return 0;
        count_ = reader_.run_length();
        return reader_.run_start();
    }

    // The rows of the run found by the last successful find; 0 after a failed one.
    std::uint32_t found_count() const { return count_; }

private:
    srv_field_grouped_val_file<unsigned int, srv_ifld_data_file_gen::data_file> reader_;
    std::uint32_t count_ = 0;
};

} // namespace VortData
