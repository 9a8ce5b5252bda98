#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// "extra_attr_alias": further names of rubric extra attributes; "extra_attr" is the row each alias names.
// Needs no other table; shared and read-only. Construction throws std::runtime_error
// "unavailable part requested: extra_attr|alias".
class tbl_extra_attr_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_extra_attr_alias(const named_block_list& blocks, database& db);
};

} // namespace VortData
