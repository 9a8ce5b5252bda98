#pragma once

#include "data/columns/keyed_rows.h"

#include <cstdint>

namespace VortData {

// The rows of one key of a link table: an indexed key column stored as runs in ascending key
// order, and one unsigned column of linked ids (a map object's or a filial's address elements).
// select stands on the key's first row and counts its rows; value only while the last select or
// next returned true. One thread; reader errors pass through; the openers must outlive it.
template <std::uint32_t CacheSize>
class keyed_link_rows
{
public:
    keyed_link_rows(const srv_ifld_data_file_gen& key, const srv_fld_data_file_gen& linked)
        : rows_(key), linked_(add_column_scan<unsigned int, column_storage::separate, CacheSize>(rows_.scan(), linked))
    {
    }

    bool select(std::uint32_t key)
    {
        const bool found = rows_.select(key);
        count_ = found ? rows_.rows_left() : 0;
        return found;
    }
    // The rows of the last select; 0 before one and after a failed one.
    std::uint32_t count() const { return count_; }
    std::uint32_t value() { return linked_->value(); }
    bool next() { return rows_.next(); }

private:
    keyed_rows<column_storage::grouped, CacheSize> rows_;
    qit_table_scan::data_field_base<unsigned int>* linked_;   // owned by rows_
    std::uint32_t count_ = 0;
};

} // namespace VortData
