#include "engine/scene/CSpecialMatrixSceneNode.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/CSpecialMatrixRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/TransformedSubtree.h"

#include <algorithm>

namespace tme {
namespace tmrender {

CSpecialMatrixSceneNode::CSpecialMatrixSceneNode() = default;

CSpecialMatrixSceneNode::~CSpecialMatrixSceneNode()
{
    CSpecialMatrixSceneNode::endAnimation();
    dropRenderNodeCount(matrixNode_);
}

void CSpecialMatrixSceneNode::setMatrix(const tmmath::matrix4r& m)
{
    dropRenderNodeCount(matrixNode_);
    matrixNode_ = new CSpecialMatrixRenderNode(m, 1);
    ++matrixNode_->refCount;
}

const tmmath::matrix4r* CSpecialMatrixSceneNode::getTransform() const
{
    return matrixNode_ ? &matrixNode_->matrix : &tmmath::IdentityMatrix;
}

bool CSpecialMatrixSceneNode::hitTest(IIdentifyProcessor& processor)
{
    const tmmath::matrix4r& m = *getTransform();
    return hitTestTransformed(processor, m, tmmath::inverse(m), [&] { return ISceneNode::hitTest(processor); });
}

void CSpecialMatrixSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    // Without a matrix there is nothing to draw the subtree under: it is walked plainly.
    if (!context.currentMaterial || !matrixNode_) {
        ISceneNode::constructRenderTree(context);
        return;
    }
    beginCustomOrder(context, false);
    struct End
    {
        CSpecialMatrixSceneNode& node;
        SRenderTreeContext& context;
        ~End() { node.endCustomOrder(context); }
    } end{*this, context};
    ISceneNode::constructRenderTree(context);
}

void CSpecialMatrixSceneNode::beginCustomOrder(SRenderTreeContext& context, bool reentered)
{
    if (!matrixNode_ || !context.renderList)
        return;
    savedRenderList_ = context.renderList;
    CSpecialMatrixRenderNode* node = matrixNode_;
    if (reentered)
        node = matrixNode_->clone();
    else
        matrixNode_->clear();
    context.renderList->pushBack(node);
    std::copy(context.visibleRect, context.visibleRect + 4, savedVisibleRect_);
    savedTransform_ = context.transform;
    customOrderActive_ = true;
    context.renderList = node;
    const ISceneViewPort* viewport = contextViewPort(context);
    reexpressContext(context, tmmath::inverse(node->matrix), viewport ? &viewport->getLoadingArea() : nullptr);
}

void CSpecialMatrixSceneNode::endCustomOrder(SRenderTreeContext& context)
{
    if (!customOrderActive_)
        return;
    customOrderActive_ = false;
    context.renderList = savedRenderList_;
    std::copy(savedVisibleRect_, savedVisibleRect_ + 4, context.visibleRect);
    context.transform = savedTransform_;
}

void CSpecialMatrixSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (!context.renderList) {
        ISceneNode::collectLabels(context);
        return;
    }
    SavedContextView view(context);
    if (matrixNode_) {
        const ISceneViewPort* viewport = contextViewPort(context);
        reexpressContext(context, tmmath::inverse(matrixNode_->matrix),
                         viewport ? &viewport->getVisibleArea() : nullptr);
    }
    ISceneNode::collectLabels(context);
}

float* CSpecialMatrixSceneNode::getTransformAnimationState() { return matrixNode_ ? matrixNode_->matrix.m : nullptr; }

bool CSpecialMatrixSceneNode::beginAnimation(int mode)
{
    if (!matrixNode_)
        return false;
    CSpecialMatrixSceneNode::endAnimation();
    animationState_.reset(new AnimationState);
    animationState_->mode = mode;
    return true;
}

void CSpecialMatrixSceneNode::endAnimation()
{
    if (!animationState_)
        return;
    if (CSpecialMatrixRenderNode* saved = animationState_->savedNode) {
        saved->clear();
        dropRenderNodeCount(saved);
    }
    animationState_.reset();
}

void CSpecialMatrixSceneNode::saveAnimationState()
{
    if (animationState_ && animationState_->mode == 1 && !animationState_->savedNode && matrixNode_) {
        ++matrixNode_->refCount;
        animationState_->savedNode = matrixNode_;
    }
}

void CSpecialMatrixSceneNode::restoreAnimationState(int)
{
    if (animationState_ && animationState_->mode == 1) {
        dropRenderNodeCount(animationState_->savedNode);
        animationState_->savedNode = nullptr;
    }
    invalidateBoundRectsUpwards(this);
}

} // namespace tmrender
} // namespace tme
