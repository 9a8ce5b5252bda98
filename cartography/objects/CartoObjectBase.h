#pragma once

#include "cartography/objects/ICartoObject.h"
#include "system/objects/ActiveObject.h"

#include <boost/shared_ptr.hpp>

#include <mutex>

namespace VortData {
class table_base;
}

namespace Cartography {

// Base of every map object's active object. Its id is its row in its object table (GetRowId).
// It holds its place on the map (its presentation: the hit it was made from, or the object that
// the map's 3D objects manager finds for its map object id on first need). Any thread.
class CartoObjectBase : public System::ActiveObject<System::IActiveObject>, public ICartoObject
{
public:
    std::int32_t GetId() const override { return GetRowId(); }
    // The rectangle of the object's presentation; empty without one.
    boost::shared_ptr<System::SpatialObject> GetSpatialObject() const override;

    // The row in the object table (AutoDetect, -2, is worked out; UnknownId, 0, when not found).
    virtual std::int32_t GetRowId() const = 0;
    // The row as far as it is known without reading the city (AutoDetect when made from a map
    // object and not worked out yet): the key under which a released object is kept.
    virtual std::int32_t GetRowIdAsMade() const = 0;
    // The open city's tables of the object's names and of its map geometry; null without them.
    virtual VortData::table_base* GetObjectTable() const = 0;
    virtual VortData::table_base* GetGeoTable() const = 0;
    // The weight of the object in the geocoder's choice among objects in range.
    virtual float GetWeight() const { return 1.0f; }

    // Opens the object's callout on the map through the map screen: a fresh object of the same
    // kind and row at the centre of its map object in the layer of `layerCode`. Nothing without a
    // map object, a place on the map, the layer or the map screen.
    void ShowOnMapInLayer(const std::wstring& layerCode) const;

    // Replaces the held presentation (the old share is released after the swap).
    void SetMapPresentation(const boost::shared_ptr<System::ISpatialObject>& presentation);
    // The held presentation, else the 3D objects manager's object of the layer and map object id
    // (kept); empty when neither exists.
    boost::shared_ptr<System::ISpatialObject> GetMapPresentation() const;

private:
    mutable std::mutex mutex_;                                        // guards presentation_
    mutable boost::shared_ptr<System::ISpatialObject> presentation_;
};

} // namespace Cartography
