#pragma once

#include "engine/data/IProject.h"
#include "engine/data/IProjectPart.h"
#include "engine/data/SublayerSceneNode.h"

#include <boost/optional.hpp>

namespace tme {
namespace tmrender {

// A sublayer of application content that changes at run time: a project of its own beside the
// cities of a scene's map, fed node by node by its owner. The map view's thread only.
class IDynamicSublayer : public ISublayer, public IProject
{
public:
    // A node the sublayer does not hold is left alone.
    virtual void removeNode(const SceneNodePtr& node) = 0;
    virtual void removeAllNodes() = 0;
    virtual bool isEmpty() const = 0;
    virtual void setIdentifyScaleRange(const boost::optional<IdentifyScaleRange>& range) = 0;

    bool isDynamic() const override { return true; }
    // Dynamic content is not loaded: nothing to take in per frame.
    void processLoadingEvents() override {}
};

} // namespace tmrender
} // namespace tme
