#include "engine/scene/CSolidColorRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

CSolidColorRenderNode* CSolidColorRenderNode::clone() const
{
    auto* copy = new CSolidColorRenderNode;
    if (SColorStream* colours = copyColours(colors))
        copy->setColorStream(colours);
    copy->setLineWidth(lineWidth);
    copy->stateKey = stateKey;
    return copy;
}

void CSolidColorRenderNode::setLineWidth(std::int32_t width)
{
    lineWidth = width;
    stateKey = 0;
}

void CSolidColorRenderNode::draw(IRender* r)
{
    setUpState(r, [&] {
        r->setLineWidth(unsigned(lineWidth));
        r->setBlendEnabled(false);
        r->setDepthMode(0);
        r->setPolygonOffsetEnabled(false);
    });
    bindProgram(r, nullptr, colors, 0);
    drawVertexNodes(r);
    drawSpecialNodes(r);
}

void CSolidColorRenderNode::setUpSoftware(CBRRenderContext& context)
{
    context.lineWidth = lineWidth;
    context.pixelShader->setColorStream(colors);
    context.blend = 1;
}

} // namespace tmrender
} // namespace tme
