#pragma once

#include "core/indoor/BuildingIndoorData.h"
#include "system/objects/MapPoint.h"

#include <QMap>
#include <QObject>

#include <cstdint>
#include <utility>

namespace Core {

// A map object: (map layer id, map object id); (0, 0) is none.
using IndoorObjectRef = std::pair<std::uint32_t, std::uint32_t>;

// Indoor plans of the open city, read through the calling thread's query cache. Any thread;
// nothing throws on missing data: without a city, a table, a row or the map's 3D layers each
// operation answers its empty result (false, null, empty map, all-zero key, (0, 0), invalid point).
class IIndoorData
{
public:
    virtual ~IIndoorData() = default;
    virtual bool HasIndoorPlan(int filial) = 0;
    // All plans of the plan's building (only layer id and building are read); null without plans.
    virtual boost::shared_ptr<IBuildingIndoorData> GetBuildingIndoorData(const IndoorPlanData& plan) = 0;
    virtual QMap<IndoorPlanDataUniqueKey, QList<int>> GetPlansOfFilials(const QList<int>& filials) = 0;
    virtual IndoorPlanDataUniqueKey GetPlanKeyOfFilial(int filial) = 0;
    virtual QMap<int, System::MapPoint> GetFilialPoints(const QList<int>& filials) = 0;
    virtual System::MapPoint GetFilialPoint(int filial) = 0;
    virtual QMap<int, IndoorObjectRef> GetAnchors(const QList<int>& filials) = 0;
    virtual IndoorObjectRef GetAnchor(int filial) = 0;
    virtual bool HasAnchor(int filial) = 0;
    virtual QMap<int, IndoorObjectRef> GetGenAnchors(const QList<int>& filials) = 0;
    virtual IndoorObjectRef GetGenAnchor(int filial) = 0;
    virtual bool HasGenAnchor(int filial) = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IIndoorData, "IIndoorData")
