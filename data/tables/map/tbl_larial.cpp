#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_larial_alias.h"

#include "data/container/database.h"

namespace VortData {

const std::string tbl_larial::name_ = tbl_larial::table_name();
const std::string tbl_larial_alias::name_ = tbl_larial_alias::table_name();

std::string tbl_larial::table_name()
{
    static const std::string name("larial");
    return name;
}

std::string tbl_larial_alias::table_name()
{
    static const std::string name("larial_alias");
    return name;
}

tbl_larial::tbl_larial(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db)
{
}

tbl_larial_alias::tbl_larial_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "larial")
{
}

} // namespace VortData
