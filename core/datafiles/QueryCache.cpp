#include "core/datafiles/QueryCache.h"

#include "core/common/IDataFile.h"
#include "core/datafiles/FilialContactRows.h"
#include "data/tables/address/tbl_address_alias.h"
#include "data/tables/address/tbl_district_alias.h"
#include "data/tables/directory/tbl_fil_rub.h"
#include "data/tables/map/tbl_larial.h"
#include "data/tables/map/tbl_larial_alias.h"
#include "data/tables/directory/tbl_org_alias.h"
#include "data/tables/directory/tbl_org_rub.h"
#include "data/tables/directory/tbl_rub1.h"
#include "data/tables/address/tbl_street_alias.h"
#include "data/tables/address/tbl_territory.h"
#include "data/tables/address/tbl_territory_alias.h"
#include "system/registry/Resolve.h"

namespace Core {

using namespace VortData;

namespace {

// A lookup over an index object, in the shape of a table factory.
std::unique_ptr<qit_index_lookup> LookupOver(const srv_idx_impl& index)
{
    return std::make_unique<qit_index_lookup>(index);
}

} // namespace

QueryCache::QueryCache(const boost::shared_ptr<vort_data_file>& file) : file_(file) {}

QueryCache::~QueryCache()
{
    // Queries go before the tables they read: everything above the file reference first.
    factoryQueries_.clear();
    uidToRecordRef_.query.reset();
    uidQueries_.clear();
    pkLookups_.clear();
    indexLookups_.clear();
}

table_with_uid::i_query_uid_to_record_ref* QueryCache::GetUidToRecordRefQuery()
{
    return FromDatabase(uidToRecordRef_, [](database& base) { return table_with_uid::make_uid_to_record_ref_query(&base); });
}

tbl_fil_contact::i_query_cardscan* QueryCache::GetFilContactQuery()
{
    return FromDatabase(filContact_, [](database& base) -> std::unique_ptr<tbl_fil_contact::i_query_cardscan> {
        if (const tbl_fil_contact* table = base.get_table<tbl_fil_contact>())
            return std::make_unique<FilialContactRows>(*table);
        return tbl_fil_contact::get_cardscan_query(base);
    });
}

tbl_phone_format::i_query_phone_format* QueryCache::GetPhoneFormatQuery()
{
    // A missing table still gives a query, which leaves numbers unformatted.
    return FromDatabase(phoneFormat_, [](database& base) {
        return tbl_phone_format::get_phone_format_query(base.get_table<tbl_phone_format>());
    });
}

// clang-format off
tbl_fil::i_query_org* QueryCache::GetFilOrgQuery() { return Slotted<tbl_fil>(filOrg_, &tbl_fil::get_org_query); }
tbl_fil::i_query_cardscan* QueryCache::GetFilCardscanQuery() { return Slotted<tbl_fil>(filCardscan_, &tbl_fil::get_cardscan_query); }
FilialCardReader* QueryCache::GetFilCardReader() { return Slotted<tbl_fil>(filCard_, [](const tbl_fil& t) { return std::make_unique<FilialCardReader>(t, t.owner().get_table<tbl_address_elem>()); }); }
tbl_fil::i_query_fastcardscan* QueryCache::GetFilFastCardscanQuery() { return Slotted<tbl_fil>(filFastCardscan_, &tbl_fil::get_fastcardscan_query); }
tbl_fil_address::i_query* QueryCache::GetFilAddressQuery() { return Slotted<tbl_fil_address>(filAddress_, &tbl_fil_address::get_query); }
tbl_fil_payment::i_query_cardscan* QueryCache::GetFilPaymentQuery() { return Slotted<tbl_fil_payment>(filPayment_, &tbl_fil_payment::get_cardscan_query); }
tbl_fil_phone::i_query_cardscan* QueryCache::GetFilPhoneQuery() { return Slotted<tbl_fil_phone>(filPhone_, &tbl_fil_phone::get_cardscan_query); }
itf_rub::i_query_rub* QueryCache::GetFilRubQuery() { return Slotted<tbl_fil_rub>(filRub_, &tbl_fil_rub::get_query); }
tbl_fil_indoor_plan::i_query_cardscan* QueryCache::GetFilIndoorPlanQuery() { return Slotted<tbl_fil_indoor_plan>(filIndoorPlan_, &tbl_fil_indoor_plan::get_cardscan_query); }
tbl_org::i_query_info* QueryCache::GetOrgInfoQuery() { return Slotted<tbl_org>(orgInfo_, &tbl_org::get_info_query); }
tbl_org::i_query_cardscan* QueryCache::GetOrgCardscanQuery() { return Slotted<tbl_org>(orgCardscan_, &tbl_org::get_cardscan_query); }
OrganizationCardReader* QueryCache::GetOrgCardReader() { return Slotted<tbl_org>(orgCard_, [](const tbl_org& t) { return std::make_unique<OrganizationCardReader>(t); }); }
itf_rub::i_query_rub* QueryCache::GetOrgRubQuery() { return Slotted<tbl_org_rub>(orgRub_, &tbl_org_rub::get_query); }
const srv_alias_table_impl::i_query* QueryCache::GetOrgAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_org_alias>(&tbl_org_alias::get_query); }
tbl_plusones::i_query_cardscan* QueryCache::GetPlusonesQuery() { return Slotted<tbl_plusones>(plusones_, &tbl_plusones::get_cardscan_query); }
tbl_payment_type::i_query_payment_type* QueryCache::GetPaymentTypeQuery() { return Slotted<tbl_payment_type>(paymentType_, &tbl_payment_type::get_payment_type_query); }
tbl_service_org::i_query* QueryCache::GetServiceOrgQuery() { return Slotted<tbl_service_org>(serviceOrg_, &tbl_service_org::get_query); }
tbl_service_org_type::i_query* QueryCache::GetServiceOrgTypeQuery() { return Slotted<tbl_service_org_type>(serviceOrgType_, &tbl_service_org_type::get_query); }
tbl_wrk_time::i_query* QueryCache::GetWrkTimeQuery() { return Slotted<tbl_wrk_time>(wrkTime_, &tbl_wrk_time::get_query); }
tbl_metarub::i_query_metarub* QueryCache::GetMetarubQuery() { return Slotted<tbl_metarub>(metarub_, &tbl_metarub::get_metarub_query); }
srv_dictionary_impl::i_query* QueryCache::GetRub1Query() { return Slotted<tbl_rub1>(rub1_, &tbl_rub1::get_simple_query); }
srv_dictionary_impl::i_query* QueryCache::GetRub2Query() { return Slotted<tbl_rub2>(rub2_, &tbl_rub2::get_simple_query); }
tbl_rub2::i_query_rub1* QueryCache::GetRub2Rub1Query() { return Slotted<tbl_rub2>(rub2Rub1_, &tbl_rub2::get_rub1_query); }
srv_dictionary_impl::i_query* QueryCache::GetRub3Query() { return Slotted<tbl_rub3>(rub3_, &tbl_rub3::get_simple_query); }
tbl_rub3::i_query_rub2* QueryCache::GetRub3Rub2Query() { return Slotted<tbl_rub3>(rub3Rub2_, &tbl_rub3::get_rub2_query); }
tbl_rub3::i_query_rub3_id* QueryCache::GetRub3IdQuery() { return Slotted<tbl_rub3>(rub3Id_, &tbl_rub3::get_rub3_id_query); }
tbl_rub3::i_query_ads_distance_limit* QueryCache::GetRub3AdsDistanceLimitQuery() { return Slotted<tbl_rub3>(rub3AdsDistanceLimit_, &tbl_rub3::get_ads_distance_limit_query); }
tbl_rub3_extra_attr::i_query* QueryCache::GetRub3ExtraAttrQuery() { return Slotted<tbl_rub3_extra_attr>(rub3ExtraAttr_, &tbl_rub3_extra_attr::get_query); }
tbl_address_elem::i_query_address* QueryCache::GetAddressQuery() { return Slotted<tbl_address_elem>(address_, &tbl_address_elem::get_address_query); }
tbl_address_elem::i_query_mapoid* QueryCache::GetAddressMapoidQuery() { return Slotted<tbl_address_elem>(addressMapoid_, [](const tbl_address_elem& t) { return t.get_mapoid_query(); }); }
const srv_alias_table_impl::i_query* QueryCache::GetAddressAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_address_alias>(&tbl_address_alias::get_query); }
tbl_building::i_query_building_info* QueryCache::GetBuildingInfoQuery() { return Slotted<tbl_building>(buildingInfo_, &tbl_building::get_building_info_query); }
tbl_building_address::i_query* QueryCache::GetBuildingAddressQuery() { return Slotted<tbl_building_address>(buildingAddress_, &tbl_building_address::get_query); }
tbl_street::i_query_street_name* QueryCache::GetStreetNameQuery() { return Slotted<tbl_street>(streetName_, &tbl_street::get_street_name_query); }
const srv_alias_table_impl::i_query* QueryCache::GetStreetAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_street_alias>(&tbl_street_alias::get_query); }
tbl_city::i_query_city* QueryCache::GetCityQuery() { return Slotted<tbl_city>(city_, &tbl_city::get_city_query); }
srv_dictionary_impl::i_query* QueryCache::GetCityDictionaryQuery() { return Slotted<tbl_city>(cityDictionary_, &tbl_city::get_simple_query); }
tbl_city_type::i_query* QueryCache::GetCityTypeQuery() { return Slotted<tbl_city_type>(cityType_, &tbl_city_type::get_city_type_query); }
const tbl_district::i_query_district* QueryCache::GetDistrictQuery() { return GetQuery<tbl_district::i_query_district, tbl_district>(&tbl_district::get_district_query); }
const srv_alias_table_impl::i_query* QueryCache::GetDistrictAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_district_alias>(&tbl_district_alias::get_query); }
tbl_division::i_query* QueryCache::GetDivisionQuery() { return Slotted<tbl_division>(division_, &tbl_division::get_query); }
srv_dictionary_impl::i_query* QueryCache::GetTerritoryQuery() { return Slotted<tbl_territory>(territory_, &tbl_territory::get_simple_query); }
const srv_alias_table_impl::i_query* QueryCache::GetTerritoryAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_territory_alias>(&tbl_territory_alias::get_query); }
srv_dictionary_impl::i_query* QueryCache::GetLarialQuery() { return Slotted<tbl_larial>(larial_, &tbl_larial::get_simple_query); }
const srv_alias_table_impl::i_query* QueryCache::GetLarialAliasQuery() { return GetQuery<srv_alias_table_impl::i_query, tbl_larial_alias>(&tbl_larial_alias::get_query); }
tbl_usearch_district_to_addr::i_query_addr* QueryCache::GetUsearchDistrictToAddrQuery() { return Slotted<tbl_usearch_district_to_addr>(usearchDistrict_, &tbl_usearch_district_to_addr::get_addr_query); }
tbl_usearch_division_to_addr::i_query_addr* QueryCache::GetUsearchDivisionToAddrQuery() { return Slotted<tbl_usearch_division_to_addr>(usearchDivision_, &tbl_usearch_division_to_addr::get_addr_query); }
tbl_usearch_larial_to_addr::i_query_addr* QueryCache::GetUsearchLarialToAddrQuery() { return Slotted<tbl_usearch_larial_to_addr>(usearchLarial_, &tbl_usearch_larial_to_addr::get_addr_query); }
tbl_usearch_territory_to_addr::i_query_addr* QueryCache::GetUsearchTerritoryToAddrQuery() { return Slotted<tbl_usearch_territory_to_addr>(usearchTerritory_, &tbl_usearch_territory_to_addr::get_addr_query); }
tbl_road_name::i_query_road_name* QueryCache::GetRoadNameQuery() { return Slotted<tbl_road_name>(roadName_, &tbl_road_name::get_road_name_query); }
tbl_poi::i_query* QueryCache::GetPoiQuery() { return Slotted<tbl_poi>(poi_, &tbl_poi::get_query); }
qit_index_lookup* QueryCache::GetPoiToFilLookup() { return Slotted<idx_poi_to_fil>(poiToFil_, LookupOver); }
qit_index_lookup* QueryCache::GetMapToPoiLookup() { return Slotted<idx_map_to_poi>(mapToPoi_, LookupOver); }
tbl_sight::i_query_sight* QueryCache::GetSightQuery() { return Slotted<tbl_sight>(sight_, &tbl_sight::get_sight_query); }
tbl_parking::i_query_parking* QueryCache::GetParkingQuery() { return Slotted<tbl_parking>(parking_, &tbl_parking::get_parking_query); }
tbl_landmark::i_query_landmark* QueryCache::GetLandmarkQuery() { return Slotted<tbl_landmark>(landmark_, &tbl_landmark::get_landmark_query); }
tbl_waymark::i_query_waymark* QueryCache::GetWaymarkQuery() { return Slotted<tbl_waymark>(waymark_, &tbl_waymark::get_waymark_query); }
tbl_map_layer::i_query_map_layer* QueryCache::GetMapLayerQuery() { return Slotted<tbl_map_layer>(mapLayer_, &tbl_map_layer::get_query_map_layer); }
tbl_map_drilldown::i_query_address* QueryCache::GetMapDrilldownQuery() { return Slotted<tbl_map_drilldown>(mapDrilldown_, &tbl_map_drilldown::get_address_query); }
tbl_map_to_object::i_query_map_to_object* QueryCache::GetMapToObjectQuery() { return Slotted<tbl_map_to_object>(mapToObject_, &tbl_map_to_object::get_map_to_object_query); }
tbl_map_click_forw::i_query_map_to_map* QueryCache::GetMapClickForwQuery() { return Slotted<tbl_map_click_forw>(mapClickForw_, &tbl_map_click_forw::get_map_to_map_query); }
tbl_map_sel_forw::i_query_map_to_map* QueryCache::GetMapSelForwQuery() { return Slotted<tbl_map_sel_forw>(mapSelForw_, &tbl_map_sel_forw::get_map_to_map_query); }
tbl_map_to_doors::i_query* QueryCache::GetMapToDoorsQuery() { return Slotted<tbl_map_to_doors>(mapToDoors_, &tbl_map_to_doors::get_query); }
qit_index_lookup* QueryCache::GetFilToDoorsLookup() { return Slotted<idx_fil_to_doors>(filToDoors_, LookupOver); }
tbl_indoor_plan::i_query_cardscan* QueryCache::GetIndoorPlanQuery() { return Slotted<tbl_indoor_plan>(indoorPlan_, &tbl_indoor_plan::get_cardscan_query); }
tbl_map_of_indoor_plan::i_query_map_of_indoor_plan* QueryCache::GetMapOfIndoorPlanQuery() { return Slotted<tbl_map_of_indoor_plan>(mapOfIndoorPlan_, &tbl_map_of_indoor_plan::get_map_of_indoor_plan_query); }
tbl_map_of_gen_indoor_plan::i_query* QueryCache::GetMapOfGenIndoorPlanQuery() { return Slotted<tbl_map_of_gen_indoor_plan>(mapOfGenIndoorPlan_, &tbl_map_of_gen_indoor_plan::get_query); }
tbl_ctr_station::i_query_station* QueryCache::GetStationQuery() { return Slotted<tbl_ctr_station>(station_, &tbl_ctr_station::get_station_query); }
tbl_ctr_st_stop::i_query_info* QueryCache::GetStStopInfoQuery() { return Slotted<tbl_ctr_st_stop>(stStopInfo_, &tbl_ctr_st_stop::get_info_query); }
tbl_ctr_rt_stop::i_query_info* QueryCache::GetRtStopInfoQuery() { return Slotted<tbl_ctr_rt_stop>(rtStopInfo_, &tbl_ctr_rt_stop::get_info_query); }
tbl_ctr_route::i_query_info* QueryCache::GetRouteInfoQuery() { return Slotted<tbl_ctr_route>(routeInfo_, &tbl_ctr_route::get_info_query); }
tbl_ctr_route_trip::i_query_info* QueryCache::GetRouteTripInfoQuery() { return Slotted<tbl_ctr_route_trip>(routeTripInfo_, &tbl_ctr_route_trip::get_info_query); }
tbl_ctr_segment::i_query_info* QueryCache::GetSegmentInfoQuery() { return Slotted<tbl_ctr_segment>(segmentInfo_, &tbl_ctr_segment::get_info_query); }
tbl_ctr_keystop::i_query_info* QueryCache::GetKeystopInfoQuery() { return Slotted<tbl_ctr_keystop>(keystopInfo_, &tbl_ctr_keystop::get_info_query); }
qit_index_lookup* QueryCache::GetMaphashToRouteLookup() { return Slotted<idx_maphash_to_route>(maphashToRoute_, LookupOver); }
qit_index_lookup* QueryCache::GetMaphashToStStopLookup() { return Slotted<idx_maphash_to_st_stop>(maphashToStStop_, LookupOver); }
qit_index_lookup* QueryCache::GetStStopToRtStopLookup() { return Slotted<idx_st_stop_to_rt_stop>(stStopToRtStop_, LookupOver); }
// clang-format on

boost::shared_ptr<QueryCache> GetQueryCache()
{
    const auto dataFile = Resolve<IDataFile>();
    if (!dataFile)
        return boost::shared_ptr<QueryCache>();
    return dataFile->GetThreadQueryCache();
}

} // namespace Core
