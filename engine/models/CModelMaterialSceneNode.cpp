#include "engine/models/CModelMaterialSceneNode.h"

#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/scene/CTransformRenderNode.h"

namespace tme {
namespace tmrender {

CModelMaterialSceneNode::CModelMaterialSceneNode(CModelMaterial* material)
    : material(material)
    , renderNode_(new CModelMaterialRenderNode)
{
    ++renderNode_->refCount;
    if (material)
        renderNode_->setColorStream(material->colors.get());
}

CModelMaterialSceneNode::~CModelMaterialSceneNode()
{
    DropAnimation();
    dropRenderNodeCount(renderNode_);
    if (material) {
        CModelMaterialSceneNode* self = this;
        material->sceneNode.compare_exchange_strong(self, nullptr);
    }
}

SColorStream* CModelMaterialSceneNode::getColorStream() const
{
    return material ? material->colors.get() : nullptr;
}

STextureStream* CModelMaterialSceneNode::getTextureStream() const
{
    return material ? material->textures.get() : nullptr;
}

void CModelMaterialSceneNode::DropAnimation()
{
    if (!animation_)
        return;
    if (animation_->held) {
        animation_->held->clear();
        dropRenderNodeCount(animation_->held);
    }
    animation_.reset();
}

bool CModelMaterialSceneNode::beginAnimation(int mode)
{
    if (!renderNode_)
        return false;
    DropAnimation();
    animation_.reset(new Animation);
    animation_->kind = mode;
    return true;
}

void CModelMaterialSceneNode::endAnimation()
{
    DropAnimation();
}

void CModelMaterialSceneNode::saveAnimationState()
{
    if (animation_ && animation_->kind == kAppearance && !animation_->held) {
        animation_->held = renderNode_;
        ++renderNode_->refCount;
    }
}

void CModelMaterialSceneNode::restoreAnimationState(int)
{
    if (animation_ && animation_->kind == kAppearance && animation_->held) {
        dropRenderNodeCount(animation_->held);
        animation_->held = nullptr;
    }
}

SColorStream* CModelMaterialSceneNode::getSavedColorStream()
{
    return animation_ && animation_->held ? animation_->held->getColorStream() : nullptr;
}

void CModelMaterialSceneNode::setSavedColorStream(SColorStream* stream)
{
    if (animation_ && animation_->held)
        animation_->held->setColorStream(stream);
}

STextureStream* CModelMaterialSceneNode::getSavedTextureStream()
{
    return animation_ && animation_->held ? animation_->held->getTextureStream() : nullptr;
}

void CModelMaterialSceneNode::setSavedTextureStream(STextureStream* stream)
{
    if (animation_ && animation_->held)
        animation_->held->setTextureStream(stream);
}

void CModelMaterialSceneNode::prepareTextures(SRenderTreeContext& context)
{
    if (renderNode_ && !renderNode_->getTextureStream() && material)
        renderNode_->setTextureStream(material->prepareTextureStream(context));
}

} // namespace tmrender
} // namespace tme
