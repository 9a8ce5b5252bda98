#include "data/tables/address/tbl_district_alias.h"

namespace VortData {

const std::string tbl_district_alias::name_ = tbl_district_alias::table_name();

std::string tbl_district_alias::table_name()
{
    static const std::string name = "district_alias";
    return name;
}

tbl_district_alias::tbl_district_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "district") {}

} // namespace VortData
