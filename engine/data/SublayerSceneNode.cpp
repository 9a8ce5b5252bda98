#include "engine/data/SublayerSceneNode.h"

#include "engine/scene/IIdentifyProcessor.h"

namespace tme {
namespace tmrender {

void SublayerSceneNode::hitTest(IIdentifyProcessor& processor)
{
    if (range_ && in_identify_range(*range_, processor.currentScale()))
        ISceneNode::hitTest(processor);
}

} // namespace tmrender
} // namespace tme
