#include "data/tables/address/tbl_address_alias.h"

namespace VortData {

const std::string& tbl_address_alias::table_name()
{
    static const std::string name = "address_alias";
    return name;
}

const std::string tbl_address_alias::name_ = tbl_address_alias::table_name();

bool tbl_address_alias::check_prerequisites(const database&)
{
    return true;
}

tbl_address_alias::tbl_address_alias(const named_block_list& blocks, database&)
    : srv_alias_table_impl(blocks, "address")
{
}

tbl_address_alias::~tbl_address_alias() = default;

} // namespace VortData
