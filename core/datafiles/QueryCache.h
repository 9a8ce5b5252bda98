#pragma once

#include "data/container/vort_data_file.h"
#include "data/query/qit_index_lookup.h"
#include "data/container/database.h"
#include "data/tables/index/idx_fil_to_doors.h"
#include "data/tables/index/idx_map_to_poi.h"
#include "data/tables/index/idx_maphash_to_route.h"
#include "data/tables/index/idx_maphash_to_st_stop.h"
#include "data/tables/index/idx_pk_to_table.h"
#include "data/tables/index/idx_poi_to_fil.h"
#include "data/tables/index/idx_st_stop_to_rt_stop.h"
#include "data/tables/directory/itf_rub.h"
#include "data/tables/base/srv_alias_table_impl.h"
#include "data/tables/base/srv_dictionary_impl.h"
#include "data/tables/base/table_with_uid.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/map/tbl_building.h"
#include "data/tables/address/tbl_building_address.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_city_type.h"
#include "data/tables/transport/tbl_ctr_keystop.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_route_trip.h"
#include "data/tables/transport/tbl_ctr_rt_stop.h"
#include "data/tables/transport/tbl_ctr_segment.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "data/tables/transport/tbl_ctr_station.h"
#include "data/tables/address/tbl_district.h"
#include "data/tables/address/tbl_division.h"
#include "data/tables/directory/tbl_fil.h"
#include "data/tables/directory/tbl_fil_address.h"
#include "data/tables/directory/tbl_fil_contact.h"
#include "data/tables/directory/tbl_fil_indoor_plan.h"
#include "data/tables/directory/tbl_fil_payment.h"
#include "data/tables/directory/tbl_fil_phone.h"
#include "data/tables/map/tbl_indoor_plan.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_map_click_forw.h"
#include "data/tables/map/tbl_map_drilldown.h"
#include "data/tables/map/tbl_map_layer.h"
#include "data/tables/map/tbl_map_of_gen_indoor_plan.h"
#include "data/tables/map/tbl_map_of_indoor_plan.h"
#include "data/tables/map/tbl_map_sel_forw.h"
#include "data/tables/map/tbl_map_to_doors.h"
#include "data/tables/map/tbl_map_to_object.h"
#include "data/tables/directory/tbl_metarub.h"
#include "data/tables/directory/tbl_org.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/directory/tbl_payment_type.h"
#include "data/tables/directory/tbl_phone_format.h"
#include "data/tables/directory/tbl_plusones.h"
#include "data/tables/map/tbl_poi.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/directory/tbl_rub2.h"
#include "data/tables/directory/tbl_rub3.h"
#include "data/tables/directory/tbl_rub3_extra_attr.h"
#include "data/tables/directory/tbl_service_org.h"
#include "data/tables/directory/tbl_service_org_type.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_usearch_district_to_addr.h"
#include "data/tables/address/tbl_usearch_division_to_addr.h"
#include "data/tables/address/tbl_usearch_larial_to_addr.h"
#include "data/tables/address/tbl_usearch_territory_to_addr.h"
#include "data/tables/address/tbl_waymark.h"
#include "data/tables/directory/tbl_wrk_time.h"
#include "data/unicore/type_tag.h"
#include "core/datafiles/FilialCardReader.h"
#include "core/datafiles/OrganizationCardReader.h"
#include "system/objects/MapPoint.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace VortData {
class tbl_rub1;
class tbl_org_alias;
class tbl_address_alias;
class tbl_street_alias;
class tbl_district_alias;
class tbl_territory;
class tbl_territory_alias;
class tbl_larial;
class tbl_larial_alias;
class tbl_fil_rub;
class tbl_org_rub;
} // namespace VortData

namespace Core {

struct SortItem;
struct SortPair;

// The calling thread's query objects over the tables of one open city data file (or of none).
// Obtained with GetQueryCache and used only on the thread that obtained it; it has no lock. Each
// query is made on its first request and lives as long as the cache; a returned pointer stays
// valid while the caller holds the cache. Every getter answers null without a file, without the
// table, or when the table offers no such query; a missing table is asked for again next time,
// except through GetQuery, which remembers it. Exceptions of the data layer pass through.
class QueryCache
{
public:
    explicit QueryCache(const boost::shared_ptr<VortData::vort_data_file>& file);
    ~QueryCache();
    QueryCache(const QueryCache&) = delete;
    QueryCache& operator=(const QueryCache&) = delete;

    // The file the cache reads; empty when no city was open when it was made.
    const boost::shared_ptr<VortData::vort_data_file>& DataFile() const { return file_; }

    VortData::table_with_uid::i_query_uid_to_record_ref* GetUidToRecordRefQuery();
    VortData::tbl_fil_contact::i_query_cardscan* GetFilContactQuery();
    VortData::tbl_fil::i_query_org* GetFilOrgQuery();
    VortData::tbl_fil::i_query_cardscan* GetFilCardscanQuery();
    FilialCardReader* GetFilCardReader();
    VortData::tbl_fil::i_query_fastcardscan* GetFilFastCardscanQuery();
    VortData::tbl_fil_address::i_query* GetFilAddressQuery();
    VortData::tbl_fil_payment::i_query_cardscan* GetFilPaymentQuery();
    VortData::tbl_fil_phone::i_query_cardscan* GetFilPhoneQuery();
    VortData::itf_rub::i_query_rub* GetFilRubQuery();
    VortData::tbl_fil_indoor_plan::i_query_cardscan* GetFilIndoorPlanQuery();
    VortData::tbl_org::i_query_info* GetOrgInfoQuery();
    VortData::tbl_org::i_query_cardscan* GetOrgCardscanQuery();
    OrganizationCardReader* GetOrgCardReader();
    VortData::itf_rub::i_query_rub* GetOrgRubQuery();
    const VortData::srv_alias_table_impl::i_query* GetOrgAliasQuery();
    VortData::tbl_plusones::i_query_cardscan* GetPlusonesQuery();
    VortData::tbl_payment_type::i_query_payment_type* GetPaymentTypeQuery();
    // Never null while the cache holds a file: without the table, a query that leaves numbers
    // unformatted.
    VortData::tbl_phone_format::i_query_phone_format* GetPhoneFormatQuery();
    VortData::tbl_service_org::i_query* GetServiceOrgQuery();
    VortData::tbl_service_org_type::i_query* GetServiceOrgTypeQuery();
    VortData::tbl_wrk_time::i_query* GetWrkTimeQuery();
    VortData::tbl_metarub::i_query_metarub* GetMetarubQuery();
    VortData::srv_dictionary_impl::i_query* GetRub1Query();
    VortData::srv_dictionary_impl::i_query* GetRub2Query();
    VortData::tbl_rub2::i_query_rub1* GetRub2Rub1Query();
    VortData::srv_dictionary_impl::i_query* GetRub3Query();
    VortData::tbl_rub3::i_query_rub2* GetRub3Rub2Query();
    VortData::tbl_rub3::i_query_rub3_id* GetRub3IdQuery();
    VortData::tbl_rub3::i_query_ads_distance_limit* GetRub3AdsDistanceLimitQuery();
    VortData::tbl_rub3_extra_attr::i_query* GetRub3ExtraAttrQuery();
    VortData::tbl_address_elem::i_query_address* GetAddressQuery();
    VortData::tbl_address_elem::i_query_mapoid* GetAddressMapoidQuery();
    const VortData::srv_alias_table_impl::i_query* GetAddressAliasQuery();
    VortData::tbl_building::i_query_building_info* GetBuildingInfoQuery();
    VortData::tbl_building_address::i_query* GetBuildingAddressQuery();
    VortData::tbl_street::i_query_street_name* GetStreetNameQuery();
    const VortData::srv_alias_table_impl::i_query* GetStreetAliasQuery();
    VortData::tbl_city::i_query_city* GetCityQuery();
    VortData::srv_dictionary_impl::i_query* GetCityDictionaryQuery();
    VortData::tbl_city_type::i_query* GetCityTypeQuery();
    const VortData::tbl_district::i_query_district* GetDistrictQuery();
    const VortData::srv_alias_table_impl::i_query* GetDistrictAliasQuery();
    VortData::tbl_division::i_query* GetDivisionQuery();
    VortData::srv_dictionary_impl::i_query* GetTerritoryQuery();
    const VortData::srv_alias_table_impl::i_query* GetTerritoryAliasQuery();
    VortData::srv_dictionary_impl::i_query* GetLarialQuery();
    const VortData::srv_alias_table_impl::i_query* GetLarialAliasQuery();
    VortData::tbl_usearch_district_to_addr::i_query_addr* GetUsearchDistrictToAddrQuery();
    VortData::tbl_usearch_division_to_addr::i_query_addr* GetUsearchDivisionToAddrQuery();
    VortData::tbl_usearch_larial_to_addr::i_query_addr* GetUsearchLarialToAddrQuery();
    VortData::tbl_usearch_territory_to_addr::i_query_addr* GetUsearchTerritoryToAddrQuery();
    VortData::tbl_road_name::i_query_road_name* GetRoadNameQuery();
    VortData::tbl_poi::i_query* GetPoiQuery();
    VortData::qit_index_lookup* GetPoiToFilLookup();
    VortData::qit_index_lookup* GetMapToPoiLookup();
    VortData::tbl_sight::i_query_sight* GetSightQuery();
    VortData::tbl_parking::i_query_parking* GetParkingQuery();
    VortData::tbl_landmark::i_query_landmark* GetLandmarkQuery();
    VortData::tbl_waymark::i_query_waymark* GetWaymarkQuery();
    VortData::tbl_map_layer::i_query_map_layer* GetMapLayerQuery();
    VortData::tbl_map_drilldown::i_query_address* GetMapDrilldownQuery();
    VortData::tbl_map_to_object::i_query_map_to_object* GetMapToObjectQuery();
    VortData::tbl_map_click_forw::i_query_map_to_map* GetMapClickForwQuery();
    VortData::tbl_map_sel_forw::i_query_map_to_map* GetMapSelForwQuery();
    VortData::tbl_map_to_doors::i_query* GetMapToDoorsQuery();
    VortData::qit_index_lookup* GetFilToDoorsLookup();
    VortData::tbl_indoor_plan::i_query_cardscan* GetIndoorPlanQuery();
    VortData::tbl_map_of_indoor_plan::i_query_map_of_indoor_plan* GetMapOfIndoorPlanQuery();
    VortData::tbl_map_of_gen_indoor_plan::i_query* GetMapOfGenIndoorPlanQuery();
    VortData::tbl_ctr_station::i_query_station* GetStationQuery();
    VortData::tbl_ctr_st_stop::i_query_info* GetStStopInfoQuery();
    VortData::tbl_ctr_rt_stop::i_query_info* GetRtStopInfoQuery();
    VortData::tbl_ctr_route::i_query_info* GetRouteInfoQuery();
    VortData::tbl_ctr_route_trip::i_query_info* GetRouteTripInfoQuery();
    VortData::tbl_ctr_segment::i_query_info* GetSegmentInfoQuery();
    VortData::tbl_ctr_keystop::i_query_info* GetKeystopInfoQuery();
    VortData::qit_index_lookup* GetMaphashToRouteLookup();
    VortData::qit_index_lookup* GetMaphashToStStopLookup();
    VortData::qit_index_lookup* GetStStopToRtStopLookup();

    // The query that `factory` makes on table T, one per (factory, T); a missing table or a
    // null query is remembered for the life of the cache.
    template <class R, class T>
    const R* GetQuery(std::unique_ptr<R> (T::*factory)() const);
    // A lookup over index Idx.
    template <class Idx>
    VortData::qit_index_lookup* GetIndexLookup();
    // A lookup over the primary-key index of table T.
    template <class T>
    VortData::qit_index_lookup* GetPkIndexLookup();
    // T's uid query (row to uid).
    template <class T>
    VortData::table_with_uid::i_query_uid* GetUidQuery();

    // Lookups over the calling thread's cache (static: each obtains the cache itself; see
    // SortedLookups.h for what they answer without data). Lists are read in ascending key order.
    static bool AnyFilHasMapPosition(const QList<int>& fils);
    static bool AnyOrgHasMappedFil(const QList<int>& orgs);
    static QMap<int, int> GetFirstAddressesOfFils(const QList<int>& fils);
    static QMap<int, System::MapPoint> GetMapPointsOfFils(const QList<int>& fils);
    // The same as (filial, point) pairs in ascending filial id.
    static std::vector<std::pair<int, System::MapPoint>> GetMapPointListOfFils(const QList<int>& fils);
    // Every address gets an entry, 0 when it has no map object.
    static QMap<unsigned int, unsigned int> GetMapObjectIdsByAddress(const QList<int>& addresses);
    // Only filials whose first address has a map object.
    static QMap<int, unsigned int> GetMapObjectIdsOfFils(const QList<int>& fils);
    static QList<unsigned int> GetAddressesOfFil(int fil);
    static QSet<unsigned int> GetAddressSetOfFils(const QList<int>& fils);
    static QSet<unsigned int> GetMapObjectSetOfAddresses(const QSet<unsigned int>& addresses);
    static QSet<unsigned int> GetMapObjectSetOfFils(const QList<int>& fils);
    // The filial's rubrics, then its organization's; duplicates kept, ids below 1 left out.
    static QList<int> GetRubsOfFil(int fil);
    // Fills `first` and `count` of each organization that has filials.
    static void FillFilsOfOrgs(std::vector<SortItem>& items);
    // Replaces `out` with one item per organization that has filials.
    static void GetSortItemsOfOrgs(const std::vector<int>& orgs, std::vector<SortItem>& out);
    static QSet<int> GetAdvertiserFils(const QList<int>& fils);
    // Appends (organization, list position) per advertiser row of the rubric.
    static void GetAdOrgsOfRub(int rub, std::vector<SortPair>& out);
    static VortData::record_ref GetRecordRefByUid(quint64 uid);

private:
    // A query made once: `made` stays false while the table is missing.
    template <class Q>
    struct Slot
    {
        std::unique_ptr<Q> query;
        bool made = false;
    };

    VortData::database* Database() const { return file_ ? file_->database() : nullptr; }
    // Table T of the file; null without a file or without the table.
    template <class T>
    T* Table() const;
    // The slot's query, made by `make(table)` over table T on first success.
    template <class T, class Q, class Make>
    Q* Slotted(Slot<Q>& slot, Make make);
    // The slot's query, made by `make(database)` on first request while a file is held.
    template <class Q, class Make>
    Q* FromDatabase(Slot<Q>& slot, Make make);
    // The query stored in `store` under `key`, made by `make(table)` (a shared pointer) over
    // table T on first success.
    template <class T, class Q, class Make>
    Q* Keyed(std::map<const void*, boost::shared_ptr<Q>>& store, const void* key, Make make);
    // The keyed lookup over index Idx, stored in `store` under `key`.
    template <class Idx>
    VortData::qit_index_lookup* KeyedLookup(std::map<const void*, boost::shared_ptr<VortData::qit_index_lookup>>& store,
                                            const void* key);

    boost::shared_ptr<VortData::vort_data_file> file_;

    Slot<VortData::tbl_fil_contact::i_query_cardscan> filContact_;
    Slot<VortData::tbl_fil::i_query_org> filOrg_;
    Slot<VortData::tbl_fil::i_query_cardscan> filCardscan_;
    Slot<FilialCardReader> filCard_;
    Slot<VortData::tbl_fil::i_query_fastcardscan> filFastCardscan_;
    Slot<VortData::tbl_fil_address::i_query> filAddress_;
    Slot<VortData::tbl_fil_payment::i_query_cardscan> filPayment_;
    Slot<VortData::tbl_fil_phone::i_query_cardscan> filPhone_;
    Slot<VortData::itf_rub::i_query_rub> filRub_;
    Slot<VortData::tbl_fil_indoor_plan::i_query_cardscan> filIndoorPlan_;
    Slot<VortData::tbl_org::i_query_info> orgInfo_;
    Slot<VortData::tbl_org::i_query_cardscan> orgCardscan_;
    Slot<OrganizationCardReader> orgCard_;
    Slot<VortData::itf_rub::i_query_rub> orgRub_;
    Slot<VortData::tbl_plusones::i_query_cardscan> plusones_;
    Slot<VortData::tbl_payment_type::i_query_payment_type> paymentType_;
    Slot<VortData::tbl_phone_format::i_query_phone_format> phoneFormat_;
    Slot<VortData::tbl_service_org::i_query> serviceOrg_;
    Slot<VortData::tbl_service_org_type::i_query> serviceOrgType_;
    Slot<VortData::tbl_wrk_time::i_query> wrkTime_;
    Slot<VortData::tbl_metarub::i_query_metarub> metarub_;
    Slot<VortData::srv_dictionary_impl::i_query> rub1_;
    Slot<VortData::srv_dictionary_impl::i_query> rub2_;
    Slot<VortData::tbl_rub2::i_query_rub1> rub2Rub1_;
    Slot<VortData::srv_dictionary_impl::i_query> rub3_;
    Slot<VortData::tbl_rub3::i_query_rub2> rub3Rub2_;
    Slot<VortData::tbl_rub3::i_query_rub3_id> rub3Id_;
    Slot<VortData::tbl_rub3::i_query_ads_distance_limit> rub3AdsDistanceLimit_;
    Slot<VortData::tbl_rub3_extra_attr::i_query> rub3ExtraAttr_;
    Slot<VortData::tbl_address_elem::i_query_address> address_;
    Slot<VortData::tbl_address_elem::i_query_mapoid> addressMapoid_;
    Slot<VortData::tbl_building::i_query_building_info> buildingInfo_;
    Slot<VortData::tbl_building_address::i_query> buildingAddress_;
    Slot<VortData::tbl_street::i_query_street_name> streetName_;
    Slot<VortData::tbl_city::i_query_city> city_;
    Slot<VortData::srv_dictionary_impl::i_query> cityDictionary_;
    Slot<VortData::tbl_city_type::i_query> cityType_;
    Slot<VortData::tbl_division::i_query> division_;
    Slot<VortData::srv_dictionary_impl::i_query> territory_;
    Slot<VortData::srv_dictionary_impl::i_query> larial_;
    Slot<VortData::tbl_usearch_district_to_addr::i_query_addr> usearchDistrict_;
    Slot<VortData::tbl_usearch_division_to_addr::i_query_addr> usearchDivision_;
    Slot<VortData::tbl_usearch_larial_to_addr::i_query_addr> usearchLarial_;
    Slot<VortData::tbl_usearch_territory_to_addr::i_query_addr> usearchTerritory_;
    Slot<VortData::tbl_road_name::i_query_road_name> roadName_;
    Slot<VortData::tbl_poi::i_query> poi_;
    Slot<VortData::qit_index_lookup> poiToFil_;
    Slot<VortData::qit_index_lookup> mapToPoi_;
    Slot<VortData::tbl_sight::i_query_sight> sight_;
    Slot<VortData::tbl_parking::i_query_parking> parking_;
    Slot<VortData::tbl_landmark::i_query_landmark> landmark_;
    Slot<VortData::tbl_waymark::i_query_waymark> waymark_;
    Slot<VortData::tbl_map_layer::i_query_map_layer> mapLayer_;
    Slot<VortData::tbl_map_drilldown::i_query_address> mapDrilldown_;
    Slot<VortData::tbl_map_to_object::i_query_map_to_object> mapToObject_;
    Slot<VortData::tbl_map_click_forw::i_query_map_to_map> mapClickForw_;
    Slot<VortData::tbl_map_sel_forw::i_query_map_to_map> mapSelForw_;
    Slot<VortData::tbl_map_to_doors::i_query> mapToDoors_;
    Slot<VortData::qit_index_lookup> filToDoors_;
    Slot<VortData::tbl_indoor_plan::i_query_cardscan> indoorPlan_;
    Slot<VortData::tbl_map_of_indoor_plan::i_query_map_of_indoor_plan> mapOfIndoorPlan_;
    Slot<VortData::tbl_map_of_gen_indoor_plan::i_query> mapOfGenIndoorPlan_;
    Slot<VortData::tbl_ctr_station::i_query_station> station_;
    Slot<VortData::tbl_ctr_st_stop::i_query_info> stStopInfo_;
    Slot<VortData::tbl_ctr_rt_stop::i_query_info> rtStopInfo_;
    Slot<VortData::tbl_ctr_route::i_query_info> routeInfo_;
    Slot<VortData::tbl_ctr_route_trip::i_query_info> routeTripInfo_;
    Slot<VortData::tbl_ctr_segment::i_query_info> segmentInfo_;
    Slot<VortData::tbl_ctr_keystop::i_query_info> keystopInfo_;
    Slot<VortData::qit_index_lookup> maphashToRoute_;
    Slot<VortData::qit_index_lookup> maphashToStStop_;
    Slot<VortData::qit_index_lookup> stStopToRtStop_;

    std::map<const void*, boost::shared_ptr<VortData::qit_index_lookup>> indexLookups_;
    std::map<const void*, boost::shared_ptr<VortData::qit_index_lookup>> pkLookups_;
    std::map<const void*, boost::shared_ptr<VortData::table_with_uid::i_query_uid>> uidQueries_;
    Slot<VortData::table_with_uid::i_query_uid_to_record_ref> uidToRecordRef_;
    std::map<const void*, boost::any> factoryQueries_;
};

// The calling thread's query cache from the data-file component; empty when no data-file
// component is registered. Never empty otherwise: with no city open, a cache whose getters
// answer null. Any thread.
boost::shared_ptr<QueryCache> GetQueryCache();

template <class T>
T* QueryCache::Table() const
{
    VortData::database* base = Database();
    return base != nullptr ? base->get_table<T>() : nullptr;
}

template <class T, class Q, class Make>
Q* QueryCache::Slotted(Slot<Q>& slot, Make make)
{
    if (slot.made)
        return slot.query.get();
    T* table = Table<T>();
    if (table == nullptr)
        return nullptr;
    slot.query = std::invoke(make, *table);
    slot.made = true;
    return slot.query.get();
}

template <class Q, class Make>
Q* QueryCache::FromDatabase(Slot<Q>& slot, Make make)
{
    if (!slot.made) {
        VortData::database* base = Database();
        if (base == nullptr)
            return nullptr;
        slot.query = make(*base);
        slot.made = true;
    }
    return slot.query.get();
}

template <class R, class T>
const R* QueryCache::GetQuery(std::unique_ptr<R> (T::*factory)() const)
{
    const void* key = &unicore::type_tag<std::unique_ptr<R> (T::*)() const>::tag;
    const auto found = factoryQueries_.find(key);
    if (found != factoryQueries_.end())
        return boost::any_cast<const boost::shared_ptr<const R>&>(found->second).get();
    if (Database() == nullptr)
        return nullptr;
    boost::shared_ptr<const R> query;
    if (T* table = Table<T>())
        query.reset((table->*factory)().release());
    factoryQueries_[key] = query;
    return query.get();
}

template <class T, class Q, class Make>
Q* QueryCache::Keyed(std::map<const void*, boost::shared_ptr<Q>>& store, const void* key, Make make)
{
    const auto found = store.find(key);
    if (found != store.end())
        return found->second.get();
    T* table = Table<T>();
    if (table == nullptr)
        return nullptr;
    boost::shared_ptr<Q> query = make(*table);
    store[key] = query;
    return query.get();
}

template <class Idx>
VortData::qit_index_lookup* QueryCache::KeyedLookup(
    std::map<const void*, boost::shared_ptr<VortData::qit_index_lookup>>& store, const void* key)
{
    return Keyed<Idx>(store, key, [](Idx& index) { return boost::make_shared<VortData::qit_index_lookup>(index); });
}

template <class Idx>
VortData::qit_index_lookup* QueryCache::GetIndexLookup()
{
    return KeyedLookup<Idx>(indexLookups_, &unicore::type_tag<Idx>::tag);
}

template <class T>
VortData::qit_index_lookup* QueryCache::GetPkIndexLookup()
{
    return KeyedLookup<VortData::idx_pk_to_table<T>>(pkLookups_, &unicore::type_tag<T>::tag);
}

template <class T>
VortData::table_with_uid::i_query_uid* QueryCache::GetUidQuery()
{
    return Keyed<T>(uidQueries_, &unicore::type_tag<T>::tag, [](T& table) {
        return boost::shared_ptr<VortData::table_with_uid::i_query_uid>(
            static_cast<const VortData::table_with_uid&>(table).get_uid_query().release());
    });
}

} // namespace Core
