#include "engine/scene/CMaterialSceneNode.h"

#include "engine/data/RenderObjectArena.h"
#include "engine/data/SublayerRTree.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/CPolygonalLineMaterialRenderNode.h"
#include "engine/scene/CSolidColorRenderNode.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

void releaseRenderNode(CRenderNode* node)
{
    if (node && --node->refCount <= 0)
        delete node;
}

namespace {

// Empties the node's lists and drops one count of it.
void clear_and_release_material(IMaterialRenderNode* node)
{
    if (!node)
        return;
    node->clear();
    releaseRenderNode(node);
}

} // namespace

CMaterialSceneNode::~CMaterialSceneNode()
{
    if (skinTarget)
        clear_and_release_material(skinTarget->node);
    skinTarget.reset();
    skinLineWidth.reset();
    if (linker)
        linker->reset();
    clear_and_release_material(renderNode);
    renderNode = nullptr;
    for (IMaterialRenderNode* node : freeRenderNodes)
        releaseRenderNode(node);
    for (IMaterialRenderNode* node : usedRenderNodes)
        releaseRenderNode(node);
    freeRenderNodes.clear();
    usedRenderNodes.clear();
    RenderObjectArena::destroy(renderNodeArena);
}

IMaterialRenderNode* CMaterialSceneNode::createRenderNode(unsigned flags)
{
    if (flags & no_render_node_flag)
        return nullptr;
    if (flags & polygonal_line_flag)
        return new CPolygonalLineMaterialRenderNode;
    if ((flags & 0xFFu) == 1)
        return new CAlphaColorRenderNode;
    return new CSolidColorRenderNode;
}

void CMaterialSceneNode::rebuildRenderNode(unsigned flags)
{
    releaseRenderNode(renderNode);
    renderNode = createRenderNode(flags);
    if (renderNode)
        ++renderNode->refCount;
}

void CMaterialSceneNode::setColorStream(SColorStream* stream)
{
    if (renderNode)
        renderNode->setColorStream(stream);
}

void CMaterialSceneNode::setTextureStream(STextureStream* stream)
{
    if (renderNode)
        renderNode->setTextureStream(stream);
}

SColorStream* CMaterialSceneNode::getColorStream() const
{
    return renderNode ? renderNode->getColorStream() : nullptr;
}

STextureStream* CMaterialSceneNode::getTextureStream() const
{
    return renderNode ? renderNode->getTextureStream() : nullptr;
}

void CMaterialSceneNode::setDepthWriting(bool writing)
{
    if (writing == depthWriting)
        return;
    depthWriting = writing;
    if (auto* alpha = dynamic_cast<CAlphaColorRenderNode*>(renderNode))
        alpha->setOpaqueDepthWrite(writing ? 1 : 0);
}

RenderObjectArena* CMaterialSceneNode::ensureRenderNodeArena()
{
    RenderObjectArena::create(renderNodeArena);
    return renderNodeArena;
}

void CMaterialSceneNode::releaseRenderNodeArena()
{
    RenderObjectArena::destroy(renderNodeArena);
}

bool CMaterialSceneNode::linkIfNeeded(boost::shared_ptr<ISceneLinker>& held, SRenderTreeContext& context)
{
    if (!held || !renderNode || !context.renderList)
        return false;
    if ((flags & changed_bit) || !held->hasContent()) {
        flags &= ~changed_bit;
        held->reset();
        linkRenderNodes(held);
    }
    return true;
}

void CMaterialSceneNode::constructContent(const boost::shared_ptr<ISceneLinker>& held, bool linked,
                                          SRenderTreeContext& context)
{
    if (linked && held->hasContent()) {
        held->buildRenderNodes(context);
        if (flags & data_changed_bit) {
            flags &= ~data_changed_bit;
            held->refreshData();
        }
        return;
    }
    ISceneNode::constructRenderTree(context);
}

void CMaterialSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    boost::shared_ptr<ISceneLinker> held = linker; // kept for the whole pass
    const bool linked = linkIfNeeded(held, context);
    const bool visible = held ? held->isVisible(context.visibleRect) : true;
    if (!renderNode || !context.renderList || !visible)
        return;
    beginCustomOrder(context, false);
    constructContent(held, linked, context);
    endCustomOrder(context);
}

std::int32_t CMaterialSceneNode::lineWidthInDots(float millimetres, const SRenderTreeContext& context)
{
    if (millimetres == 0.0f)
        return 1;
    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    if (!viewport)
        return 1;
    return std::max(round_to_int32(viewport->millimetresToScreen(millimetres)), 1);
}

void CMaterialSceneNode::beginCustomOrder(SRenderTreeContext& context, bool reentered)
{
    savedSceneContext = context.sceneContext;
    savedVertexList = context.vertexList;
    savedPrimitiveList = context.primitiveList;
    if (!renderNode)
        return;
    renderNode->setLineWidth(lineWidthInDots(lineWidth, context));
    renderNode->clear();
    IMaterialRenderNode* used = renderNode;
    if (reentered) {
        if (!freeRenderNodes.empty()) {
            used = freeRenderNodes.back();
            freeRenderNodes.pop_back();
        } else {
            used = renderNode->cloneForCustomOrder();
            ++used->refCount;
        }
        usedRenderNodes.push_back(used);
    }
    if (context.renderList) {
        context.renderList->pushBack(used);
        used->hidden = 0;
    }
    context.currentMaterial = used;
    context.vertexList = used->getVertexList();
    context.primitiveList = nullptr;
    if (auto* alpha = dynamic_cast<CAlphaColorRenderNode*>(used))
        alpha->setDepthTested(context.depthTest);
}

void CMaterialSceneNode::endCustomOrder(SRenderTreeContext& context)
{
    context.sceneContext = savedSceneContext;
    context.vertexList = savedVertexList;
    context.primitiveList = savedPrimitiveList;
    savedSceneContext = nullptr;
    savedVertexList = nullptr;
    savedPrimitiveList = nullptr;
}

void CMaterialSceneNode::resetCustomOrder()
{
    for (IMaterialRenderNode* node : usedRenderNodes) {
        node->clear();
        freeRenderNodes.push_back(node);
    }
    usedRenderNodes.clear();
}

bool CMaterialSceneNode::beginAnimation(int mode)
{
    if (!renderNode)
        return false;
    endAnimation();
    skinTarget.reset(new SkinTarget{nullptr, mode});
    // The width starts as the node's own, so a restore before any save keeps it.
    skinLineWidth.reset(new SkinLineWidth{lineWidth, mode});
    return true;
}

void CMaterialSceneNode::endAnimation()
{
    if (skinTarget)
        clear_and_release_material(skinTarget->node);
    skinTarget.reset();
    skinLineWidth.reset();
}

void CMaterialSceneNode::saveAnimationState()
{
    if (skinTarget && skinTarget->mode == 1 && !skinTarget->node && renderNode) {
        skinTarget->node = renderNode;
        ++renderNode->refCount;
    }
    if (skinLineWidth && skinLineWidth->mode == 1)
        skinLineWidth->value = lineWidth;
}

void CMaterialSceneNode::restoreAnimationState(int)
{
    if (skinTarget && skinTarget->mode == 1) {
        releaseRenderNode(skinTarget->node);
        skinTarget->node = nullptr;
    }
    if (skinLineWidth)
        lineWidth = skinLineWidth->value;
}

SColorStream* CMaterialSceneNode::getSavedColorStream()
{
    return skinTarget && skinTarget->node ? skinTarget->node->getColorStream() : nullptr;
}

void CMaterialSceneNode::setSavedColorStream(SColorStream* stream)
{
    if (skinTarget && skinTarget->node)
        skinTarget->node->setColorStream(stream);
}

STextureStream* CMaterialSceneNode::getSavedTextureStream()
{
    return skinTarget && skinTarget->node ? skinTarget->node->getTextureStream() : nullptr;
}

void CMaterialSceneNode::setSavedTextureStream(STextureStream* stream)
{
    if (skinTarget && skinTarget->node)
        skinTarget->node->setTextureStream(stream);
}

void CMaterialSceneNode::setSkinParameter(const float& width)
{
    if (skinLineWidth)
        skinLineWidth->value = width;
}

} // namespace tmrender
} // namespace tme
