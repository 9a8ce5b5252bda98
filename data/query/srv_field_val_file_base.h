#pragma once

#include "data/query/entry_locator.h"
#include "data/query/field_data_stream.h"
#include "data/query/srv_fld_data_file_gen.h"

#include <cstdint>
#include <optional>

namespace VortData {

// The cursor state and row/value location shared by the separate and grouped column readers.
// A reader and its copies share views and caches; each is used by one thread at a time.
class srv_field_val_file_base
{
public:
    std::uint32_t row() const { return row_; }
    bool positioned() const { return positioned_; }
    // The field's row count: the first row held by the segment table's sentinel.
    std::uint32_t row_count() const { return stream_.segments().last_key(); }
    // A hint before a seek to `row`: starts loading the segment table entry the seek reads.
    void prefetch(std::uint32_t row) const { stream_.segments().prefetch(row); }

protected:
    srv_field_val_file_base(const srv_fld_data_file_gen::data_file& file, std::uint32_t cache_size);
    srv_field_val_file_base(const srv_ifld_data_file_gen::data_file& file, std::uint32_t cache_size);

    // Moves the data position to the segment holding `row` and gives its first row; false
    // when the row lies before the first segment or at/after the sentinel, or the segment's
    // data offset lies beyond the data (an offset equal to the data size is a reachable,
    // empty segment).
    bool locate_row(std::uint32_t row, std::uint32_t& first_row);
    // Indexed fields: moves to the segment whose first value is the greatest not above `value`
    // and stands on its first row, positioned, value unread; false when there is none.
    bool locate_value_entry(std::uint32_t value, std::uint32_t& first_value);
    // The value answered by locate_value when no segment was found: not below the sentinel.
    std::uint32_t no_value(std::uint32_t value) const;

    field_data_stream stream_;
    std::optional<entry_locator> values_;
    std::uint32_t row_ = 0;
    bool positioned_ = false;
    bool value_read_ = false;
};

} // namespace VortData
