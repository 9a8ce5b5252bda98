#include "data/tables/directory/tbl_extra_attr_alias.h"

namespace VortData {

const std::string tbl_extra_attr_alias::name_ = tbl_extra_attr_alias::table_name();

std::string tbl_extra_attr_alias::table_name()
{
    static const std::string name = "extra_attr_alias";
    return name;
}

tbl_extra_attr_alias::tbl_extra_attr_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "extra_attr") {}

} // namespace VortData
