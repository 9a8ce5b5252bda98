#pragma once

#include "data/tables/base/srv_dictionary_impl.h"

#include <string>

namespace VortData {

class database;

// The names of the sight types (block "sight_type"): a dictionary. Needs no other table.
class tbl_sight_type : public srv_dictionary_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    tbl_sight_type(const named_block_list& blocks, database& db);
    ~tbl_sight_type() override;
};

} // namespace VortData
