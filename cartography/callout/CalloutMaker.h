#pragma once

#include "core/common/ICalloutMaker.h"
#include "system/registry/QZComponentBase.h"

namespace Cartography {

// The component that gives the map widget its callouts (Callout) and point menus
// (PointContextMenu). GUI thread only.
class CalloutMaker : public System::QZComponentBase, public ICalloutMaker
{
    Q_OBJECT

public:
    CalloutMaker();
    void Initialize() override {}
    void Register() override;
    ICallout* MakeCallout(CartoWidgetBase& widget, const CalloutData& data, const DataChanged& dataChanged,
                          const Reopen& reopen) override;
    IPointContextMenu* MakePointContextMenu(CartoWidgetBase& widget, const System::IActiveObjectPtr& point,
                                            const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                                            const System::UIString& caption) override;
};

} // namespace Cartography
