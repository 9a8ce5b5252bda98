#pragma once

#include "carto/geometry/Types.h"
#include "system/objects/MapPoint.h"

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
    // The map data has the dynamic layer of that code (such as L"UMLRENTD").
    virtual bool HasLayer(const std::wstring& code)
    {
        (void)code;
        return false;
    }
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
