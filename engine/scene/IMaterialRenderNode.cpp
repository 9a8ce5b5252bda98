#include "engine/scene/IMaterialRenderNode.h"

#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/SColorStream.h"

#include <vector>

namespace tme {
namespace tmrender {

CListMaterialRenderNode::~CListMaterialRenderNode()
{
    replaceCountedStream(colors, static_cast<SColorStream*>(nullptr));
    specialNodes.clear();
    CVertexRenderNodeList::clear();
}

void CListMaterialRenderNode::clear()
{
    CVertexRenderNodeList::clear();
    specialNodes.clear();
}

void CListMaterialRenderNode::appendSpecialNode(ISpecialRenderNode* node)
{
    specialNodes.pushBack(node);
    node->hidden = 0;
}

bool CListMaterialRenderNode::setColorStream(SColorStream* stream)
{
    replaceCountedStream(colors, stream);
    return true;
}

void CListMaterialRenderNode::drawSoftware(CBRRenderContext& context)
{
    setUpSoftware(context);
    drawSoftwareChain(context, head);
    drawSoftwareSpecials(context);
}

void CListMaterialRenderNode::drawSoftwareNodes(CBRRenderContext& context, CRenderNode* first)
{
    setUpSoftware(context);
    drawSoftwareChain(context, first);
}

void CListMaterialRenderNode::bindProgram(IRender* renderer, STextureStream* textures, SColorStream* colours,
                                          int program)
{
    renderer->setTextureStream(textures);
    renderer->setColorStream(colours);
    renderer->useProgram(program);
}

void CListMaterialRenderNode::updateBlendingNeed(bool& need)
{
    const bool now = hasTranslucentColour(colors);
    if (now != need) {
        need = now;
        stateKey = 0;
    }
}

void CListMaterialRenderNode::drawVertexNodes(IRender* renderer)
{
    for (CVertexRenderNode* node = head; node; node = static_cast<CVertexRenderNode*>(node->next))
        if (!node->hidden)
            node->render(*renderer);
}

void CListMaterialRenderNode::drawSpecialNodes(IRender* renderer)
{
    for (ISpecialRenderNode* node = specialNodes.head; node; node = static_cast<ISpecialRenderNode*>(node->next))
        if (!node->hidden)
            node->draw(renderer);
}

void CListMaterialRenderNode::drawSoftwareChain(CBRRenderContext& context, CRenderNode* first)
{
    for (CRenderNode* node = first; node; node = node->next)
        if (!node->hidden)
            static_cast<CVertexRenderNode*>(node)->renderSoftware(&context);
}

void CListMaterialRenderNode::drawSoftwareSpecials(CBRRenderContext& context)
{
    for (ISpecialRenderNode* node = specialNodes.head; node; node = static_cast<ISpecialRenderNode*>(node->next))
        if (!node->hidden)
            node->drawSoftwareWith(context, this);
}

bool hasTranslucentColour(const SColorStream* colours)
{
    if (!colours || !colours->data)
        return false;
    for (std::uint32_t i = 0; i < colours->count; ++i)
        if ((colours->data[i] >> 24) < 0xFFu)
            return true;
    return false;
}

SColorStream* copyColours(const SColorStream* colours)
{
    if (!colours || !colours->data || colours->count == 0)
        return nullptr;
    return new SColorStream(std::vector<std::uint32_t>(colours->data, colours->data + colours->count));
}

} // namespace tmrender
} // namespace tme
