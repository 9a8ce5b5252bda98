#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;
class named_block_list;

// The alternative names of the organizations (block "org_alias"; key column "org"). Opens only
// with "org" present. Queries and failures are those of srv_alias_table_impl.
class tbl_org_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static std::string table_name();
    static bool check_prerequisites(const database& db);

    tbl_org_alias(const named_block_list& blocks, database& db);
    ~tbl_org_alias() override;
};

} // namespace VortData
