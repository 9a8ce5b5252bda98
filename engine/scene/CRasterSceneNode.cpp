#include "engine/scene/CRasterSceneNode.h"

#include "engine/data/SceneHelpers.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/PrimitiveVertices.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <cstring>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

// The exact codes of the two materials icons draw with: icons, and icons with captions.
constexpr std::uint32_t icon_material_code = 0x30000805;
constexpr std::uint32_t captioned_icon_material_code = 0xA0000805;

} // namespace

IRasterMaterial* rasterMaterialOf(ISceneNode* node)
{
    if (!node)
        return nullptr;
    const std::uint32_t code = node->typeCode();
    if (code != icon_material_code && code != captioned_icon_material_code)
        return nullptr;
    return findRasterMaterial(node);
}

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
        if (!enumerator->addPrimitive(pointPrimitive))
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
    return !renderNode || !enumerator || enumerator->addPrimitive(pointPrimitive);
}

SVertexStream* CRasterSceneNode::getVertexStream()
{
    return renderNode ? renderNode->stream : nullptr;
}

IRasterMaterial* CRasterSceneNode::rasterMaterial()
{
    return rasterMaterialOf(findMaterialNode());
}

ITexture2d* CRasterSceneNode::getTexture()
{
    if (!renderNode)
        return nullptr;
    IRasterMaterial* material = rasterMaterial();
    return material ? material->getTexture(renderNode->textureIndex) : nullptr;
}

float CRasterSceneNode::getScale()
{
    IRasterMaterial* material = renderNode ? rasterMaterial() : nullptr;
    return material ? renderNode->scale * material->getScaleFactor() : 1.0f;
}

void CRasterSceneNode::constructOwnRenderNodes(SRenderTreeContext& context)
{
    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    const ITexture2d* texture = viewport ? getTexture() : nullptr;
    if (!texture)
        return;
    const tmmath::vector2r position = getPosition();
    tmmath::vector2r at{0, 0};
    if (!projectScenePointToScreen(*viewport, {position.x, position.y, 0.0f}, at))
        return;
    std::vector<tmmath::vector2r> quad;
    quad.reserve(4);
    appendScaledRasterQuad(at.x, at.y, *texture, getScale(), quad);
    const tmmath::vector2r& screen = viewport->getScreenSize();
    bool visible = false;
    for (const tmmath::vector2r& corner : quad)
        visible = visible || (corner.x >= 0 && corner.x <= screen.x && corner.y >= 0 && corner.y <= screen.y);
    if (!visible || !context.rasterList)
        return;
    context.rasterList->pushBack(renderNode);
    renderNode->pushBack(pointPrimitive);
}

bool CRasterSceneNode::identifySelf(IIdentifyProcessor& processor)
{
    const ITexture2d* texture = getTexture();
    return texture && processor.identifyRaster(getPosition(), *texture, getScale(), getObjectSubId(), getObjectId());
}

} // namespace tmrender
} // namespace tme
