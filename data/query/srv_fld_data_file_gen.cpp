#include "data/query/srv_fld_data_file_gen.h"

namespace VortData {

srv_data_file_gen_base::srv_data_file_gen_base(const byte_view& keys, const byte_view& data)
    : keys_(keys, 8), data_(data)
{
}

srv_data_file_gen_base::~srv_data_file_gen_base() = default;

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
