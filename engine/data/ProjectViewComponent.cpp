#include "engine/data/ProjectViewComponent.h"

#include "engine/data/IProject.h"

namespace tme {
namespace tmrender {

ProjectViewComponent::ProjectViewComponent(IProject* project, int coordinateParameter,
                                           const boost::function<void(bool)>& cameraChanged)
    : project_(project), coordSystem_(coordinateParameter), cameraChanged_(cameraChanged)
{
}

void ProjectViewComponent::onLiteRenderingModeChange(bool lite)
{
    project_->setLiteRenderingMode(lite);
}

} // namespace tmrender
} // namespace tme
