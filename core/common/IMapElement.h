#pragma once

#include "carto/layers/Selection.h"
#include "core/common/IE3DLayers.h"
#include "system/objects/IActiveObject.h"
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
    // What an element shows, kept by the map screen across its visits; opaque to it.
    class State
    {
    public:
        virtual ~State() = default;
    };

    virtual ~IMapElement() = default;
    virtual int GetId() const = 0;
    // A copy of what the element shows; none by default.
    virtual boost::shared_ptr<State> GetState() { return {}; }
    // Adopts a state of GetState; false when it is none of this element's.
    virtual bool SetState(const boost::shared_ptr<State>&) { return true; }
    virtual QSet<unsigned int> GetObjectIds() { return {}; }
    virtual QStringList GetDynamicLayerNames() { return {}; }
    virtual bool IsShown() { return false; }
    virtual System::MapPoint GetMapPoint() { return {}; }

    virtual void OnMapFrameVisible() {}
    virtual void OnMapHiding() {}
    virtual void OnMapHidden() {}
    // The map's callout now shows `object` (none: empty), identified as `ref` on the map.
    virtual void OnCalloutDataChanged(const MapObjectRef& ref, const System::IActiveObjectPtr& object)
    {
        (void)ref;
        (void)object;
    }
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

    // What a callout asks of the element owning its object's layer: the layer handles the
    // element owns (none by default), an object's map object key ((0, 0) when unknown), the
    // objects before and after it in the element's order (empty at the ends), the map point of
    // a key (the invalid point when unknown) and the object of a key for a request kind (empty
    // by default).
    virtual QSet<unsigned int> GetLayerHandles() { return {}; }
    virtual Carto::ComplexId GetMapObjectKey(const System::IActiveObjectPtr& object)
    {
        (void)object;
        return {};
    }
    virtual System::IActiveObjectPtr GetPreviousObject(const System::IActiveObjectPtr& object)
    {
        (void)object;
        return {};
    }
    virtual System::IActiveObjectPtr GetNextObject(const System::IActiveObjectPtr& object)
    {
        (void)object;
        return {};
    }
    virtual System::MapPoint GetObjectMapPoint(const Carto::ComplexId& key)
    {
        (void)key;
        return {};
    }
    virtual System::IActiveObjectPtr GetObjectByKey(const Carto::ComplexId& key, int request)
    {
        (void)key;
        (void)request;
        return {};
    }
};

} // namespace Cartography
