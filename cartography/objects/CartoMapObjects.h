#pragma once

// The map objects of the single-table and hybrid layers as the factory makes them: thin objects
// that know their identifiers, kind, layer and tables. Their texts come with the full map-object
// classes.

#include "cartography/objects/CartoObject.h"
#include "core/datafiles/AliasActiveObject.h"
#include "data/tables/address/tbl_address_alias.h"
#include "data/tables/address/tbl_address_elem.h"
#include "data/tables/address/tbl_city.h"
#include "data/tables/address/tbl_street.h"
#include "data/tables/address/tbl_street_alias.h"
#include "data/tables/map/tbl_geo.h"
#include "data/tables/map/tbl_landmark.h"
#include "data/tables/map/tbl_parking.h"
#include "data/tables/map/tbl_poi.h"
#include "data/tables/map/tbl_sight.h"
#include "data/tables/map/tbl_sight_alias.h"
#include "data/tables/roads/tbl_road_name.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"

#include <QString>

#include <atomic>
#include <string>

namespace Cartography {

// Layer policies: the code of each map layer.
struct CartoObjectCityMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRCITY"; }
};
struct CartoObjectStreetMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRULIC"; }
};
struct CartoObjectRoadMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRROAD"; }
};
struct CartoObjectAddressMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRHOUS"; }
};
struct CartoObjectLandmarkMapLayer
{
    static const wchar_t* LayerCode() { return L"LANDMARK"; }
};
struct CartoObjectParkingMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRPRKP"; }
};
struct CartoObjectSightMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRPOIS"; }
};
struct CartoObjectPoiMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLRPOIF"; }
};
struct CartoObjectStopMapLayer
{
    static const wchar_t* LayerCode() { return L"UMLROSTP"; }
};

// The texts a thin object reads of its row: none by default.
struct NoTexts
{
    // The row of a map object; UnknownId when not found.
    static std::int32_t RowOfMapObject(std::int32_t) { return System::IActiveObject::UnknownId; }
    // The map object of a row; AutoDetect when not known.
    static std::int32_t MapObjectOfRow(std::int32_t) { return System::IActiveObject::AutoDetect; }
    static QString Caption(std::int32_t) { return QString(); }
    static QString Description(std::int32_t) { return QString(); }
};
struct CityTexts : NoTexts
{
    static std::int32_t MapObjectOfRow(std::int32_t row);
    static std::int32_t RowOfMapObject(std::int32_t mapObjectId);
    static QString Caption(std::int32_t row);
};
struct StreetTexts : NoTexts
{
    static std::int32_t RowOfMapObject(std::int32_t mapObjectId);
    static QString Caption(std::int32_t row);
};
// A building: no caption of its own yet; its description is its main address.
struct AddressTexts : NoTexts
{
    static std::int32_t MapObjectOfRow(std::int32_t row);
    static std::int32_t RowOfMapObject(std::int32_t mapObjectId);
    static QString Description(std::int32_t row);
};
struct SightTexts : NoTexts
{
    static std::int32_t MapObjectOfRow(std::int32_t row);
    static std::int32_t RowOfMapObject(std::int32_t mapObjectId);
    static QString Caption(std::int32_t row);
};
// A stopping platform is named after its station.
struct StopTexts : NoTexts
{
    static std::int32_t MapObjectOfRow(std::int32_t row);
    static QString Caption(std::int32_t row);
};

// A map object made from a row id or a map object id, the other AutoDetect. The row of a map
// object is looked up on first need (Texts::RowOfMapObject) and kept; the caption and the
// description are read from the row through the calling thread's query cache. Any thread.
template <class Base, class Texts = NoTexts>
class CartoObjectThin : public Base
{
public:
    CartoObjectThin(std::int32_t row, std::int32_t mapObjectId)
        : made_(row), row_(row), madeMapObjectId_(mapObjectId), mapObjectId_(mapObjectId)
    {
    }

    System::UIString GetTypeCaption() const override { return System::UIString(); }
    System::UIString GetCaption() const override { return System::UIString(Texts::Caption(GetRowId())); }
    QString GetDescription() const override { return Texts::Description(GetRowId()); }
    std::int32_t GetRowId() const override
    {
        const std::int32_t row = row_.load();
        if (row != System::IActiveObject::AutoDetect)
            return row;
        const std::int32_t found = madeMapObjectId_ > 0 ? Texts::RowOfMapObject(madeMapObjectId_) : 0;
        row_.store(found);
        return found;
    }
    int GetMapObjectId() const override
    {
        const std::int32_t id = mapObjectId_.load();
        if (id != System::IActiveObject::AutoDetect || made_ < 1)
            return id;
        const std::int32_t found = Texts::MapObjectOfRow(made_);
        mapObjectId_.store(found);
        return found;
    }
    // The identifiers the object was made with (AutoDetect for the one not given).
    std::int32_t GetRowIdAsMade() const override { return made_; }
    std::int32_t GetMapObjectIdAsMade() const { return madeMapObjectId_; }

private:
    const std::int32_t made_;
    mutable std::atomic<std::int32_t> row_;           // AutoDetect until looked up
    const std::int32_t madeMapObjectId_;
    mutable std::atomic<std::int32_t> mapObjectId_;   // AutoDetect until looked up
};

class CartoObjectCity
    : public CartoObjectThin<CartoObjectHybrid<CartoObjectCityMapLayer, VortData::tbl_city, VortData::tbl_geo_umlrcity>,
                             CityTexts>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
class CartoObjectStreet
    : public CartoObjectThin<CartoObjectHybrid<CartoObjectStreetMapLayer, VortData::tbl_street, VortData::tbl_geo_umlrulic>,
                             StreetTexts>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
class CartoObjectRoad
    : public CartoObjectThin<CartoObjectHybrid<CartoObjectRoadMapLayer, VortData::tbl_road_name, VortData::tbl_geo_umlrroad>>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
// A building: keeps the identifiers it was made with (address-element row first).
class CartoObjectAddress
    : public CartoObjectThin<
          CartoObjectHybrid<CartoObjectAddressMapLayer, VortData::tbl_address_elem, VortData::tbl_geo_umlrhous>,
          AddressTexts>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
class CartoObjectLandmark : public CartoObjectThin<CartoObject<CartoObjectLandmarkMapLayer, VortData::tbl_landmark>>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
class CartoObjectParking : public CartoObjectThin<CartoObject<CartoObjectParkingMapLayer, VortData::tbl_parking>>
{
public:
    using CartoObjectThin::CartoObjectThin;
};
class CartoObjectPoi : public CartoObjectThin<CartoObject<CartoObjectPoiMapLayer, VortData::tbl_poi>>
{
public:
    using CartoObjectThin::CartoObjectThin;
    bool CanOpen() const override { return true; }
};
template <class Layer>
class CartoObjectSightT : public CartoObjectThin<CartoObject<Layer, VortData::tbl_sight>, SightTexts>
{
public:
    using CartoObjectThin<CartoObject<Layer, VortData::tbl_sight>, SightTexts>::CartoObjectThin;
};
using CartoObjectSight = CartoObjectSightT<CartoObjectSightMapLayer>;

// A stopping platform. Made from a map hit (map object id and layer code) it keeps the map
// object's hash code, asked of the map object factory (0 without one).
class CartoObjectStoppingPlatform
    : public CartoObjectThin<CartoObject<CartoObjectStopMapLayer, VortData::tbl_ctr_st_stop>, StopTexts>
{
public:
    using CartoObjectThin::CartoObjectThin;
    CartoObjectStoppingPlatform(std::int32_t mapObjectId, const wchar_t* layerCode);

    int GetMapObjHashCode() const { return hashCode_; }
    std::int32_t GetRowId() const override;

private:
    int hashCode_ = 0;
};

class CartoObjectAddressAlias : public Core::AliasActiveObject<VortData::tbl_address_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};
class CartoObjectSightAlias : public Core::AliasActiveObject<VortData::tbl_sight_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};
class CartoObjectStreetAlias : public Core::AliasActiveObject<VortData::tbl_street_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};

} // namespace Cartography
