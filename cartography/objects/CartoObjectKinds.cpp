// The factory's registrations: every layer with its kinds, tables and creators.
#include "cartography/objects/CartoObjectFactory.h"

#include "cartography/objects/CartoMapObjects.h"
#include "cartography/objects/CartoObjectSimpleGeo.h"
#include "core/datafiles/QueryCache.h"

namespace Cartography {

namespace {

using System::IActiveObject;

template <class O>
IActiveObject* MadeFromRow(std::int32_t row, const wchar_t*)
{
    return new O(row, IActiveObject::AutoDetect);
}

template <class O>
IActiveObject* AliasOfRow(std::int32_t row, const wchar_t*)
{
    return new O(row);
}

template <class O>
IActiveObject* MadeFromMapObject(std::int32_t mapObjectId, const wchar_t*)
{
    return new O(IActiveObject::AutoDetect, mapObjectId);
}

template <class T>
int KindOf()
{
    return Core::VortDataObjectType<T, true>::ObjectType();
}

// The kind code of a type in the fixed code table; 0 when it has none.
int KindCodeOf(int type)
{
    for (int code : {138, 142, 244, 145, 148, 154, 159, 160, 162, 167, 172, 189, 190, 206})
        if (System::GetActiveObjectTypeByCode(code) == type)
            return code;
    return 0;
}

} // namespace

// The map object id of a row of the geometry table GeoT, read through the calling thread's
// query cache; 0 without a city, the table or a map object.
template <class GeoT>
std::int32_t CartoGeometryRowMapObject(std::int32_t row)
{
    if (row < 1)
        return 0;
    const boost::shared_ptr<Core::QueryCache> cache = Core::GetQueryCache();
    using Query = VortData::tbl_geo::i_query_geo;
    auto* query = cache ? const_cast<Query*>(cache->GetQuery<Query, GeoT>(&GeoT::get_geo_query)) : nullptr;
    if (query == nullptr)
        return 0;
    const std::uint32_t mapObjectId = query->get_map_oid(static_cast<std::uint32_t>(row));
    return mapObjectId <= 2147483647u ? static_cast<std::int32_t>(mapObjectId) : 0;
}

// Layers with a geometry kind over GeoT and an object kind over NameT, made into O.
template <class O, class NameT, class GeoT>
void CartoObjectFactory::AddHybridLayer()
{
    const int geometryType = KindOf<GeoT>();
    AddLayer(O::GeoObject::map_layer_name_, geometryType, &O::staticGeoTable, &MadeFromMapObject<O>, KindOf<NameT>(),
             &O::staticObjectTable, &MadeFromRow<O>, &StaticTable<NameT>);
    geometryRows_[geometryType] = &CartoGeometryRowMapObject<GeoT>;
}

// Layers with one kind over T, made into O.
template <class O, class T>
void CartoObjectFactory::AddSingleLayer()
{
    AddLayer(O::map_layer_name_, KindOf<T>(), &O::staticGeoTable, &MadeFromMapObject<O>, KindOf<T>(),
             &O::staticObjectTable, &MadeFromRow<O>, &StaticTable<T>);
}

void CartoObjectFactory::RegisterLayers()
{
    AddHybridLayer<CartoObjectCity, VortData::tbl_city, VortData::tbl_geo_umlrcity>();
    AddSingleLayer<CartoObjectDistrict, VortData::tbl_district>();
    AddSingleLayer<CartoObjectDivision, VortData::tbl_division>();
    AddSingleLayer<CartoObjectLarial, VortData::tbl_larial>();
    AddSingleLayer<CartoObjectTerritory, VortData::tbl_territory>();
    AddSingleLayer<CartoObjectLandmark, VortData::tbl_landmark>();
    AddSingleLayer<CartoObjectParking, VortData::tbl_parking>();
    AddSingleLayer<CartoObjectSight, VortData::tbl_sight>();
    AddSingleLayer<CartoObjectPoi, VortData::tbl_poi>();
    AddHybridLayer<CartoObjectStreet, VortData::tbl_street, VortData::tbl_geo_umlrulic>();
    AddHybridLayer<CartoObjectRoad, VortData::tbl_road_name, VortData::tbl_geo_umlrroad>();
    AddHybridLayer<CartoObjectAddress, VortData::tbl_address_elem, VortData::tbl_geo_umlrhous>();
    AddSingleLayer<CartoObjectStoppingPlatform, VortData::tbl_ctr_st_stop>();

    AddAlias(CartoObjectAddressAlias::ObjectType(), &AliasOfRow<CartoObjectAddressAlias>);
    AddAlias(CartoObjectSightAlias::ObjectType(), &AliasOfRow<CartoObjectSightAlias>);
    AddAlias(CartoObjectStreetAlias::ObjectType(), &AliasOfRow<CartoObjectStreetAlias>);
    AddAlias(CartoObjectDistrictAlias::ObjectType(), &AliasOfRow<CartoObjectDistrictAlias>);
    AddAlias(CartoObjectDivisionAlias::ObjectType(), &AliasOfRow<CartoObjectDivisionAlias>);
    AddAlias(CartoObjectLarialAlias::ObjectType(), &AliasOfRow<CartoObjectLarialAlias>);
    AddAlias(CartoObjectTerritoryAlias::ObjectType(), &AliasOfRow<CartoObjectTerritoryAlias>);

    // Hits on the stop layer become platforms that know their hash code; the stop kind keeps
    // serving rows, records and stable strings.
    const std::wstring& stopCode = CartoObjectStoppingPlatform::map_layer_name_;
    const int fake = System::GetActiveObjectClassId("fake_carto_layer:" + std::string(stopCode.begin(), stopCode.end()));
    KindRecord& record = kinds_[fake];
    record.layerCode = stopCode;
    record.table = &CartoObjectStoppingPlatform::staticGeoTable;
    record.createByMapObject = [](std::int32_t id, const wchar_t* code) -> IActiveObject* {
        return new CartoObjectStoppingPlatform(id, code);
    };
    record.identifiable = false;
    layerKinds_[stopCode] = fake;
    servedTypes_.insert(fake);

    for (int type : servedTypes_)
        types_[type] = [code = KindCodeOf(type)] { return code; };
}

void CartoObjectFactory::AddLayer(const std::wstring& code, int geometryType, TableGetter geometryTable,
                                  const Creator& byMapObject, int objectType, TableGetter objectTable,
                                  const Creator& byRow, TableGetter objectGetter)
{
    KindRecord& geometry = kinds_[geometryType];
    geometry.layerCode = code;
    geometry.table = geometryTable;
    geometry.createByMapObject = byMapObject;
    // A geometry row is made from the map object id read before the cache is asked.
    geometry.createById = [byMapObject](std::int32_t mapObjectId, const wchar_t* layer) -> IActiveObject* {
        return mapObjectId != 0 ? byMapObject(mapObjectId, layer) : nullptr;
    };
    KindRecord& object = kinds_[objectType];
    object.layerCode = code;
    object.table = objectTable;
    object.createById = byRow;
    layerKinds_[code] = geometryType;
    servedTypes_.insert(geometryType);
    servedTypes_.insert(objectType);
    tableGetters_[objectType] = objectGetter;
}

void CartoObjectFactory::AddAlias(int type, const Creator& creator)
{
    aliasCreators_[type] = creator;
    servedTypes_.insert(type);
}

} // namespace Cartography
