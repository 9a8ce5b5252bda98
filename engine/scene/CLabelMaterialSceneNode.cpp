#include "engine/scene/CLabelMaterialSceneNode.h"

#include "engine/labels/CLabelMaterialRenderNode.h"
#include "engine/labels/LabelObjectMakers.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

CLabelMaterialSceneNode::~CLabelMaterialSceneNode()
{
    endAnimation();
    release_render_node(renderNode);
}

SColorStream* CLabelMaterialSceneNode::getColorStream() const
{
    return renderNode ? renderNode->getColorStream() : nullptr;
}

void CLabelMaterialSceneNode::createRenderNode(const SLabelMaterialStyle& style)
{
    release_render_node(renderNode);
    renderNode = labelObjectMakers()->makeLabelMaterialRenderNode();
    if (!renderNode)
        return;
    ++renderNode->refCount;
    renderNode->setup(style);
}

void CLabelMaterialSceneNode::setColorStream(SColorStream* stream)
{
    if (renderNode)
        renderNode->setColorStream(stream);
}

void CLabelMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (renderNode && context.renderList) {
        renderNode->clear();
        context.renderList->pushBack(renderNode);
    }
    ILabelMaterialSceneNode::constructRenderTree(context);
}

boost::shared_ptr<ILabelObject> CLabelMaterialSceneNode::createLabelObject(const std::wstring& text,
                                                                          SVectorStream* anchorPoints,
                                                                          std::int32_t multiPoint, std::int32_t vAlign,
                                                                          std::int32_t hAlign, std::uint32_t priority,
                                                                          void*)
{
    return labelObjectMakers()->makeMapLabelObject(
        SLabelObjectArgs(this, text, anchorPoints, multiPoint, vAlign, hAlign, priority));
}

bool CLabelMaterialSceneNode::beginAnimation(int mode)
{
    if (!renderNode)
        return true;
    endAnimation();
    activeAnimation.reset(new LabelSkinAnimation<CLabelMaterialRenderNode>(mode));
    return true;
}

void CLabelMaterialSceneNode::endAnimation()
{
    activeAnimation.reset();
}

void CLabelMaterialSceneNode::saveAnimationState()
{
    if (activeAnimation)
        activeAnimation->save(renderNode);
}

void CLabelMaterialSceneNode::restoreAnimationState(int)
{
    if (activeAnimation)
        activeAnimation->restore();
}

SColorStream* CLabelMaterialSceneNode::getSavedColorStream()
{
    return activeAnimation && activeAnimation->animatedNode ? activeAnimation->animatedNode->getColorStream()
                                                            : nullptr;
}

void CLabelMaterialSceneNode::setSavedColorStream(SColorStream* stream)
{
    if (activeAnimation && activeAnimation->animatedNode)
        activeAnimation->animatedNode->setColorStream(stream);
}

void CLabelMaterialSceneNode::setTextAlignment(std::int32_t vertical, std::int32_t horizontal)
{
    if (!renderNode)
        return;
    renderNode->verticalAlignment = vertical;
    renderNode->horizontalAlignment = horizontal;
}

void CLabelMaterialSceneNode::setTextBlock(const std::int32_t* values)
{
    if (renderNode && values)
        std::copy(values, values + 4, renderNode->textBlock);
}

void CLabelMaterialSceneNode::setTextLimit(const std::int32_t* value)
{
    if (renderNode && value)
        renderNode->textLimit = *value;
}

} // namespace tmrender
} // namespace tme
