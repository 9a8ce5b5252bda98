#include "data/tables/address/tbl_territory.h"

#include "data/container/database.h"

namespace VortData {

const std::string& tbl_territory::table_name()
{
    static const std::string name = "territory";
    return name;
}

const std::string tbl_territory::name_ = tbl_territory::table_name();

tbl_territory::tbl_territory(const named_block_list& blocks, database& db)
    : srv_map_dictionary_impl(blocks, db.language_operations()), table_with_uid(blocks, db)
{
}

tbl_territory::~tbl_territory() = default;

} // namespace VortData
