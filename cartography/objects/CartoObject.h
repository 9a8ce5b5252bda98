#pragma once

#include "cartography/objects/CartoObjectBase.h"
#include "cartography/objects/TableAccess.h"
#include "core/datafiles/VortDataActiveObject.h"

#include <string>

namespace Cartography {

// The defaults of a map object over one table T of the open city, on the map layer `Layer` (a
// policy naming the layer code through `Layer::LayerCode()`): its kind is T's, both its tables
// are T. Any thread.
template <class Layer, class T>
class CartoObject : public Core::VortDataActiveObject<CartoObjectBase, T, true>
{
public:
    // The layer code, built at static initialisation.
    static const std::wstring map_layer_name_;

    static VortData::table_base* staticObjectTable() { return StaticTable<T>(); }
    static VortData::table_base* staticGeoTable() { return StaticTable<T>(); }

    VortData::table_base* GetObjectTable() const override { return staticObjectTable(); }
    VortData::table_base* GetGeoTable() const override { return staticGeoTable(); }
    const std::wstring& GetMapLayerName() const override { return map_layer_name_; }
};

template <class Layer, class T>
const std::wstring CartoObject<Layer, T>::map_layer_name_ = Layer::LayerCode();

// A map object whose names lie in `NameT` and whose map geometry lies in `GeoT` on the layer
// `Layer`: its kind and object table are NameT's, its geometry table that of the single-table
// object of the same layer over GeoT.
template <class Layer, class NameT, class GeoT>
class CartoObjectHybrid : public Core::VortDataActiveObject<CartoObjectBase, NameT, true>
{
public:
    // The single-table object of the layer over the geometry table: its layer code and table.
    typedef CartoObject<Layer, GeoT> GeoObject;

    static VortData::table_base* staticObjectTable() { return StaticTable<NameT>(); }
    static VortData::table_base* staticGeoTable() { return CartoObject<Layer, GeoT>::staticGeoTable(); }

    VortData::table_base* GetObjectTable() const override { return staticObjectTable(); }
    VortData::table_base* GetGeoTable() const override { return staticGeoTable(); }
    const std::wstring& GetMapLayerName() const override { return CartoObject<Layer, GeoT>::map_layer_name_; }
};

} // namespace Cartography
