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
    copy->depthTest = depthTest;
    copy->depthWriting = depthWriting;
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
    lineWidth = width;
    stateKey = 0;
}

void CAlphaColorRenderNode::setDepthTest(std::uint8_t request)
{
    if (request != depthTest) {
        depthTest = request;
        stateKey = 0;
    }
}

void CAlphaColorRenderNode::setDepthWriting(std::uint8_t writing)
{
    if (writing != depthWriting) {
        depthWriting = writing;
        stateKey = 0;
    }
}

void CAlphaColorRenderNode::draw(IRender* r)
{
    updateBlendingNeed(needsBlending);
    setUpState(r, [&] {
        r->setLineWidth(unsigned(lineWidth));
        r->setBlendFunc(8, 3);
        if (depthWriting) {
            r->setBlendEnabled(false);
            r->setDepthMode(2);
            r->setPolygonOffsetEnabled(true);
        } else {
            r->setBlendEnabled(needsBlending);
            r->setDepthMode(depthTest ? 1 : 0);
            r->setPolygonOffsetEnabled(depthTest != 0);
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
    context.depthTest = depthTest;
    context.pixelShader->setColorStream(colors);
}

} // namespace tmrender
} // namespace tme
