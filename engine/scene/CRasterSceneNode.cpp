#include "engine/scene/CRasterSceneNode.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/PrimitiveVertices.h"
#include "engine/scene/RenderNodeLists.h"

#include <cstring>
#include <memory>

namespace tme {
namespace tmrender {

CRasterSceneNode::~CRasterSceneNode()
{
    releaseRenderNodes();
}

void CRasterSceneNode::releaseRenderNodes()
{
    release_render_node(pointPrimitive);
    release_render_node(renderNode);
    pointPrimitive = nullptr;
    renderNode = nullptr;
}

void CRasterSceneNode::setRaster(const tmmath::vector2r& position, std::int32_t textureIndex)
{
    releaseRenderNodes();
    std::unique_ptr<std::uint8_t[]> vertex(new std::uint8_t[8]);
    const float xy[2] = {position.x, position.y};
    std::memcpy(vertex.get(), xy, sizeof xy);
    std::unique_ptr<CVertexRenderNode> made(new CVertexRenderNode(vertex.get(), 1, 0, false));
    vertex.release(); // adopted by the stream
    std::unique_ptr<CPrimitiveRenderNode> point(new CPrimitiveRenderNode(Points, 0, 1));
    made->textureIndex = textureIndex;
    renderNode = made.release();
    ++renderNode->refCount;
    pointPrimitive = point.release();
    ++pointPrimitive->refCount;
}

tmmath::vector2r CRasterSceneNode::getPosition() const
{
    tmmath::vector3r at{0.0f, 0.0f, 0.0f};
    if (renderNode)
        PrimitiveVertices::read(renderNode->stream, 0, at);
    return {at.x, at.y};
}

void CRasterSceneNode::setPosition(float x, float y)
{
    if (!renderNode || !PrimitiveVertices::inStream(renderNode->stream, 0))
        return;
    const float xy[2] = {x, y};
    std::memcpy(renderNode->stream->data, xy, sizeof xy);
}

void CRasterSceneNode::linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker)
{
    if (!renderNode || (flags & hidden_mask) || !linker)
        return;
    linker->addVertexStream(renderNode->stream);
    linker->addPrimitive(pointPrimitive);
}

bool CRasterSceneNode::enumeratePrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (renderNode && enumerator) {
        enumerator->setVertexStream(renderNode->stream);
        if (!enumerator->processPrimitive(pointPrimitive))
            return false;
    }
    return ISceneNode::enumeratePrimitives(enumerator);
}

void CRasterSceneNode::releaseRenderResources()
{
    if (renderNode)
        renderNode->releaseDeviceObjects();
    if (pointPrimitive)
        pointPrimitive->releaseElementBuffer();
    IGraphicsSceneNode::releaseRenderResources();
}

bool CRasterSceneNode::enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator)
{
    return !renderNode || !enumerator || enumerator->processPrimitive(pointPrimitive);
}

SVertexStream* CRasterSceneNode::getVertexStream()
{
    return renderNode ? renderNode->stream : nullptr;
}

void CRasterSceneNode::constructOwnRenderNodes(SRenderTreeContext&) {}

bool CRasterSceneNode::identifySelf(IIdentifyProcessor&)
{
    return false;
}

} // namespace tmrender
} // namespace tme
