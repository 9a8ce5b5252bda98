#include "data/tables/address/tbl_division_alias.h"

namespace VortData {

const std::string tbl_division_alias::name_ = tbl_division_alias::table_name();

std::string tbl_division_alias::table_name()
{
    static const std::string name = "division_alias";
    return name;
}

tbl_division_alias::tbl_division_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "division") {}

} // namespace VortData
