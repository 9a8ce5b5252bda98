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
    ProjectViewComponent(IProject* project, int coordinateParameter, const boost::function<void(bool)>& cameraChanged);

    // The same address for the component's whole life.
    ICoordSystem* coordSystem() override { return &coordSystem_; }
    void onLiteRenderingModeChange(bool lite) override;
    // Throws boost::bad_function_call when the handler is empty.
    void onCameraChange(bool synchronous) override { cameraChanged_(synchronous); }

private:
    IProject* project_;
    ProjectCoordSystem coordSystem_;
    boost::function<void(bool)> cameraChanged_;
};

} // namespace tmrender
} // namespace tme
