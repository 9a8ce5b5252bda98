#include "engine/animators/TexturedAreaAnimator.h"

#include "engine/scene/CTilingTextureMaterialSceneNode.h"

#include <boost/make_shared.hpp>

namespace tme {

using namespace tmrender;

namespace {

CTilingTextureMaterialSceneNode* tilingNodeOf(IAnimatedSceneNode* node)
{
    return dynamic_cast<CTilingTextureMaterialSceneNode*>(node);
}

} // namespace

TexturedAreaAnimator::TexturedAreaAnimator(const float& step)
    : quantiser_(step, tmmath::hardfloat::real32_t::One, tmmath::hardfloat::real32_t::Max)
{
}

void TexturedAreaAnimator::attach(IAnimatedSceneNode* node)
{
    CTilingTextureMaterialSceneNode* tiling = tilingNodeOf(node);
    if (!tiling)
        return;
    tiling->beginAnimation(1);
    tiling->saveAnimationState();
    tiling->textureScale = currentScale_;
    nodes_.insert(node);
    tiling->restoreAnimationState(0);
}

void TexturedAreaAnimator::detach(IAnimatedSceneNode* node)
{
    if (!nodes_.erase(node))
        return;
    node->endAnimation();
}

void TexturedAreaAnimator::setScale(const tmmath::vector3r&, float scale)
{
    const float q = quantiser_.value(scale);
    if (q == currentScale_)
        return;
    currentScale_ = q;
    for (IAnimatedSceneNode* node : nodes_)
        if (CTilingTextureMaterialSceneNode* tiling = tilingNodeOf(node))
            tiling->textureScale = q;
}

boost::shared_ptr<ISkinAnimator> TexturedAreaAnimator::cloneForCustomColor(const tmmath::CPremultipliedColor&) const
{
    const float step = quantiser_.step();
    return boost::make_shared<TexturedAreaAnimator>(step);
}

} // namespace tme
