#pragma once

#include "carto/geometry/Types.h"
#include "system/objects/MapPoint.h"
#include "system/objects/SpatialObject.h"

#include <boost/shared_ptr.hpp>

#include <QList>
#include <QMap>
#include <QObject>

#include <cstdint>
#include <string>
#include <utility>

namespace Cartography {

// A map object: (map layer id, map object id); (0, 0) is none. Ordered as unsigned pairs.
using MapObjectRef = std::pair<std::uint32_t, std::uint32_t>;

// The 3D layers of the open city's map, found through the component registry. Any thread.
class IE3DLayersResolver
{
public:
    virtual ~IE3DLayersResolver() = default;
    // The id of the buildings layer ("UMLRHOUS").
    virtual std::uint32_t GetBuildingLayerId() = 0;
    // The handle of the layer with that code (such as L"UMLRHOUS") in the open map; 0 when there
    // is no open map or no such layer.
    virtual int GetLayerHandle(const std::wstring& code) = 0;
    // The code of the layer with that handle; empty when there is none.
    virtual std::wstring GetLayerCode(int handle) = 0;
    // The map data has the dynamic layer of that code (such as L"UMLRENTD").
    virtual bool HasLayer(const std::wstring& code)
    {
        (void)code;
        return false;
    }
};

// An object of a map layer: where it is (distance to a point, centre), its layer handle and its
// key (map object id) within the layer. Read-only; any thread.
class CarrierBaseOfE3DObjectOfLayer : public System::ISpatialObject
{
public:
    virtual int GetLayer() const = 0;
    virtual int GetObjectKey() const = 0;
    // Whether the object still exists in the map engine.
    virtual bool IsValid() const { return true; }
};
typedef boost::shared_ptr<CarrierBaseOfE3DObjectOfLayer> CarrierBaseOfE3DObjectOfLayerPtr;

// One map object identified under a point; `object` may be empty.
struct IdentifiedE3DObject
{
    CarrierBaseOfE3DObjectOfLayerPtr object;
};

// The objects of the open map's layers, found through the component registry. Any thread.
class E3DObjectsManager
{
public:
    virtual ~E3DObjectsManager() = default;
    // The objects of the layer that its spatial query finds in the rectangle of map coordinates
    // (left, top, right, bottom); empty when the layer is missing.
    virtual QList<CarrierBaseOfE3DObjectOfLayerPtr> FindLayerObjects(int layer, std::int32_t left, std::int32_t top,
                                                                     std::int32_t right, std::int32_t bottom) = 0;
    // The object of that key in the layer; empty when there is none.
    virtual CarrierBaseOfE3DObjectOfLayerPtr FindLayerObject(int layer, int key) = 0;
};

// Map points of 3D-layer objects. Any thread; an unknown object is absent or has the invalid point.
class IE3DLayersData
{
public:
    virtual ~IE3DLayersData() = default;
    virtual QMap<MapObjectRef, System::MapPoint> GetObjectPoints(const QList<MapObjectRef>& objects) = 0;
    virtual System::MapPoint GetObjectPoint(const MapObjectRef& object) = 0;
    // For each id in order, the polylines of that object of the layer of that code: one list of
    // points for a polyline, one per polyline part of a complex geometry, none for other shapes
    // or unknown ids.
    virtual QList<QList<Carto::Point2d<int>>> GetLayerPolylines(const std::wstring& code, const QList<unsigned int>& ids)
    {
        (void)code;
        (void)ids;
        return {};
    }
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::IE3DLayersResolver, "IE3DLayersResolver")
Q_DECLARE_INTERFACE(Cartography::IE3DLayersData, "IE3DLayersData")
Q_DECLARE_INTERFACE(Cartography::E3DObjectsManager, "E3DObjectsManager")
