#include "directory/lists/entrances/EntrancesManager.h"

#include "directory/lists/entrances/MapElementBuildingEntrances.h"
#include "directory/panels/EntranceLookups.h"
#include "system/registry/Resolve.h"

#include <algorithm>

namespace Directory {

const std::wstring entranceLayerCode = L"UMLRENTD";

namespace {

MapObjectKey KeyOf(const Cartography::MapObjectRef& object)
{
    return {static_cast<int>(object.first), static_cast<int>(object.second)};
}

// The polylines of the doors in ascending id order, those of fewer than two points left out.
EntrancePolylines PolylinesOfDoors(QList<unsigned int> doors)
{
    if (doors.isEmpty())
        return {};
    std::sort(doors.begin(), doors.end());
    const auto layers = ResolveList<Cartography::IE3DLayersData>();
    if (layers.empty() || !layers.front())
        return {};
    EntrancePolylines polylines = layers.front()->GetLayerPolylines(entranceLayerCode, doors);
    polylines.erase(std::remove_if(polylines.begin(), polylines.end(),
                                   [](const QList<Carto::Point2d<int>>& line) { return line.size() < 2; }),
                    polylines.end());
    return polylines;
}

boost::shared_ptr<MapElementBuildingEntrances> Element()
{
    const auto elements = ResolveList<MapElementBuildingEntrances>();
    return elements.empty() ? boost::shared_ptr<MapElementBuildingEntrances>() : elements.front();
}

} // namespace

EntrancesManager::EntrancesManager() : QZComponentBase("EntrancesManager") {}

void EntrancesManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IEntrancesManager>(this);
}

bool EntrancesManager::HasFilialEntrances(int filialId)
{
    const bool hasDoors = HasFilialDoors(filialId);
    const auto resolvers = ResolveList<Cartography::IE3DLayersResolver>();
    const bool hasLayer = !resolvers.empty() && resolvers.front() && resolvers.front()->HasLayer(entranceLayerCode);
    return hasDoors && hasLayer;
}

EntrancePolylines EntrancesManager::GetFilialEntrances(int filialId)
{
    return PolylinesOfDoors(GetFilialDoors(filialId));
}

EntrancePolylines EntrancesManager::GetMapObjectEntrances(const Cartography::MapObjectRef& object)
{
    return PolylinesOfDoors(GetMapObjectDoors(KeyOf(object)));
}

void EntrancesManager::ShowFilialEntrancesOnMap(const System::IActiveObjectPtr& filial)
{
    if (const auto element = Element())
        element->ShowFilialEntrancesOnMap(filial);
}

void EntrancesManager::ShowFilialEntrances(const System::IActiveObjectPtr& filial)
{
    if (const auto element = Element())
        element->ShowFilialEntrances(filial);
}

void EntrancesManager::ShowMapObjectEntrances(const Cartography::MapObjectRef& object)
{
    if (!HasMapObjectDoors(KeyOf(object)))
        return;
    if (const auto element = Element())
        element->ShowMapObjectEntrances(object);
}

System::UIString EntrancesManager::GetFindEntrancesCaption()
{
    return System::UIString("EntrancesManager", "Find entrances");
}

} // namespace Directory
