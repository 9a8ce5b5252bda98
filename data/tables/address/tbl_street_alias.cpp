#include "data/tables/address/tbl_street_alias.h"

namespace VortData {

const std::string& tbl_street_alias::table_name()
{
    static const std::string name = "street_alias";
    return name;
}

const std::string tbl_street_alias::name_ = tbl_street_alias::table_name();

tbl_street_alias::tbl_street_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "street") {}

tbl_street_alias::~tbl_street_alias() = default;

} // namespace VortData
