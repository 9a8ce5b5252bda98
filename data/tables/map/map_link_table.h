#pragma once

#include "data/query/qit_table_idxfilter.h"
#include "data/query/srv_fld_data_file_gen.h"
#include "data/container/table_base.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace VortData {

class named_block_list;

// A map object key: the layer id (a row of "map_layer") and the object's number in that layer.
struct map_object_key
{
    std::uint32_t layer_id = 0;
    std::uint32_t map_oid = 0;
    bool operator==(const map_object_key& other) const
    {
        return layer_id == other.layer_id && map_oid == other.map_oid;
    }
    bool operator!=(const map_object_key& other) const { return !(*this == other); }
};

// The layout shared by the tables that link a map object to something else: an index column
// of map oids (rows ascending by it, so the rows of one map oid are consecutive) and N unsigned
// columns read beside it, all mandatory. Construction throws std::runtime_error "unavailable
// part requested: " + the first missing column. Read-only after construction and shared by all
// threads; its cursors belong to one thread each and must not outlive the table.
template <std::size_t N>
class map_link_table : public table_base
{
public:
    // The rows of one map oid. Values only after select or next returned true; reader errors
    // of damaged data pass through.
    class cursor
    {
    public:
        cursor(const map_link_table& table, const std::array<std::uint32_t, N>& cache_sizes);
        // Stands on the first row of `map_oid`; false when no row has it.
        bool select(std::uint32_t map_oid) { return scan_.find_value(map_oid); }
        // The next row of the selected map oid; false after its last row.
        bool next() { return scan_.next(1); }
        // Column i (0-based, after the index column) of the current row.
        std::uint32_t value(std::size_t i) { return values_[i]->value(); }
        // select(map_oid), then the first of its rows whose column `layer_column` equals `layer`.
        bool find(std::uint32_t map_oid, std::size_t layer_column, std::uint32_t layer);

    private:
        qit_table_idxfilter scan_;
        std::array<qit_table_scan::data_field_base<unsigned int>*, N> values_{};
    };

    const srv_ifld_data_file_gen& key_field() const { return key_; }
    const srv_fld_data_file_gen& column(std::size_t i) const { return columns_[i]; }

protected:
    // `names`: the index column first, then the N value columns, opened in this order.
    map_link_table(const named_block_list& blocks, const std::array<const char*, N + 1>& names);

private:
    srv_ifld_data_file_gen key_;
    std::vector<srv_fld_data_file_gen> columns_;
};

extern template class map_link_table<2>;
extern template class map_link_table<3>;

} // namespace VortData
