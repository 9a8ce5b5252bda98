#include "data/tables/directory/tbl_org_alias.h"

#include "data/container/database.h"

namespace VortData {

const std::string tbl_org_alias::name_ = tbl_org_alias::table_name();

std::string tbl_org_alias::table_name()
{
    static const std::string name = "org_alias";
    return name;
}

bool tbl_org_alias::check_prerequisites(const database& db)
{
    return db.has_tbl_org();
}

tbl_org_alias::tbl_org_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "org") {}

tbl_org_alias::~tbl_org_alias() = default;

} // namespace VortData
