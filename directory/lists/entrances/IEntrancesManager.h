#pragma once

#include "carto/geometry/Types.h"
#include "core/common/IE3DLayers.h"
#include "system/objects/IActiveObject.h"
#include "system/strings/UIString.h"

#include <QList>

namespace Directory {

// Entrance polylines in map coordinates, one per entrance, in ascending door-id order.
using EntrancePolylines = QList<QList<Carto::Point2d<int>>>;

// The entrances (doors) of buildings: which filials and map objects have them, their polylines,
// and the requests to show them on the map. The getters may run on any thread; the rest on the
// GUI thread.
class IEntrancesManager
{
public:
    virtual ~IEntrancesManager() = default;
    // The filial has door records and the map data has the entrance layer.
    virtual bool HasFilialEntrances(int filialId) = 0;
    // Polylines of fewer than two points are left out; empty without doors or map data.
    virtual EntrancePolylines GetFilialEntrances(int filialId) = 0;
    virtual EntrancePolylines GetMapObjectEntrances(const Cartography::MapObjectRef& object) = 0;
    // Shows the filial's entrances, opening the map and flying to the first one.
    virtual void ShowFilialEntrancesOnMap(const System::IActiveObjectPtr& filial) = 0;
    // Shows the filial's entrances once the map is up, without moving it.
    virtual void ShowFilialEntrances(const System::IActiveObjectPtr& filial) = 0;
    // Shows the map object's entrances when it has door records; nothing otherwise.
    virtual void ShowMapObjectEntrances(const Cartography::MapObjectRef& object) = 0;
    // "Find entrances".
    virtual System::UIString GetFindEntrancesCaption() = 0;
};

} // namespace Directory
