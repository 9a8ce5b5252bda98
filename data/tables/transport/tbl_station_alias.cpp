#include "data/tables/transport/tbl_station_alias.h"

namespace VortData {

const std::string tbl_station_alias::name_ = tbl_station_alias::table_name();

const std::string& tbl_station_alias::table_name()
{
    static const std::string name = "station_alias";
    return name;
}

bool tbl_station_alias::check_prerequisites(const database&)
{
    return true;
}

tbl_station_alias::tbl_station_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "station") {}

tbl_station_alias::~tbl_station_alias() = default;

} // namespace VortData
