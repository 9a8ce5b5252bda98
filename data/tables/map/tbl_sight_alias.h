#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// Further names of sights (block "sight_alias"; key column "sight", text "alias"). Needs no
// other table; queries and failures are those of srv_alias_table_impl.
class tbl_sight_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();

    // The database is not kept.
    tbl_sight_alias(const named_block_list& blocks, database& db);
    ~tbl_sight_alias() override;
};

} // namespace VortData
