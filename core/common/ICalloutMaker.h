#pragma once

#include "system/objects/IActiveObject.h"

#include <boost/shared_ptr.hpp>

#include <QList>

#include <functional>

namespace System {
class ISimpleButton;
class UIString;
} // namespace System

namespace Cartography {

class CartoWidgetBase;
class ICallout;
class IPointContextMenu;
struct CalloutData;
struct FlyContext;

// Makes the map screen's callouts and point menus over a map widget, found through the
// component registry. GUI thread only; nothing throws.
class ICalloutMaker
{
public:
    using DataChanged = std::function<void(const CalloutData&)>;
    using Reopen = std::function<void(const CalloutData&, const FlyContext&)>;

    virtual ~ICalloutMaker() = default;
    // A new callout over the widget, hidden until its queued SetVisibleTrue runs; it deletes
    // itself on Close. Empty callbacks are not called.
    virtual ICallout* MakeCallout(CartoWidgetBase& widget, const CalloutData& data, const DataChanged& dataChanged,
                                  const Reopen& reopen) = 0;
    // A new point menu over the widget with the actions in the given order; it deletes itself on
    // Close.
    virtual IPointContextMenu* MakePointContextMenu(CartoWidgetBase& widget, const System::IActiveObjectPtr& point,
                                                    const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                                                    const System::UIString& caption) = 0;
};

} // namespace Cartography
