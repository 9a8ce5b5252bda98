#include "engine/scene/IGraphicsSceneNode.h"

#include "engine/data/SharedStream.h"
#include "engine/scene/GraphicsIdentification.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"

namespace tme {
namespace tmrender {

SVertexStream* IGraphicsSceneNode::nearestVertexStream()
{
    for (ISceneNode* node = this; node; node = node->getParent())
        if (is_graphics_node(node))
            if (SVertexStream* stream = static_cast<IGraphicsSceneNode*>(node)->getVertexStream())
                return stream;
    return nullptr;
}

bool IGraphicsSceneNode::is2D(bool fallback)
{
    const SVertexStream* stream = nearestVertexStream();
    return stream ? (stream->format & VertexHasZ) == 0 : fallback;
}

bool IGraphicsSceneNode::identifySelf(IIdentifyProcessor& processor)
{
    float box[6];
    getBoundBox(box);
    return identifyByShape(
        processor, objectId, objectSubId, objectType, nearestVertexStream(),
        [this](IScenePrimitiveEnumerator* enumerator) { return enumerateOwnPrimitives(enumerator); }, is2D(false),
        box);
}

bool IGraphicsSceneNode::enumeratePrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (enumerator) {
        enumerator->setVertexStream(nearestVertexStream());
        enumerateOwnPrimitives(enumerator);
    }
    return ISceneNode::enumeratePrimitives(enumerator);
}

void IGraphicsSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if (flags & hidden_mask)
        return;
    constructOwnRenderNodes(context);
    if (getFirstChild())
        ISceneNode::constructRenderTree(context);
}

tmmath::rect2r IGraphicsSceneNode::computeLocalBoundRect()
{
    return computePrimitivesBoundRect(nearestVertexStream(), [this](IScenePrimitiveEnumerator* enumerator) {
        return enumerateOwnPrimitives(enumerator);
    });
}

} // namespace tmrender
} // namespace tme
