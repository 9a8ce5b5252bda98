#include "data/tables/directory/tbl_plusone_type.h"

#include "data/container/database.h"

namespace VortData {

const std::string tbl_plusone_type::name_ = tbl_plusone_type::table_name();

std::string tbl_plusone_type::table_name()
{
    static const std::string name = "plusone_type";
    return name;
}

tbl_plusone_type::tbl_plusone_type(const named_block_list& blocks, database& db)
    : srv_dictionary_impl(blocks, db.language_operations())
{
}

} // namespace VortData
