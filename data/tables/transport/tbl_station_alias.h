#pragma once

#include "data/tables/base/srv_alias_table_impl.h"

#include <string>

namespace VortData {

class database;

// Further names of the stations of tbl_station_name (block "station_alias"): the key column
// "station" holds its rows. Shared and read-only like every alias table;
// construction throws like srv_alias_table_impl.
class tbl_station_alias : public srv_alias_table_impl
{
public:
    static const std::string name_;
    static const std::string& table_name();
    static bool check_prerequisites(const database& db);

    // The database is not kept.
    tbl_station_alias(const named_block_list& blocks, database& db);
    ~tbl_station_alias() override;
};

} // namespace VortData
