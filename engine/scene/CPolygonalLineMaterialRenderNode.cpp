#include "engine/scene/CPolygonalLineMaterialRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/SColorStream.h"

namespace tme {
namespace tmrender {

CPolygonalLineMaterialRenderNode* CPolygonalLineMaterialRenderNode::cloneForCustomOrder() const
{
    auto* copy = new CPolygonalLineMaterialRenderNode;
    if (colors && colors->count > 0)
        copy->setColorStream(colors);
    copy->stateKey = stateKey;
    return copy;
}

CPolygonalLineMaterialRenderNode* CPolygonalLineMaterialRenderNode::clone() const
{
    CPolygonalLineMaterialRenderNode* copy = cloneForCustomOrder();
    if (SColorStream* colours = copyColours(colors))
        copy->setColorStream(colours);
    return copy;
}

void CPolygonalLineMaterialRenderNode::draw(IRender* r)
{
    updateBlendingNeed(needsBlending);
    setUpState(r, [&] {
        r->setBlendFunc(8, 3);
        r->setBlendEnabled(true);
        r->setDepthMode(0);
        r->setPolygonOffsetEnabled(false);
    });
    bindProgram(r, nullptr, colors, 7);
    drawVertexNodes(r);
    drawSpecialNodes(r);
}

void CPolygonalLineMaterialRenderNode::setUpSoftware(CBRRenderContext& context)
{
    updateBlendingNeed(needsBlending);
    context.lineWidth = 1;
    context.pixelShader->setColorStream(colors);
    context.blend = needsBlending ? 1 : 0;
}

} // namespace tmrender
} // namespace tme
