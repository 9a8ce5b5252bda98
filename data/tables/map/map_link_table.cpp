#include "data/tables/map/map_link_table.h"

#include "data/columns/field_block.h"
#include "data/columns/table_scan_columns.h"

namespace VortData {

template <std::size_t N>
map_link_table<N>::map_link_table(const named_block_list& blocks, const std::array<const char*, N + 1>& names)
    : key_(open_field<srv_ifld_data_file_gen>(blocks, names[0]))
{
    columns_.reserve(N);
    for (std::size_t i = 1; i <= N; ++i)
        columns_.push_back(open_field<srv_fld_data_file_gen>(blocks, names[i]));
}

template <std::size_t N>
map_link_table<N>::cursor::cursor(const map_link_table& table, const std::array<std::uint32_t, N>& cache_sizes)
{
    add_index_driver<column_storage::separate, 0x4000>(scan_, table.key_);
    for (std::size_t i = 0; i < N; ++i)
        values_[i] = scan_.add_field_scan(srv_field_separate_val_file<unsigned int, srv_fld_data_file_gen::data_file>(
            table.columns_[i].get_data_file(), cache_sizes[i]));
}

template <std::size_t N>
bool map_link_table<N>::cursor::find(std::uint32_t map_oid, std::size_t layer_column, std::uint32_t layer)
{
    for (bool found = select(map_oid); found; found = next())
        if (value(layer_column) == layer)
            return true;
    return false;
}

template class map_link_table<2>;
template class map_link_table<3>;

} // namespace VortData
