#pragma once

#include "core/indoor/IIndoorGuiData.h"
#include "system/registry/QZComponentBase.h"

namespace Core {

// The component "IndoorGuiData".
class IndoorGuiData : public System::QZComponentBase, public IIndoorGuiData
{
    Q_OBJECT
    Q_INTERFACES(Core::IIndoorGuiData)

public:
    static const char* const c_component_name;

    IndoorGuiData();

    void Initialize() override {}
    void Register() override;

    System::UIString GetFindPlanCaption() override;
    System::UIString GetFloorCaption(const IndoorPlanData& plan, int position) override;
};

} // namespace Core
