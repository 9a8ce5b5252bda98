#include "data/tables/table_getter.h"
#include "data/tables/table_with_uid.h"

namespace VortData {

// The tables searched for a uid, first match wins. Each uid-carrying table class joins both
// lists at its place when it is added, as {table_getter<idx_pk_to_table<T>>, table_getter<T>}.
// Long list order: fil, org, rub3, address_elem, rub2, rub1, city, tr_route, ctr_route,
// district, geo_umlrcity, geo_umlrhous, ctr_station, larial, ctr_st_stop, territory, sight,
// geo_umlrroad, geo_umlrulic, street, road_name, rub3_advertisement, crossroad, division,
// rub3_extra_attr. The short list is the same without geo_umlrcity,
// geo_umlrhous, geo_umlrroad, geo_umlrulic and rub3_advertisement.
const std::vector<uid_search_entry>& table_with_uid::uid_search_list_all()
{
    static const std::vector<uid_search_entry> list = {};
    return list;
}

const std::vector<uid_search_entry>& table_with_uid::uid_search_list_main()
{
    static const std::vector<uid_search_entry> list = {};
    return list;
}

} // namespace VortData
