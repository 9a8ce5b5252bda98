#pragma once

#include "engine/scene/ISceneNode.h"
#include "engine/scene/IViewComponent.h"

#include <boost/shared_ptr.hpp>

#include <stdexcept>

namespace tme {
namespace tmrender {

// What the map view engine hands over with a city for the scene roots of its maps.
class ISceneRootHandle
{
public:
    virtual ~ISceneRootHandle() = default;
    // 1 when view settings come from the city's own block rather than from a separate stream.
    virtual int viewSettingsSource() const = 0;
};

// The root of a scene: a plain node that hears the camera. Keeps the handle its label tree is
// built from, the rendering mode (0, 1 or 2; 2 at first) and the label-tree overlay flag.
class CSceneRoot : public ISceneNode, public IViewComponent
{
public:
    explicit CSceneRoot(const boost::shared_ptr<ISceneRootHandle>& handle) : handle_(handle) {}

    // Throws std::runtime_error "Unexpected mode" for a mode other than 0, 1 or 2.
    void setRenderingMode(int mode)
    {
        if (mode < 0 || mode > 2)
            throw std::runtime_error("Unexpected mode");
        renderingMode_ = mode;
    }
    int renderingMode() const { return renderingMode_; }
    void setLabelTreeOverlay(bool overlay) { labelTreeOverlay_ = overlay; }
    bool labelTreeOverlay() const { return labelTreeOverlay_; }
    const boost::shared_ptr<ISceneRootHandle>& handle() const { return handle_; }

private:
    boost::shared_ptr<ISceneRootHandle> handle_;
    int renderingMode_ = 2;
    bool labelTreeOverlay_ = false;
};

} // namespace tmrender
} // namespace tme
