#include "engine/data/SublayerSceneNode.h"

#include "engine/scene/IIdentifyProcessor.h"

namespace tme {
namespace tmrender {

bool SublayerSceneNode::hitTest(IIdentifyProcessor& processor)
{
    return range_ && in_identify_range(*range_, processor.currentScale()) && ISceneNode::hitTest(processor);
}

} // namespace tmrender
} // namespace tme
