#include "engine/data/InvisibleSublayerSceneNode.h"

#include "engine/data/InvisibleSublayerRTree.h"
#include "engine/scene/IIdentifyProcessor.h"

namespace tme {
namespace tmrender {

bool InvisibleSublayerSceneNode::hitTest(IIdentifyProcessor& processor)
{
    const auto& range = identifyRange();
    if (tree_ && viewport_ && range && in_identify_range(*range, processor.currentScale()))
        tree_->hitTest(processor, *viewport_);
    return false;
}

} // namespace tmrender
} // namespace tme
