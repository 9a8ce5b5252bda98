#pragma once

#include "core/indoor/IndoorPlanData.h"
#include "system/strings/UIString.h"

#include <QObject>

namespace Core {

// Captions of the indoor plans. GUI thread; stateless.
class IIndoorGuiData
{
public:
    virtual ~IIndoorGuiData() = default;
    // "Find plan", translated when shown.
    virtual System::UIString GetFindPlanCaption() = 0;
    // The plan's name as it stands (never translated), or position + 1 when the name is blank.
    virtual System::UIString GetFloorCaption(const IndoorPlanData& plan, int position) = 0;
};

} // namespace Core

Q_DECLARE_INTERFACE(Core::IIndoorGuiData, "IIndoorGuiData")
