#include "core/indoor/BuildingIndoorData.h"

namespace Core {

void RegisterIndoorMetaTypes()
{
    qRegisterMetaType<PlanDataKeysSet>("Core::PlanDataKeysSet");
    qRegisterMetaType<PlanDataKeysList>("Core::PlanDataKeysList");
    qRegisterMetaType<IndoorPlanData>("Core::IndoorPlanData");
}

void BuildingIndoorData::AddPlan(const IndoorPlanData& plan, bool makeCurrent)
{
    if (makeCurrent)
        currentIndex_ = plans_.size();
    plans_.append(plan);
}

int BuildingIndoorData::IndexOf(const IndoorPlanDataUniqueKey& key) const
{
    for (int i = 0; i < plans_.size(); ++i)
        if (plans_[i].Key() == key)
            return i;
    return -1;
}

IndoorPlanDataUniqueKey BuildingIndoorData::GetBuildingKey() const
{
    if (plans_.isEmpty())
        return {};
    const IndoorPlanData& plan = GetCurrentPlan();
    return {plan.layer_id, plan.building_map_oid, 0};
}

} // namespace Core
