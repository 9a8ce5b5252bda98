#pragma once

#include "data/query/qit_table_idxfilter.h"
#include "data/columns/column_reader.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace VortData {

// Adds to `scan` a column scan over the column of `opener`, declared by its value type T, its
// storage S and its read cache; null when the column is absent (null opener). The scan owns
// what it returns; the opener must outlive the scan.
template <class T, column_storage S, std::uint32_t CacheSize, class G>
qit_table_scan::data_field_base<T>* add_column_scan(qit_table_scan& scan, const G* opener)
{
    if (opener == nullptr)
        return nullptr;
    return scan.add_field_scan(column_reader_type<T, S, G>(opener->get_data_file(), CacheSize));
}

template <class T, column_storage S, std::uint32_t CacheSize, class G,
          class = typename std::enable_if<!std::is_pointer<G>::value>::type>
qit_table_scan::data_field_base<T>* add_column_scan(qit_table_scan& scan, const G& opener)
{
    return add_column_scan<T, S, CacheSize>(scan, &opener);
}

template <class T, column_storage S, std::uint32_t CacheSize, class G>
qit_table_scan::data_field_base<T>* add_column_scan(qit_table_scan& scan, const std::unique_ptr<G>& opener)
{
    return add_column_scan<T, S, CacheSize>(scan, opener.get());
}

// Makes the indexed column `key` (storage S) the driving equality filter of `scan`: find_value
// then stands on the first row of a key and next(1) walks that key's rows only.
template <column_storage S, std::uint32_t CacheSize>
auto add_index_driver(qit_table_idxfilter& scan, const srv_ifld_data_file_gen& key)
{
    return scan.add_idxfilter(column_reader_type<unsigned int, S, srv_ifld_data_file_gen>(key.get_data_file(), CacheSize));
}

// The value on which a column scan stands, or the column's fallback when the column is absent.
template <class T>
T scan_value(qit_table_scan::data_field_base<T>* scan, T fallback = T())
{
    return scan != nullptr ? scan->value() : fallback;
}

// A text on which a column scan stands; null for an absent column, a missing or an empty text.
inline const wchar_t* scan_text_or_null(qit_table_scan::data_field_base<const wchar_t*>* scan)
{
    const wchar_t* text = scan_value<const wchar_t*>(scan, nullptr);
    return text != nullptr && text[0] != 0 ? text : nullptr;
}

} // namespace VortData
