#pragma once

#include "engine/construction/ProjectCoordSystem.h"
#include "engine/scene/IViewComponent.h"

#include <boost/function.hpp>

namespace tme {
namespace tmrender {

class IProject;

// What a project hears of the scene's camera: lite-rendering changes go to the project, camera
// changes to the handler the project gave; the project's coordinate system lives here. Owned by
// its project; the camera's thread only.
class ProjectViewComponent : public IViewComponent
{
public:
    ProjectViewComponent(IProject* project, const tmmath::SpaceUnit& unit,
                         const boost::function<void(bool)>& cameraChanged);

    // The same address for the component's whole life.
    ICoordSystem* getCoordSystem() override { return &coordSystem_; }
    // The view's lite-rendering option.
    void onViewEventB(bool lite) override;
    // A camera change; any kind but 0 asks for synchronous loading. Throws
    // boost::bad_function_call when the handler is empty.
    void onViewEventC(int kind) override { cameraChanged_(kind != 0); }

private:
    IProject* project_;
    ProjectCoordSystem coordSystem_;
    boost::function<void(bool)> cameraChanged_;
};

} // namespace tmrender
} // namespace tme
