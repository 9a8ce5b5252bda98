#include "core/indoor/IndoorController.h"

#include "core/common/IDataFile.h"
#include "core/common/IDirectoryManager.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <string>

namespace Core {

const char* const IndoorController::c_component_name = "IndoorController";

IndoorController::IndoorController() : QZComponentBase(c_component_name) {}

void IndoorController::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IIndoorController>(this);
}

void IndoorController::Initialize()
{
    const auto files = ResolveList<IDataFile>(std::string(), 1);
    if (files.empty())
        return;
    if (auto* object = dynamic_cast<QObject*>(files.front().get()))
        connect(object, SIGNAL(SignalDataFileAboutToClose()), this, SLOT(OnCityChanged()), Qt::AutoConnection);
}

void IndoorController::ShowFilialOnIndoor(int filial)
{
    const auto managers = ResolveList<Directory::IDirectoryManager>(std::string(), 1);
    if (!managers.empty())
        managers.front()->ShowFilialOnIndoor(filial);
}

int IndoorController::GetCurrentPlanIndex(const boost::shared_ptr<IBuildingIndoorData>& building)
{
    if (!building)
        return -1;
    const QList<IndoorPlanData>& plans = building->GetPlans();
    for (int i = 0; i < plans.size(); ++i) {
        const auto it = plans_.constFind(Building(plans[i].layer_id, plans[i].building_map_oid));
        if (it != plans_.cend() && it.value() == plans[i].plan_id)
            return i;
    }
    return -1;
}

void IndoorController::SetCurrentPlan(const IndoorPlanData& plan)
{
    plans_.insert(Building(plan.layer_id, plan.building_map_oid), plan.plan_id);
}

void IndoorController::OnCityChanged()
{
    plans_.clear();
}

} // namespace Core
