#include "engine/symbols/InvisibleSymbol.h"

#include "engine/animators/IAnimator.h"

namespace tme {

tmrender::SceneNodePtr InvisibleSymbol::createSceneNode(const tmrender::CustomColor&)
{
    tmrender::SceneNodePtr node(new tmrender::CInvisibleSceneNode);
    node->flags |= 0x100;
    return node;
}

boost::shared_ptr<tmrender::ISkinAnimator> InvisibleSymbol::getSkinAnimator(tmrender::AnimationType,
                                                                            const tmrender::CustomColor&)
{
    return {};
}

boost::shared_ptr<tmrender::IMorphAnimator> InvisibleSymbol::getMorphAnimator(tmrender::AnimationType)
{
    return {};
}

} // namespace tme
