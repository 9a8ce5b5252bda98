#include "engine/scene/CFontMaterialSceneNode.h"

#include "engine/labels/LabelObjectMakers.h"
#include "engine/scene/CFontRenderNode.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/bind/bind.hpp>

namespace tme {
namespace tmrender {

namespace {

const ISceneViewPort* font_material_viewport(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}

} // namespace

void prepareTextProvider(CFontRenderNode& provider, const ISceneViewPort* viewport)
{
    if (!viewport)
        return;
    provider.viewScale = viewport->getScale();
    provider.setSizeConverter(boost::bind(&ISceneViewPort::millimetresToScreen, viewport, boost::placeholders::_1));
}

CFontMaterialSceneNode::~CFontMaterialSceneNode()
{
    activeAnimation.reset();
    pendingAnimation.reset();
    release_render_node(textRenderNode);
}

SColorStream* CFontMaterialSceneNode::getColorStream() const
{
    return textRenderNode ? textRenderNode->getColors() : nullptr;
}

void CFontMaterialSceneNode::setRenderNodeFactory(const RenderNodeFactory& factory)
{
    renderNodeFactory = factory;
    factoryChanged = true;
}

void CFontMaterialSceneNode::ensureTextRenderNode(const ISceneViewPort* viewport)
{
    if (!factoryChanged)
        return;
    CFontRenderNode* made = renderNodeFactory(viewport);
    if (made)
        ++made->refCount;
    CFontRenderNode* previous = textRenderNode;
    textRenderNode = made;
    release_render_node(previous);
    if (!previous && pendingAnimation && textRenderNode) {
        // The animation begun before the node existed moves onto it.
        const StreamRef<SColorStream> colors = pendingAnimation->colorStream;
        const int mode = pendingAnimation->mode;
        endAnimation();
        beginAnimation(mode);
        saveAnimationState();
        restoreAnimationState(0);
        if (colors && colors->count > 0)
            textRenderNode->setColors(colors.get());
    }
    factoryChanged = false;
}

void CFontMaterialSceneNode::collectLabels(SRenderTreeContext& context)
{
    const ISceneViewPort* viewport = font_material_viewport(context);
    ensureTextRenderNode(viewport);
    if (textRenderNode)
        prepareTextProvider(*textRenderNode, viewport);
    ILabelMaterialSceneNode::collectLabels(context);
}

void CFontMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    const ISceneViewPort* viewport = font_material_viewport(context);
    ensureTextRenderNode(viewport);
    if (!textRenderNode || !context.renderList) {
        ILabelMaterialSceneNode::constructRenderTree(context);
        return;
    }
    prepareTextProvider(*textRenderNode, viewport);
    textRenderNode->clear();
    ILabelMaterialSceneNode::constructRenderTree(context);
    if (!textRenderNode->empty())
        context.renderList->pushBack(textRenderNode);
}

ITextRenderNodeProvider* CFontMaterialSceneNode::getTextRenderNodeProvider()
{
    return textRenderNode;
}

boost::shared_ptr<ILabelObject> CFontMaterialSceneNode::createLabelObject(const std::wstring& text,
                                                                         SVectorStream* anchorPoints,
                                                                         std::int32_t multiPoint, std::int32_t vAlign,
                                                                         std::int32_t hAlign, std::uint32_t priority,
                                                                         void*)
{
    return labelObjectMakers()->makeScreenLabelObject(
        SLabelObjectArgs(this, text, anchorPoints, multiPoint, vAlign, hAlign, priority));
}

bool CFontMaterialSceneNode::beginAnimation(int mode)
{
    endAnimation();
    if (textRenderNode)
        activeAnimation.reset(new LabelSkinAnimation<CFontRenderNode>(mode));
    else
        pendingAnimation.reset(new PendingAnimation{StreamRef<SColorStream>(), mode});
    return true;
}

void CFontMaterialSceneNode::endAnimation()
{
    activeAnimation.reset();
    pendingAnimation.reset();
}

void CFontMaterialSceneNode::saveAnimationState()
{
    if (activeAnimation)
        activeAnimation->save(textRenderNode);
    if (pendingAnimation) {
        StreamRef<SColorStream> colors(new SColorStream(std::vector<std::uint32_t>(2, 0u)));
        if (pendingAnimation->mode == 1)
            pendingAnimation->colorStream = colors;
    }
}

void CFontMaterialSceneNode::restoreAnimationState(int)
{
    if (activeAnimation)
        activeAnimation->restore();
}

SColorStream* CFontMaterialSceneNode::getSavedColorStream()
{
    if (activeAnimation && activeAnimation->animatedNode)
        return activeAnimation->animatedNode->getColors();
    return pendingAnimation ? pendingAnimation->colorStream.get() : nullptr;
}

void CFontMaterialSceneNode::setSavedColorStream(SColorStream* stream)
{
    if (activeAnimation && activeAnimation->animatedNode)
        activeAnimation->animatedNode->setColors(stream);
    else if (pendingAnimation)
        pendingAnimation->colorStream = stream;
}

} // namespace tmrender
} // namespace tme
