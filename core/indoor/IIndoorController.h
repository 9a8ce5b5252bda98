#pragma once

#include "core/indoor/BuildingIndoorData.h"

#include <QObject>

namespace Core {

// Remembers the last plan shown of each building while the city stays open. GUI thread.
class IIndoorController
{
public:
    virtual ~IIndoorController() = default;
    // Asks the directory manager to show the filial on its plan; nothing without one.
    virtual void ShowFilialOnIndoor(int filial) = 0;
    // Position of the building's remembered plan in its plan list; -1 when none.
    virtual int GetCurrentPlanIndex(const boost::shared_ptr<IBuildingIndoorData>& building) = 0;
    // Remembers the plan's id for its building (the name is not kept).
    virtual void SetCurrentPlan(const IndoorPlanData& plan) = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IIndoorController, "IIndoorController")
