#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// Other names of territories (block "territory_alias"), each under the row of its territory
// (column "territory"). Needs no other table; shared and failing like every alias table.
class tbl_territory_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static const std::string& table_name();

    // The database is not kept.
    tbl_territory_alias(const named_block_list& blocks, database& db);
    ~tbl_territory_alias() override;
};

} // namespace VortData
