#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// "division_alias": further names of divisions; "division" is the row each alias names.
// Needs no other table; shared and read-only. Construction throws std::runtime_error
// "unavailable part requested: division|alias".
class tbl_division_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_division_alias(const named_block_list& blocks, database& db);
};

} // namespace VortData
