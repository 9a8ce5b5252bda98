#pragma once

#include "data/query/srv_fld_data_file_gen.h"
#include "data/columns/column_reader.h"

#include <cstdint>

namespace VortData {

// A fresh reader of column declaration C (a column_reader<...>) over `opener`, with the
// declaration's read cache: what a table scan or filter copies when a query adds the column.
template <class C, class G>
typename C::reader_type scan_reader(const G& opener)
{
    return typename C::reader_type(opener.get_data_file(), C::cache_size);
}

// The number of values of a field: the row its segment table's sentinel holds minus the first
// row of its first segment; 0 for an empty table. Reads only the opened segment table.
inline std::uint32_t field_value_count(const srv_fld_data_file_gen& opener)
{
    const keyed_entry_table& dir = opener.dir();
    return dir.last_key() >= dir.first_key() ? dir.last_key() - dir.first_key() : 0;
}

} // namespace VortData
