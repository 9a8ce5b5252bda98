#include "data/query/srv_fld_data_file_gen.h"

#include "data/container/named_block_list.h"
#include "data/container/vort_data_file.h"

namespace VortData {

srv_data_file_gen_base::srv_data_file_gen_base(const byte_view& keys, const byte_view& data)
    : keys_(keys, 8), data_(data)
{
}

srv_data_file_gen_base::srv_data_file_gen_base(const named_block_list& blocks, const std::string& key_block)
    : keys_(byte_view::of_view(blocks.get(key_block).view), 8),
      data_(byte_view::of_view(blocks.get(vort_data_file::field_data_block_name_).view))
{
}

srv_data_file_gen_base::~srv_data_file_gen_base() = default;

srv_fld_data_file_gen::srv_fld_data_file_gen(const named_block_list& field)
    : srv_data_file_gen_base(field, vort_data_file::field_dir_block_name_)
{
}

srv_ifld_data_file_gen::srv_ifld_data_file_gen(const named_block_list& field)
    : srv_fld_data_file_gen(field),
      idir_(byte_view::of_view(field.get(vort_data_file::field_idir_block_name_).view), 4)
{
}

srv_idx_data_file_gen::srv_idx_data_file_gen(const named_block_list& index)
    : srv_data_file_gen_base(index, vort_data_file::field_xdir_block_name_)
{
}

srv_fld_data_file_gen::srv_fld_data_file_gen(const byte_view& dir, const byte_view& data)
    : srv_data_file_gen_base(dir, data)
{
}

srv_ifld_data_file_gen::srv_ifld_data_file_gen(const byte_view& dir, const byte_view& idir, const byte_view& data)
    : srv_fld_data_file_gen(dir, data), idir_(idir, 4)
{
}

srv_idx_data_file_gen::srv_idx_data_file_gen(const byte_view& xdir, const byte_view& data)
    : srv_data_file_gen_base(xdir, data)
{
}

} // namespace VortData
