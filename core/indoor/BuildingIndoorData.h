#pragma once

#include "core/indoor/IndoorPlanData.h"

#include <QList>

#include <boost/shared_ptr.hpp>

namespace Core {

// One building's plans (one per floor) in the order they were added, with the position of the
// plan shown first. Filled by one thread before it is handed out and only read afterwards, so any
// number of threads may read it at once.
class IBuildingIndoorData
{
public:
    virtual ~IBuildingIndoorData() = default;
    // Only when the building has a plan.
    virtual const IndoorPlanData& GetCurrentPlan() const = 0;
    virtual int GetCurrentIndex() const = 0;
    virtual const QList<IndoorPlanData>& GetPlans() const = 0;
    // The first plan with this key; -1 when none.
    virtual int IndexOf(const IndoorPlanDataUniqueKey& key) const = 0;
    // The building key every plan carries (layer id and building, as requested), plan id 0;
    // all zero without plans.
    virtual IndoorPlanDataUniqueKey GetBuildingKey() const = 0;
};

class BuildingIndoorData : public IBuildingIndoorData
{
public:
    // Appends a copy; with `makeCurrent` the new plan's position becomes the current index.
    void AddPlan(const IndoorPlanData& plan, bool makeCurrent);

    const IndoorPlanData& GetCurrentPlan() const override { return plans_.at(currentIndex_); }
    int GetCurrentIndex() const override { return currentIndex_; }
    const QList<IndoorPlanData>& GetPlans() const override { return plans_; }
    int IndexOf(const IndoorPlanDataUniqueKey& key) const override;
    IndoorPlanDataUniqueKey GetBuildingKey() const override;

private:
    QList<IndoorPlanData> plans_;
    int currentIndex_ = 0;
};

using IBuildingIndoorDataPtr = boost::shared_ptr<IBuildingIndoorData>;

} // namespace Core
