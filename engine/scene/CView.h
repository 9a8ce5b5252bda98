#pragma once

#include "engine/data/Trapezium.h"
#include "engine/scene/IViewComponent.h"

#include <algorithm>
#include <vector>

namespace tme {
namespace tmrender {

class ICoordSystem;

// The camera of a scene as its projects see it: the map's coordinate system, the view's
// footprint on the map plane with its scale and viewer, and the list of view components it
// notifies. The thread that drives the scene only.
class CView
{
public:
    explicit CView(ICoordSystem* coordSystem) : coordSystem_(coordSystem) {}

    ICoordSystem* coordSystem() const { return coordSystem_; }

    // Appends the component and attaches it; once the camera is set up, tells it the view at once.
    void addViewComponent(IViewComponent* component)
    {
        components_.push_back(component);
        component->attach(this);
        if (setUp_)
            component->onCameraChange(false);
    }
    void removeViewComponent(IViewComponent* component)
    {
        components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
        component->detach();
    }

    // A new view: stored, then every component hears the camera change.
    void update(const tmmath::trapezium<tmmath::hardfloat::real32_t>& footprint, float scale, bool synchronous = false)
    {
        footprint_ = footprint;
        scale_ = scale;
        setUp_ = true;
        for (IViewComponent* component : std::vector<IViewComponent*>(components_))
            component->onCameraChange(synchronous);
    }
    void setLiteRenderingMode(bool lite)
    {
        if (!setUp_)
            return;
        for (IViewComponent* component : std::vector<IViewComponent*>(components_))
            component->onLiteRenderingModeChange(lite);
    }

    const tmmath::trapezium<tmmath::hardfloat::real32_t>& footprint() const { return footprint_; }
    float scale() const { return scale_; }
    bool isSetUp() const { return setUp_; }

private:
    ICoordSystem* coordSystem_;
    std::vector<IViewComponent*> components_;
    tmmath::trapezium<tmmath::hardfloat::real32_t> footprint_{};
    float scale_ = 0.0f;
    bool setUp_ = false;
};

} // namespace tmrender
} // namespace tme
