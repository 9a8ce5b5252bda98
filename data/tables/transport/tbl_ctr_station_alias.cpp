#include "data/tables/transport/tbl_ctr_station_alias.h"

namespace VortData {

const std::string tbl_ctr_station_alias::name_ = tbl_ctr_station_alias::table_name();

const std::string& tbl_ctr_station_alias::table_name()
{
    static const std::string name = "ctr_station_alias";
    return name;
}

bool tbl_ctr_station_alias::check_prerequisites(const database&)
{
    return true;
}

tbl_ctr_station_alias::tbl_ctr_station_alias(const named_block_list& blocks, database&) : srv_alias_table_impl(blocks, "station") {}

tbl_ctr_station_alias::~tbl_ctr_station_alias() = default;

} // namespace VortData
