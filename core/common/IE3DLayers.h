#pragma once

#include "system/objects/MapPoint.h"

#include <QList>
#include <QMap>
#include <QObject>

#include <cstdint>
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
};

// Map points of 3D-layer objects. Any thread; an unknown object is absent or has the invalid point.
class IE3DLayersData
{
public:
    virtual ~IE3DLayersData() = default;
    virtual QMap<MapObjectRef, System::MapPoint> GetObjectPoints(const QList<MapObjectRef>& objects) = 0;
    virtual System::MapPoint GetObjectPoint(const MapObjectRef& object) = 0;
};

} // namespace Cartography

Q_DECLARE_INTERFACE(Cartography::IE3DLayersResolver, "IE3DLayersResolver")
Q_DECLARE_INTERFACE(Cartography::IE3DLayersData, "IE3DLayersData")
