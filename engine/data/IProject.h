#pragma once

#include "engine/data/IProjectPart.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class CView;
class ProjectViewComponent;

// A project of a scene's map (a city, a dynamic sublayer): drawing phases, its own viewport and
// the view component through which it hears the camera. The map view's thread only.
class IProject : public IObjectContainer
{
public:
    virtual std::uint32_t getId() const = 0;
    virtual bool isDynamic() const = 0;
    virtual CSceneViewPort* getViewPort() = 0;
    virtual CView* getCamera() const = 0;
    // Whether the project's drawing changed since the last call; clears it.
    virtual bool getGeometryChangedFlag() = 0;
    // A frozen project ignores camera changes.
    virtual void setFrozen(bool frozen) = 0;
    virtual bool isFrozen() const = 0;
    virtual boost::shared_ptr<ProjectViewComponent> getViewComponent() const = 0;
};

} // namespace tmrender
} // namespace tme
