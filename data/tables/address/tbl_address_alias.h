#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;
class named_block_list;

// The alternative names of address elements (block "address_alias", key column "address"):
// everything else is the alias table base. Opens whenever the block exists; construction throws
// "unavailable part requested: " + "address" or "alias".
class tbl_address_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    tbl_address_alias(const named_block_list& blocks, database& db);
    ~tbl_address_alias() override;
};

} // namespace VortData
