#include "engine/scene/CAlphaColorRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

CAlphaColorRenderNode* CAlphaColorRenderNode::cloneForCustomOrder() const
{
    auto* copy = new CAlphaColorRenderNode;
    if (colors && colors->count > 0)
        copy->setColorStream(colors);
    copy->lineWidth = lineWidth;
    copy->needsBlending = needsBlending;
    copy->depthTested = depthTested;
    copy->opaqueDepthWrite = opaqueDepthWrite;
    copy->stateKey = stateKey;
    return copy;
}

CAlphaColorRenderNode* CAlphaColorRenderNode::clone() const
{
    CAlphaColorRenderNode* copy = cloneForCustomOrder();
    if (SColorStream* colours = copyColours(colors))
        copy->setColorStream(colours);
    return copy;
}

void CAlphaColorRenderNode::setLineWidth(std::int32_t width)
{
    // The renderer takes the width unsigned: a width below one pixel draws one pixel wide.
    width = width < 1 ? 1 : width;
    if (width != lineWidth) {
        lineWidth = width;
        stateKey = 0;
    }
}

void CAlphaColorRenderNode::setDepthTested(std::uint8_t request)
{
    if (request != depthTested) {
        depthTested = request;
        stateKey = 0;
    }
}

void CAlphaColorRenderNode::setOpaqueDepthWrite(std::uint8_t writing)
{
    if (writing != opaqueDepthWrite) {
        opaqueDepthWrite = writing;
        stateKey = 0;
    }
}

void CAlphaColorRenderNode::draw(IRender* r)
{
    updateBlendingNeed(needsBlending);
    setUpState(r, [&] {
        r->setLineWidth(unsigned(lineWidth));
        r->setBlendFunc(8, 3);
        if (opaqueDepthWrite) {
            r->setBlendEnabled(false);
            r->setDepthMode(2);
            r->setPolygonOffsetEnabled(true);
        } else {
            r->setBlendEnabled(needsBlending);
            r->setDepthMode(depthTested ? 1 : 0);
            r->setPolygonOffsetEnabled(depthTested != 0);
        }
    });
    bindProgram(r, nullptr, colors, 0);
    drawVertexNodes(r);
    drawSpecialNodes(r);
}

void CAlphaColorRenderNode::setUpSoftware(CBRRenderContext& context)
{
    updateBlendingNeed(needsBlending);
    context.lineWidth = lineWidth;
    context.blend = needsBlending ? 1 : 0;
    context.depthTest = depthTested;
    context.pixelShader->setColorStream(colors);
}

} // namespace tmrender
} // namespace tme
