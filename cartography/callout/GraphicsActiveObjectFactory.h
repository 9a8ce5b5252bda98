#pragma once

#include "core/common/ICalloutMaker.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

namespace Cartography {

// The map module's factory of widgets for its objects (buildings, streets, sights, stopping
// platforms, cities, roads, areas, landmarks, parkings, groups of addresses, geocoded points):
// their favourite icons and callout contents. It also gives the map widget its callouts
// (Callout) and point menus (PointContextMenu). GUI thread only.
class GraphicsActiveObjectFactory : public GraphicsActiveObjectFactoryBase, public ICalloutMaker
{
    Q_OBJECT

public:
    GraphicsActiveObjectFactory();
    void Register() override;
    ICallout* MakeCallout(CartoWidgetBase& widget, const CalloutData& data, const DataChanged& dataChanged,
                          const Reopen& reopen) override;
    IPointContextMenu* MakePointContextMenu(CartoWidgetBase& widget, const System::IActiveObjectPtr& point,
                                            const QList<boost::shared_ptr<System::ISimpleButton>>& actions,
                                            const System::UIString& caption) override;

protected:
    std::list<Key> GetSupportedKeys() const override;
    // Null for an empty object and for a pair the factory has no widget for.
    IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) override;
};

} // namespace Cartography
