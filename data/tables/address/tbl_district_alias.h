#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// "district_alias": further names of districts; "district" is the row each alias names.
// Needs no other table; shared and read-only. Construction throws std::runtime_error
// "unavailable part requested: district|alias".
class tbl_district_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_district_alias(const named_block_list& blocks, database& db);
};

} // namespace VortData
