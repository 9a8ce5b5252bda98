#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/base/table_getter.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/roads/tbl_crossroad.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "data/tables/transport/tbl_ctr_station.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_division.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/map/tbl_geo.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/directory/tbl_rub1.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/tables/directory/tbl_rub3_advertisement.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/transport/tbl_tr_route.h"

namespace VortData {

namespace {

// The getters of table T and of its primary-key index.
template <class T>
uid_search_entry entry()
{
    return uid_search_entry{&table_getter<idx_pk_to_table<T>>, &table_getter<T>};
}

} // namespace

// The tables searched for a uid, first match wins.
const std::vector<uid_search_entry>& table_with_uid::uid_search_list_all()
{
    static const std::vector<uid_search_entry> list = {
        entry<tbl_fil>(),          entry<tbl_org>(),           entry<tbl_rub3>(),
        entry<tbl_address_elem>(), entry<tbl_rub2>(),          entry<tbl_rub1>(),
        entry<tbl_city>(),         entry<tbl_tr_route>(),      entry<tbl_ctr_route>(),
        entry<tbl_district>(),     entry<tbl_geo_umlrcity>(),  entry<tbl_geo_umlrhous>(),
        entry<tbl_ctr_station>(),  entry<tbl_larial>(),        entry<tbl_ctr_st_stop>(),
        entry<tbl_territory>(),    entry<tbl_sight>(),         entry<tbl_geo_umlrroad>(),
        entry<tbl_geo_umlrulic>(), entry<tbl_street>(),        entry<tbl_road_name>(),
        entry<tbl_rub3_advertisement>(), entry<tbl_crossroad>(), entry<tbl_division>(),
        entry<tbl_rub3_extra_attr>(),
    };
    return list;
}

// The same without the map-layer tables and the rubric advertisements.
const std::vector<uid_search_entry>& table_with_uid::uid_search_list_main()
{
    static const std::vector<uid_search_entry> list = {
        entry<tbl_fil>(),          entry<tbl_org>(),          entry<tbl_rub3>(),      entry<tbl_address_elem>(),
        entry<tbl_rub2>(),         entry<tbl_rub1>(),         entry<tbl_city>(),      entry<tbl_tr_route>(),
        entry<tbl_ctr_route>(),    entry<tbl_district>(),     entry<tbl_ctr_station>(), entry<tbl_larial>(),
        entry<tbl_ctr_st_stop>(),  entry<tbl_territory>(),    entry<tbl_sight>(),     entry<tbl_street>(),
        entry<tbl_road_name>(),    entry<tbl_crossroad>(),    entry<tbl_division>(),  entry<tbl_rub3_extra_attr>(),
    };
    return list;
}

} // namespace VortData
