#include "engine/data/ProjectViewComponent.h"

#include "engine/data/IProject.h"

namespace tme {
namespace tmrender {

ProjectViewComponent::ProjectViewComponent(IProject* project, const tmmath::SpaceUnit& unit,
                                           const boost::function<void(bool)>& cameraChanged)
    : project_(project), coordSystem_(unit), cameraChanged_(cameraChanged)
{
}

void ProjectViewComponent::onViewEventB(bool lite)
{
    project_->setLiteRenderingMode(lite);
}

} // namespace tmrender
} // namespace tme
