#include "engine/scene/CSpecialMatrixRenderNode.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRRenderContext.h"

namespace tme {
namespace tmrender {

void CSpecialMatrixRenderNode::draw(IRender* renderer)
{
    if (mode)
        renderer->multiplyModelMatrix(&matrix, true);
    else
        renderer->setModelMatrix(&matrix, true);
    forEach([renderer](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.draw(renderer);
    });
    renderer->popModelMatrix();
}

void CSpecialMatrixRenderNode::drawSoftware(CBRRenderContext& context)
{
    const tmmath::matrix4r saved = context.model;
    if (mode)
        context.multiplyModelMatrix(matrix);
    else
        context.setModelMatrix(matrix);
    forEach([&context](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.drawSoftware(context);
    });
    context.setModelMatrix(saved);
}

} // namespace tmrender
} // namespace tme
