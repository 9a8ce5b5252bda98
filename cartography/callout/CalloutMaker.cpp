#include "cartography/callout/CalloutMaker.h"

#include "cartography/callout/Callout.h"
#include "cartography/callout/PointContextMenu.h"
#include "system/registry/ComponentRegistry.h"

namespace Cartography {

CalloutMaker::CalloutMaker() : QZComponentBase("CalloutMaker") {}

void CalloutMaker::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<ICalloutMaker>(this);
}

ICallout* CalloutMaker::MakeCallout(CartoWidgetBase& widget, const CalloutData& data, const DataChanged& dataChanged,
                                    const Reopen& reopen)
{
    auto* callout = new Callout(widget, data, dataChanged, reopen);
    QMetaObject::invokeMethod(callout, "SetVisibleTrue", Qt::QueuedConnection);
    return callout;
}

IPointContextMenu* CalloutMaker::MakePointContextMenu(CartoWidgetBase& widget, const System::IActiveObjectPtr& point,
                                                      const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                                                      const System::UIString& caption)
{
    if (actions.isEmpty() || UseSystemPointMenu())
        return nullptr;
    auto* menu = new PointContextMenu(widget, point, actions, caption);
    menu->setZValue(5.0);
    return menu;
}

} // namespace Cartography
