#pragma once

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {

class CRenderTree;
class ICoordSystem;

// An object that hears a view: the view (CView) calls these on every component of its list, in
// list order, on the thread that paints the map. Every default does nothing.
class IViewComponent
{
public:
    virtual ~IViewComponent() = default;
    // Null when the component has no coordinate system of its own.
    virtual ICoordSystem* getCoordSystem() { return nullptr; }
    // Called with the view when the component joins it.
    virtual void setOwner(void* owner) { owner_ = owner; }
    // Called when the component leaves the view or the view clears its list.
    virtual void resetOwner() { owner_ = nullptr; }
    // The view's first and second option flags.
    virtual void onViewEventA(bool) {}
    virtual void onViewEventB(bool) {}
    // A view change of the given kind; 0 when the component joins an initialised view.
    virtual void onViewEventC(int) {}
    // The view rebuilds its render tree: the component adds its render nodes.
    virtual void constructViewRenderTree(CRenderTree*, int) {}
    // The view prepares a frame.
    virtual void onViewEventD(int) {}
    virtual void collectViewLabels() {}
    virtual void setLabelingMode(int) {}
    virtual void setLabelingObject(const boost::shared_ptr<void>&) {}

    void* getOwner() const { return owner_; }

private:
    void* owner_ = nullptr;
};

} // namespace tmrender
} // namespace tme
