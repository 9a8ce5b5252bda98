#include "data/tables/index/idx_address_elem_to_map_drilldown.h"
#include "data/tables/index/idx_addrelem_to_fil.h"
#include "data/tables/index/idx_district_to_fil.h"
#include "data/tables/index/idx_edge_to_interchange.h"
#include "data/tables/index/idx_edge_to_road_name.h"
#include "data/tables/index/idx_fil_to_addrelem.h"
#include "data/tables/index/idx_fil_to_discounts.h"
#include "data/tables/index/idx_fil_to_waymark.h"
#include "data/tables/index/idx_map_bld_to_sight.h"
#include "data/tables/index/idx_map_to_addrelem.h"
#include "data/tables/index/idx_map_to_city.h"
#include "data/tables/index/idx_map_to_district.h"
#include "data/tables/index/idx_map_to_edge.h"
#include "data/tables/index/idx_map_to_fil.h"
#include "data/tables/index/idx_map_to_landmark.h"
#include "data/tables/index/idx_map_to_larial.h"
#include "data/tables/index/idx_map_to_parking.h"
#include "data/tables/index/idx_map_to_poi.h"
#include "data/tables/index/idx_map_to_road_name.h"
#include "data/tables/index/idx_map_to_sight.h"
#include "data/tables/index/idx_map_to_street.h"
#include "data/tables/index/idx_map_to_territory.h"
#include "data/tables/index/idx_mapbay_to_route.h"
#include "data/tables/index/idx_maphash_to_route.h"
#include "data/tables/index/idx_maphash_to_st_stop.h"
#include "data/tables/index/idx_org_to_alwaysshowfil.h"
#include "data/tables/index/idx_org_to_discounts.h"
#include "data/tables/index/idx_poi_to_fil.h"
#include "data/tables/index/idx_road_name_to_map.h"
#include "data/tables/index/idx_rub_to_org.h"
#include "data/tables/index/idx_st_stop_to_rt_stop.h"
#include "data/tables/index/idx_station_to_map.h"
#include "data/tables/index/idx_street_to_map.h"

#include "data/tables/map/tbl_ad_discounts.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_rt_stop.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_map_drilldown.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/map/tbl_poi.h"
#include "data/tables/roads/tbl_road_interchange.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/roads/tbl_route_edge.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/tables/transport/tbl_station_name.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/transport/tbl_tr_route.h"
#include "data/tables/address/tbl_waymark.h"

namespace VortData {

namespace {

// A prerequisite table read through no class of this library: its own check accepts every
// data file, so its block alone decides.
template <const char* Block>
struct unconditional_table
{
    static const std::string name_;
};
template <const char* Block>
const std::string unconditional_table<Block>::name_ = Block;

constexpr char sight_block[] = "sight";
using sight_table = unconditional_table<sight_block>;

} // namespace

// Block names and prerequisite tables, checked in the order listed.

const std::string idx_address_elem_to_map_drilldown::name_ = "address_elem_to_map_drilldown";
bool idx_address_elem_to_map_drilldown::check_prerequisites(const database& db)
{
    return tables_present<tbl_address_elem, tbl_map_drilldown>(db);
}

const std::string idx_edge_to_road_name::name_ = "edge_to_road_name";
bool idx_edge_to_road_name::check_prerequisites(const database& db)
{
    return tables_present<tbl_road_name, tbl_route_edge>(db);
}

const std::string idx_edge_to_interchange::name_ = "edge_to_interchange";
bool idx_edge_to_interchange::check_prerequisites(const database& db)
{
    return tables_present<tbl_road_interchange>(db);
}

const std::string idx_fil_to_discounts::name_ = "fil_to_discounts";
bool idx_fil_to_discounts::check_prerequisites(const database& db) { return tables_present<tbl_ad_discounts>(db); }

const std::string idx_fil_to_waymark::name_ = "fil_to_waymark";
bool idx_fil_to_waymark::check_prerequisites(const database& db) { return tables_present<tbl_fil, tbl_waymark>(db); }

const std::string idx_map_bld_to_sight::name_ = "map_bld_to_sight";
bool idx_map_bld_to_sight::check_prerequisites(const database& db) { return tables_present<sight_table>(db); }

const std::string idx_map_to_city::name_ = "map_to_city";
bool idx_map_to_city::check_prerequisites(const database& db) { return tables_present<tbl_city>(db); }

const std::string idx_map_to_district::name_ = "map_to_district";
bool idx_map_to_district::check_prerequisites(const database& db) { return tables_present<tbl_district>(db); }

const std::string idx_map_to_edge::name_ = "map_to_edge";
bool idx_map_to_edge::check_prerequisites(const database& db) { return tables_present<tbl_route_edge>(db); }

const std::string idx_map_to_fil::name_ = "map_to_fil";
bool idx_map_to_fil::check_prerequisites(const database& db) { return tables_present<tbl_fil>(db); }

const std::string idx_map_to_landmark::name_ = "map_to_landmark";
bool idx_map_to_landmark::check_prerequisites(const database& db) { return tables_present<tbl_landmark>(db); }

const std::string idx_map_to_parking::name_ = "map_to_parking";
bool idx_map_to_parking::check_prerequisites(const database& db) { return tables_present<tbl_parking>(db); }

const std::string idx_map_to_larial::name_ = "map_to_larial";
bool idx_map_to_larial::check_prerequisites(const database& db) { return tables_present<tbl_larial>(db); }

const std::string idx_map_to_poi::name_ = "map_to_poi";
bool idx_map_to_poi::check_prerequisites(const database& db) { return tables_present<tbl_poi>(db); }

const std::string idx_map_to_road_name::name_ = "map_to_road_name";
bool idx_map_to_road_name::check_prerequisites(const database& db) { return tables_present<tbl_road_name>(db); }

const std::string idx_map_to_sight::name_ = "map_to_sight";
bool idx_map_to_sight::check_prerequisites(const database& db) { return tables_present<sight_table>(db); }

const std::string idx_map_to_street::name_ = "map_to_street";
bool idx_map_to_street::check_prerequisites(const database& db) { return tables_present<tbl_street>(db); }

const std::string idx_map_to_territory::name_ = "map_to_territory";
bool idx_map_to_territory::check_prerequisites(const database& db) { return tables_present<tbl_territory>(db); }

const std::string idx_maphash_to_route::name_ = "maphash_to_route";
bool idx_maphash_to_route::check_prerequisites(const database& db) { return tables_present<tbl_ctr_route>(db); }

const std::string idx_maphash_to_st_stop::name_ = "maphash_to_st_stop";
bool idx_maphash_to_st_stop::check_prerequisites(const database& db) { return tables_present<tbl_ctr_st_stop>(db); }

const std::string idx_org_to_discounts::name_ = "org_to_discounts";
bool idx_org_to_discounts::check_prerequisites(const database& db)
{
    return tables_present<tbl_org, tbl_ad_discounts>(db);
}

const std::string idx_poi_to_fil::name_ = "poi_to_fil";
bool idx_poi_to_fil::check_prerequisites(const database& db) { return tables_present<tbl_fil>(db); }

const std::string idx_road_name_to_map::name_ = "road_name_to_map";
bool idx_road_name_to_map::check_prerequisites(const database& db) { return tables_present<tbl_road_name>(db); }

const std::string idx_rub_to_org::name_ = "rub_to_org";
bool idx_rub_to_org::check_prerequisites(const database& db) { return tables_present<tbl_rub3, tbl_org>(db); }

const std::string idx_st_stop_to_rt_stop::name_ = "st_stop_to_rt_stop";
bool idx_st_stop_to_rt_stop::check_prerequisites(const database& db)
{
    return tables_present<tbl_ctr_st_stop, tbl_ctr_rt_stop>(db);
}

const std::string idx_street_to_map::name_ = "street_to_map";
bool idx_street_to_map::check_prerequisites(const database& db) { return tables_present<tbl_street>(db); }

// The links between filials, addresses, districts, routes and stations.

const std::string idx_addrelem_to_fil::name_ = "addrelem_to_fil";
bool idx_addrelem_to_fil::check_prerequisites(const database& db)
{
    return tables_present<tbl_fil, tbl_address_elem>(db);
}

const std::string idx_district_to_fil::name_ = "district_to_fil";
bool idx_district_to_fil::check_prerequisites(const database& db) { return tables_present<tbl_fil, tbl_district>(db); }

const std::string idx_fil_to_addrelem::name_ = "fil_to_addrelem";
bool idx_fil_to_addrelem::check_prerequisites(const database& db)
{
    return tables_present<tbl_fil, tbl_address_elem>(db);
}

const std::string idx_map_to_addrelem::name_ = "map_to_addrelem";
bool idx_map_to_addrelem::check_prerequisites(const database& db) { return tables_present<tbl_address_elem>(db); }

const std::string idx_mapbay_to_route::name_ = "mapbay_to_route";
bool idx_mapbay_to_route::check_prerequisites(const database& db) { return tables_present<tbl_tr_route>(db); }

const std::string idx_org_to_alwaysshowfil::name_ = "org_to_alwaysshowfil";
bool idx_org_to_alwaysshowfil::check_prerequisites(const database& db) { return tables_present<tbl_org, tbl_fil>(db); }

const std::string idx_station_to_map::name_ = "station_to_map";
bool idx_station_to_map::check_prerequisites(const database& db) { return tables_present<tbl_station_name>(db); }

} // namespace VortData
