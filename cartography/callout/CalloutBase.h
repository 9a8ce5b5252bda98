#pragma once

#include "cartography/callout/OwnerElement.h"
#include "cartography/widget/CartoWidgetTypes.h"
#include "core/common/ICalloutMaker.h"

#include <boost/shared_ptr.hpp>

class QKeyEvent;

namespace Cartography {

class CartoWidgetBase;

// What every callout does apart from its widgets: it shows one active object of a map element,
// pages to the element's neighbours of that object, hands changed data to the frame through the
// data-changed callback and a move to another map object through the reopen callback. The owner
// element is the first map element owning the data's layer. GUI thread only; nothing throws.
class CalloutBase : public ICallout
{
public:
    CalloutBase(CartoWidgetBase& widget, const CalloutData& data, const ICalloutMaker::DataChanged& dataChanged,
                const ICalloutMaker::Reopen& reopen);

    System::IActiveObjectPtr GetObject() const override { return data_.object; }
    System::MapPoint GetMapPoint() const override { return data_.point; }
    Carto::ComplexId GetObjectKey() const override { return data_.key; }
    // Right, Down and the next-item key page forward, Left, Up and the previous-item key back
    // (used whenever a neighbour exists); select activates the content.
    bool HandleKey(QKeyEvent* event) override;
    // Shows new data in the same callout; an empty object only replaces the data.
    virtual void SetData(const CalloutData& data);

    // Whether the point (map view coordinates) lies within the edge margin of the map view.
    virtual bool IsNearViewportEdge(const QPoint& point) const;
    // Moves the map towards the point until StopMapShift; true.
    virtual bool StartMapShift(const QPoint& point);
    virtual void StopMapShift();
    bool IsMapShiftActive() const { return mapShift_; }
    virtual void ShowNext();
    virtual void ShowPrevious();
    // Gives the current object to the content and lays the callout out again.
    virtual void RefreshContent() = 0;
    // True when it clicked the content.
    virtual bool ActivateContent() { return false; }

    bool HasPrevious() const;
    bool HasNext() const;
    bool CanPage() const { return HasPrevious() || HasNext(); }
    int EdgeMargin() const { return edgeMargin_; }
    const CalloutData& Data() const { return data_; }
    CartoWidgetBase& Widget() const { return widget_; }

protected:
    void SetCurrentObject(const System::IActiveObjectPtr& object);
    void UpdateNeighbours();
    void ShowObject(const System::IActiveObjectPtr& target);
    // Pixels of `millimetres` at the display's density, not truncated.
    float Pixels(float millimetres) const;

private:
    CartoWidgetBase& widget_;
    CalloutData data_;
    OwnerElement owner_;
    System::IActiveObjectPtr previous_;
    System::IActiveObjectPtr next_;
    int edgeMargin_ = 0;
    bool mapShift_ = false;
    ICalloutMaker::DataChanged dataChanged_;
    ICalloutMaker::Reopen reopen_;
};

} // namespace Cartography
