#pragma once

#include "cartography/objects/CartoObject.h"
#include "cartography/objects/CartoObjectSimpleGeoMapLayer.h"
#include "core/datafiles/AliasActiveObject.h"
#include "core/datafiles/VortDataActiveObjectWithAliases.h"
#include "data/tables/address/tbl_district_alias.h"
#include "data/tables/address/tbl_division_alias.h"
#include "data/tables/address/tbl_territory_alias.h"
#include "data/tables/index/idx_map_to_district.h"
#include "data/tables/index/idx_map_to_larial.h"
#include "data/tables/index/idx_map_to_territory.h"
#include "data/tables/map/tbl_larial_alias.h"
#include "system/objects/Lazy.h"

namespace Cartography {

// An administrative area of table T: made from a row (map object id AutoDetect) or from a map
// object id (row AutoDetect); reads nothing until asked. The name, the row and the map object id
// come from the layer record, loaded once under the kind's static mutex. Areas have no card.
template <class T, class Idx>
class CartoObjectSimpleGeo : public CartoObject<CartoObjectSimpleGeoMapLayer<T, Idx>, T>
{
public:
    CartoObjectSimpleGeo(std::int32_t row, std::int32_t mapObjectId) : record_(row, mapObjectId) {}

    // The kind label in the language of the moment, kept as final text.
    System::UIString GetTypeCaption() const override
    {
        return System::UIString(CartoObjectSimpleGeoMapLayer<T, Idx>::Caption());
    }
    System::UIString GetCaption() const override
    {
        record_.EnsureLoaded();
        return System::UIString(record_.name);
    }
    QString GetDescription() const override
    {
        record_.EnsureLoaded();
        return record_.secondText;
    }
    std::int32_t GetRowId() const override
    {
        const std::int32_t row = record_.rowId.load();
        if (row != System::IActiveObject::AutoDetect)
            return row;
        record_.EnsureLoaded();
        return record_.rowId.load();
    }
    std::int32_t GetRowIdAsMade() const override { return record_.rowId.load(); }
    int GetMapObjectId() const override
    {
        const std::int32_t id = record_.mapObjectId.load();
        if (id != System::IActiveObject::AutoDetect)
            return id;
        record_.EnsureLoaded();
        return record_.mapObjectId.load();
    }
    // Opens the area's callout on the map.
    void ShowOnMap() override { this->ShowOnMapInLayer(this->GetMapLayerName()); }

private:
    mutable System::Lazy<CartoObjectSimpleGeoMapLayer<T, Idx>> record_;
};

// An administrative area with its alternative names from the alias table A.
template <class T, class Idx, class A>
class CartoObjectSimpleGeoWithAlias : public CartoObjectSimpleGeo<T, Idx>,
                                      public Core::VortDataActiveObjectWithAliases<A>
{
public:
    using CartoObjectSimpleGeo<T, Idx>::CartoObjectSimpleGeo;

    QList<QString> GetAliases() const override
    {
        return const_cast<CartoObjectSimpleGeoWithAlias*>(this)->Core::VortDataActiveObjectWithAliases<A>::GetAliases();
    }
    QStringList GetAliases() override { return Core::VortDataActiveObjectWithAliases<A>::GetAliases(); }
    int GetAliasKey() const override { return this->GetId(); }
};

using CartoObjectTerritory =
    CartoObjectSimpleGeoWithAlias<VortData::tbl_territory, VortData::idx_map_to_territory, VortData::tbl_territory_alias>;
using CartoObjectLarial =
    CartoObjectSimpleGeoWithAlias<VortData::tbl_larial, VortData::idx_map_to_larial, VortData::tbl_larial_alias>;
using CartoObjectDivision =
    CartoObjectSimpleGeoWithAlias<VortData::tbl_division, no_index_tag, VortData::tbl_division_alias>;
using CartoObjectDistrict =
    CartoObjectSimpleGeoWithAlias<VortData::tbl_district, VortData::idx_map_to_district, VortData::tbl_district_alias>;

// One alternative-name row of an area kind's alias table.
class CartoObjectTerritoryAlias : public Core::AliasActiveObject<VortData::tbl_territory_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};
class CartoObjectLarialAlias : public Core::AliasActiveObject<VortData::tbl_larial_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};
class CartoObjectDivisionAlias : public Core::AliasActiveObject<VortData::tbl_division_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};
class CartoObjectDistrictAlias : public Core::AliasActiveObject<VortData::tbl_district_alias>
{
public:
    using AliasActiveObject::AliasActiveObject;
};

} // namespace Cartography
