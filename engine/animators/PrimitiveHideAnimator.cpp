#include "engine/animators/PrimitiveHideAnimator.h"

#include "engine/scene/CPrimitiveSetSceneNode.h"

namespace tme {

using namespace tmrender;

namespace {

void showPrimitiveKinds(CPrimitiveSetSceneNode& node, bool lines, bool areas)
{
    node.saveAnimationState();
    node.setPrimitivesVisible(lines, areas);
    node.restoreAnimationState(0);
}

} // namespace

void PrimitiveHideAnimator::attach(IAnimatedSceneNode* node)
{
    auto* set = dynamic_cast<CPrimitiveSetSceneNode*>(node);
    if (!set || !set->beginAnimation(1))
        return;
    showPrimitiveKinds(*set, showLines, showAreas);
}

void PrimitiveHideAnimator::detach(IAnimatedSceneNode* node)
{
    auto* set = dynamic_cast<CPrimitiveSetSceneNode*>(node);
    if (!set)
        return;
    showPrimitiveKinds(*set, true, true);
    set->endAnimation();
}

} // namespace tme
