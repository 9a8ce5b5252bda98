#include "data/tables/address/tbl_territory_alias.h"

namespace VortData {

const std::string& tbl_territory_alias::table_name()
{
    static const std::string name = "territory_alias";
    return name;
}

const std::string tbl_territory_alias::name_ = tbl_territory_alias::table_name();

tbl_territory_alias::tbl_territory_alias(const named_block_list& blocks, database&)
    : srv_alias_table_impl(blocks, "territory")
{
}

tbl_territory_alias::~tbl_territory_alias() = default;

} // namespace VortData
