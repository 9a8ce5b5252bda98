#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// Further names of public-transport routes (block "ctr_route_alias"): the key column
// "ctr_route" holds rows of tbl_ctr_route. Shared and read-only like every alias table;
// construction throws like srv_alias_table_impl.
class tbl_ctr_route_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    // The database is not kept.
    tbl_ctr_route_alias(const named_block_list& blocks, database& db);
    ~tbl_ctr_route_alias() override;
};

} // namespace VortData
