#include "engine/construction/BaseDynamicSublayerImpl.h"

#include "engine/construction/ProjectSceneNode.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/scene/CView.h"
#include "engine/scene/ICoordSystem.h"

#include <boost/bind/bind.hpp>

namespace tme {
namespace tmrender {

using boost::placeholders::_1;

BaseDynamicSublayerImpl::BaseDynamicSublayerImpl(const std::wstring& name, IProject* owner, std::uint32_t id,
                                                 CView* camera)
    : BaseSublayerImpl(name, boost::function<void(bool)>()), id_(id), camera_(camera),
      viewport_(655360.0f, 96.0f), identity_{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}}
{
    if (camera_)
        viewport_.updateFromCamera(*camera_, identity_);
    const tmmath::SpaceUnit spaceUnit = camera_ && camera_->getCoordSystem() ? camera_->getCoordSystem()->getUnit()
                                                                             : tmmath::SpaceUnit();
    viewComponent_.reset(
        new ProjectViewComponent(owner, spaceUnit, boost::bind(&BaseDynamicSublayerImpl::onCameraChange, this, _1)));
}

BaseDynamicSublayerImpl::~BaseDynamicSublayerImpl() = default;

void BaseDynamicSublayerImpl::createPhaseEntry(PhaseTable& table, const std::wstring& phase)
{
    // The sublayer draws in its own project coordinates: each phase stands in the project's
    // drawing order as a project node over the sublayer's viewport.
    if (table.count(phase) == 0)
        table.emplace(phase, makePhaseEntry(SceneNodePtr(new ProjectSceneNode(&viewport_, phase))));
}

void BaseDynamicSublayerImpl::onCameraChange(bool)
{
    if (camera_)
        viewport_.updateFromCamera(*camera_, identity_);
    refresh();
}

} // namespace tmrender
} // namespace tme
