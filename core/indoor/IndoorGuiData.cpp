#include "core/indoor/IndoorGuiData.h"

#include "system/registry/ComponentRegistry.h"

namespace Core {

const char* const IndoorGuiData::c_component_name = "IndoorGuiData";

IndoorGuiData::IndoorGuiData() : QZComponentBase(c_component_name) {}

void IndoorGuiData::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<IIndoorGuiData>(this);
}

System::UIString IndoorGuiData::GetFindPlanCaption()
{
    return System::UIString("IndoorGuiData", "Find plan");
}

System::UIString IndoorGuiData::GetFloorCaption(const IndoorPlanData& plan, int position)
{
    if (!plan.name.trimmed().isEmpty())
        return System::UIString(plan.name);
    return System::UIString(QString::number(static_cast<qint64>(position) + 1));
}

} // namespace Core
