#pragma once

#include "engine/construction/BaseSublayerImpl.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CView;
class IProject;
class ProjectViewComponent;

// The common part of dynamic sublayers: the id, the scene's camera (not owned), a viewport of
// their own following the camera, and the view component through which the project hears it.
// A camera change updates the viewport, then refreshes the content. The map view's thread only.
class BaseDynamicSublayerImpl : public BaseSublayerImpl
{
public:
    BaseDynamicSublayerImpl(const std::wstring& name, IProject* owner, std::uint32_t id, CView* camera);
    ~BaseDynamicSublayerImpl() override;

    void createPhaseEntry(PhaseTable& table, const std::wstring& phase) override;
    void onCameraChange(bool synchronous);

    std::uint32_t id() const { return id_; }
    CView* camera() const { return camera_; }
    CSceneViewPort* viewport() { return &viewport_; }
    const boost::shared_ptr<ProjectViewComponent>& viewComponent() const { return viewComponent_; }
    void markGeometryChanged() { geometryChanged_ = true; }
    // Whether the content changed since the last call; clears it.
    bool takeGeometryChanged()
    {
        const bool changed = geometryChanged_;
        geometryChanged_ = false;
        return changed;
    }

private:
    bool geometryChanged_ = false;
    std::uint32_t id_;
    CView* camera_;
    CSceneViewPort viewport_;
    tmmath::matrix4r identity_;
    boost::shared_ptr<ProjectViewComponent> viewComponent_;
};

} // namespace tmrender
} // namespace tme
