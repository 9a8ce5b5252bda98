#pragma once

#include "core/indoor/IndoorPlanData.h"

#include <QList>

#include <boost/shared_ptr.hpp>

namespace Core {

// One building's plans in the order they were added, with the index of the default plan.
// Belongs to whoever holds it; not shared between threads.
class IBuildingIndoorData
{
public:
    virtual ~IBuildingIndoorData() = default;
    // Only when the building has a plan.
    virtual const IndoorPlanData& GetDefaultPlan() const = 0;
    virtual int GetDefaultIndex() const = 0;
    virtual const QList<IndoorPlanData>& GetPlans() const = 0;
    // The first plan with this key; -1 when none.
    virtual int IndexOf(const IndoorPlanDataUniqueKey& key) const = 0;
    // Layer id and building of the default plan, plan id 0; all zero without plans.
    virtual IndoorPlanDataUniqueKey GetBuildingKey() const = 0;
};

class BuildingIndoorData : public IBuildingIndoorData
{
public:
    // Appends a copy; a default plan makes its own position the default index.
    void AddPlan(const IndoorPlanData& plan, bool isDefault);

    const IndoorPlanData& GetDefaultPlan() const override { return plans_.at(defaultIndex_); }
    int GetDefaultIndex() const override { return defaultIndex_; }
    const QList<IndoorPlanData>& GetPlans() const override { return plans_; }
    int IndexOf(const IndoorPlanDataUniqueKey& key) const override;
    IndoorPlanDataUniqueKey GetBuildingKey() const override;

private:
    QList<IndoorPlanData> plans_;
    int defaultIndex_ = 0;
};

using IBuildingIndoorDataPtr = boost::shared_ptr<IBuildingIndoorData>;

} // namespace Core
