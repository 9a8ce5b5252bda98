#include "engine/scene/CTransformSceneNode.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/IMaterialRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/TransformedSubtree.h"

namespace tme {
namespace tmrender {

namespace {

// The context's geometry lists, put back when the holder goes.
class SavedGeometryLists
{
public:
    explicit SavedGeometryLists(SRenderTreeContext& context)
        : context_(context), vertexList_(context.vertexList), primitiveList_(context.primitiveList)
    {
    }
    ~SavedGeometryLists()
    {
        context_.vertexList = vertexList_;
        context_.primitiveList = primitiveList_;
    }
    SavedGeometryLists(const SavedGeometryLists&) = delete;
    SavedGeometryLists& operator=(const SavedGeometryLists&) = delete;

private:
    SRenderTreeContext& context_;
    CVertexRenderNodeList* vertexList_;
    CPrimitiveRenderNodeList* primitiveList_;
};

} // namespace

CTransformSceneNode::CTransformSceneNode() = default;

CTransformSceneNode::~CTransformSceneNode()
{
    CTransformSceneNode::endAnimation();
    dropRenderNodeCount(renderNode_);
}

const tmmath::matrix4r* CTransformSceneNode::getTransform() const
{
    return renderNode_ ? &renderNode_->matrix : &tmmath::IdentityMatrix;
}

bool CTransformSceneNode::hitTest(IIdentifyProcessor& processor)
{
    const tmmath::matrix4r& n = *getTransform();
    return hitTestTransformed(processor, n, tmmath::inverse(n), [&] { return ISceneNode::hitTest(processor); });
}

void CTransformSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (!context.currentMaterial) {
        ISceneNode::constructRenderTree(context);
        return;
    }
    // Without a matrix there is no render node to draw the geometry below: it lands nowhere.
    if (renderNode_)
        context.currentMaterial->appendSpecialNode(renderNode_);
    SavedGeometryLists lists(context);
    SavedContextView view(context);
    context.vertexList = renderNode_;
    context.primitiveList = nullptr;
    const ISceneViewPort* viewport = contextViewPort(context);
    reexpressContext(context, tmmath::inverse(*getTransform()), viewport ? &viewport->getLoadingArea() : nullptr);
    ISceneNode::constructRenderTree(context);
}

void CTransformSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (!context.renderList) {
        ISceneNode::collectLabels(context);
        return;
    }
    SavedContextView view(context);
    const ISceneViewPort* viewport = contextViewPort(context);
    reexpressContext(context, tmmath::inverse(*getTransform()), viewport ? &viewport->getVisibleArea() : nullptr);
    ISceneNode::collectLabels(context);
}

float* CTransformSceneNode::getTransformAnimationState() { return renderNode_ ? renderNode_->matrix.m : nullptr; }

bool CTransformSceneNode::beginAnimation(int mode)
{
    if (!renderNode_)
        return false;
    CTransformSceneNode::endAnimation();
    animationState_.reset(new AnimationState);
    animationState_->mode = mode;
    return true;
}

void CTransformSceneNode::endAnimation()
{
    if (!animationState_)
        return;
    if (CTransformRenderNode* held = animationState_->heldRenderNode) {
        held->clear();
        dropRenderNodeCount(held);
    }
    animationState_.reset();
}

void CTransformSceneNode::saveAnimationState()
{
    if (animationState_ && animationState_->mode == 1 && !animationState_->heldRenderNode && renderNode_) {
        ++renderNode_->refCount;
        animationState_->heldRenderNode = renderNode_;
    }
}

void CTransformSceneNode::restoreAnimationState(int)
{
    if (animationState_ && animationState_->mode == 1) {
        dropRenderNodeCount(animationState_->heldRenderNode);
        animationState_->heldRenderNode = nullptr;
    }
    invalidateBoundRectsUpwards(this);
}

CTransformRenderNode* CTransformSceneNode::cloneRenderNode() const
{
    return renderNode_ ? renderNode_->clone() : nullptr;
}

void CTransformSceneNode::setTransform(const tmmath::matrix4r& m)
{
    dropRenderNodeCount(renderNode_);
    renderNode_ = new CTransformRenderNode(m, true, true);
    ++renderNode_->refCount;
    invalidateBoundRectsUpwards(this);
}

} // namespace tmrender
} // namespace tme
