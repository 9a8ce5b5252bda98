#pragma once

namespace tme {
namespace tmrender {

class CView;
class ICoordSystem;

// An object that hears a camera: the camera calls these on every component of its list, on
// the thread that drives it. Every default does nothing.
class IViewComponent
{
public:
    virtual ~IViewComponent() = default;
    // Null when the component has no coordinate system of its own.
    virtual ICoordSystem* coordSystem() { return nullptr; }
    virtual void attach(CView* camera) { owner_ = camera; }
    virtual void detach() { owner_ = nullptr; }
    virtual void onLoadingModeChange(bool) {}
    virtual void onLiteRenderingModeChange(bool) {}
    virtual void onCameraChange(bool) {}
    virtual void processLoadingEvents(bool) {}

    CView* owner() const { return owner_; }

private:
    CView* owner_ = nullptr;
};

} // namespace tmrender
} // namespace tme
