#pragma once

#include "system/objects/MapPoint.h"

#include <QSet>
#include <QStringList>

#include <boost/shared_ptr.hpp>

namespace Core {
struct IndoorPlanData;
}

namespace Cartography {

// A map element: the map screen hands every map event to all elements, found through the
// component registry. Events default to doing nothing; queries to false or empty. GUI thread.
class IMapElement
{
public:
    virtual ~IMapElement() = default;
    virtual int GetId() const = 0;
    // A state filled by a background job; none by default.
    virtual boost::shared_ptr<void> GetState() { return {}; }
    virtual bool SetState(const boost::shared_ptr<void>&) { return true; }
    virtual QSet<unsigned int> GetObjectIds() { return {}; }
    virtual QStringList GetDynamicLayerNames() { return {}; }
    virtual bool IsShown() { return false; }
    virtual System::MapPoint GetMapPoint() { return {}; }

    virtual void OnMapFrameVisible() {}
    virtual void OnMapDataClosed() {}
    virtual void OnMapDataOpened() {}
    virtual void OnIndoorPlanShowing() {}
    virtual void OnIndoorPlanShown(const boost::shared_ptr<Core::IndoorPlanData>&) {}
    virtual void OnIndoorPlanHiding() {}
    virtual void OnIndoorPlanHidden() {}
    virtual void OnMapFrameShownIndoor(const boost::shared_ptr<Core::IndoorPlanData>&) {}
    virtual void OnMapFrameShownOutdoor() {}
    virtual bool CanSendFeedback() { return false; }
    virtual void SendFeedback() {}
};

} // namespace Cartography
