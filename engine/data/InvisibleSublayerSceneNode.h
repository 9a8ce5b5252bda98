#pragma once

#include "engine/data/SublayerSceneNode.h"

#include <boost/shared_ptr.hpp>

namespace tme {
namespace tmrender {

class ISceneViewPort;
class InvisibleSublayerRTree;

// The root node of a sublayer that is never drawn but can be identified. It holds no content of
// its own: its hit test reads the sublayer's leaves near the pick shape from the data file
// through the invisible tree, while the pass's scale lies in the identify range (never without
// a range) and a viewport is set. The viewport is borrowed from the sublayer, which sets it and
// clears it before it goes.
class InvisibleSublayerSceneNode : public SublayerSceneNode
{
public:
    InvisibleSublayerSceneNode(const boost::optional<IdentifyScaleRange>& range,
                               const boost::shared_ptr<InvisibleSublayerRTree>& tree)
        : SublayerSceneNode(range), tree_(tree)
    {
    }

    void setViewport(const ISceneViewPort* viewport) { viewport_ = viewport; }
    // Always false: the tree hands every hit to the processor and the walk goes on.
    bool hitTest(IIdentifyProcessor& processor) override;

private:
    boost::shared_ptr<InvisibleSublayerRTree> tree_;
    const ISceneViewPort* viewport_ = nullptr;
};

} // namespace tmrender
} // namespace tme
