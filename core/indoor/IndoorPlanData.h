#pragma once

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <cstdint>
#include <tuple>

namespace Core {

// One plan (floor) of one building. All zero is no plan. Ordered field by field as unsigned.
struct IndoorPlanDataUniqueKey
{
    std::uint32_t layer_id = 0;
    std::uint32_t building_map_oid = 0;
    std::uint32_t plan_id = 0;

    IndoorPlanDataUniqueKey() = default;
    IndoorPlanDataUniqueKey(std::uint32_t layer, std::uint32_t building, std::uint32_t plan)
        : layer_id(layer), building_map_oid(building), plan_id(plan)
    {
    }
    bool IsNull() const { return layer_id == 0 && building_map_oid == 0 && plan_id == 0; }
    bool operator==(const IndoorPlanDataUniqueKey& o) const
    {
        return layer_id == o.layer_id && building_map_oid == o.building_map_oid && plan_id == o.plan_id;
    }
    bool operator!=(const IndoorPlanDataUniqueKey& o) const { return !(*this == o); }
    bool operator<(const IndoorPlanDataUniqueKey& o) const
    {
        return std::tie(layer_id, building_map_oid, plan_id) < std::tie(o.layer_id, o.building_map_oid, o.plan_id);
    }
};

// Wraps around in unsigned 32-bit arithmetic: distinct keys may share a hash.
inline uint qHash(const IndoorPlanDataUniqueKey& key, uint seed = 0)
{
    const std::uint32_t h = key.layer_id * 1000000u + key.building_map_oid * 1000u + key.plan_id;
    return h ^ seed;
}

// A plan as it travels in signals: its key and its name. A plain value.
struct IndoorPlanData : IndoorPlanDataUniqueKey
{
    QString name;

    IndoorPlanData() = default;
    IndoorPlanData(std::uint32_t layer, std::uint32_t building, std::uint32_t plan, const QString& planName = {})
        : IndoorPlanDataUniqueKey(layer, building, plan), name(planName)
    {
    }
    IndoorPlanDataUniqueKey Key() const { return *this; }
};

using PlanDataKeysSet = QSet<IndoorPlanDataUniqueKey>;
using PlanDataKeysList = QList<IndoorPlanDataUniqueKey>;

// Registers "Core::PlanDataKeysSet", "Core::PlanDataKeysList" and "Core::IndoorPlanData".
void RegisterIndoorMetaTypes();

} // namespace Core

Q_DECLARE_METATYPE(Core::IndoorPlanData)
Q_DECLARE_METATYPE(Core::PlanDataKeysSet)
Q_DECLARE_METATYPE(Core::PlanDataKeysList)
