#include "engine/scene/CLabelableRasterSceneNode.h"

#include "engine/animators/IAnimator.h"
#include "engine/data/SceneHelpers.h"
#include "engine/data/SublayerRTree.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/IRasterMaterial.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/PrimitiveVertices.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

const ISceneViewPort* labelable_viewport(const SRenderTreeContext& context)
{
    return context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
}


[[noreturn]] void labelable_not_implemented()
{
    throw std::runtime_error("Not implemented.");
}

} // namespace

CLabelableRasterSceneNode::SDataCopy::~SDataCopy()
{
    release_render_node(morphRenderNode);
}

CLabelableRasterSceneNode::CLabelableRasterSceneNode(std::uint16_t iconPriority, std::uint16_t iconRasterIndex)
    : priority(iconPriority), rasterIndex(iconRasterIndex)
{
}

CLabelableRasterSceneNode::~CLabelableRasterSceneNode()
{
    releaseRenderNodes();
    morphCopy.reset();
}

void CLabelableRasterSceneNode::releaseRenderNodes()
{
    if (vertexRenderNode) {
        release_render_node(vertexRenderNode);
        release_render_node(pointPrimitive);
        vertexRenderNode = nullptr;
        pointPrimitive = nullptr;
        vertexStream = nullptr;
    }
    if (labeling::IInternalData* link = placementLink) {
        placementLink = nullptr;
        link->release();
    }
}

void CLabelableRasterSceneNode::setRaster(const float at[3], std::int32_t textureIndex)
{
    releaseRenderNodes();
    std::unique_ptr<std::uint8_t[]> vertex(new std::uint8_t[3 * sizeof(float)]);
    std::copy(reinterpret_cast<const std::uint8_t*>(at), reinterpret_cast<const std::uint8_t*>(at + 3), vertex.get());
    std::unique_ptr<CVertexRenderNode> made(new CVertexRenderNode(vertex.get(), 1, VertexHasZ, false));
    vertex.release(); // adopted by the stream
    std::unique_ptr<CPrimitiveRenderNode> point(new CPrimitiveRenderNode(Points, 0, 1));
    made->textureIndex = textureIndex;
    vertexRenderNode = made.release();
    ++vertexRenderNode->refCount;
    vertexStream = vertexRenderNode->stream;
    pointPrimitive = point.release();
    ++pointPrimitive->refCount;
}

CVertexRenderNode* CLabelableRasterSceneNode::currentVertexRenderNode() const
{
    if (morphMode == 2 && morphCopy && morphCopy->morphRenderNode) {
        const SVertexStream* stream = morphCopy->morphRenderNode->stream;
        if (stream && stream->data && stream->count >= 1)
            return morphCopy->morphRenderNode;
    }
    return vertexRenderNode;
}

tmmath::vector3r CLabelableRasterSceneNode::position() const
{
    tmmath::vector3r at{0.0f, 0.0f, 0.0f};
    if (const CVertexRenderNode* current = currentVertexRenderNode())
        PrimitiveVertices::read(current->stream, 0, at);
    return at;
}

SRasterParams CLabelableRasterSceneNode::rasterDescription(const ISceneViewPort* viewport)
{
    SRasterParams params;
    params.scaleFactor = 0.0f;
    if (IRasterMaterial* material = rasterMaterial())
        material->getRasterParams(params, const_cast<ISceneViewPort*>(viewport), rasterIndex);
    return params;
}

IRasterMaterial* CLabelableRasterSceneNode::rasterMaterial()
{
    return findRasterMaterial(findMaterialNode());
}

void CLabelableRasterSceneNode::hideCurrent()
{
    if (CVertexRenderNode* current = currentVertexRenderNode())
        current->hidden = 1;
}

bool CLabelableRasterSceneNode::computeOnScreen(const ISceneViewPort* viewport)
{
    tmmath::vector2r screen{0.0f, 0.0f};
    if (!viewport || !projectScenePointToScreen(*viewport, position(), screen))
        return false;
    SRasterParams params;
    if (IRasterMaterial* material = rasterMaterial())
        material->getRasterParams(params, const_cast<ISceneViewPort*>(viewport), rasterIndex);
    std::vector<tmmath::vector2r> quad;
    appendRasterQuad(screen.x, screen.y, float(params.imageSize[0]) * params.scaleFactor,
                     float(params.imageSize[1]) * params.scaleFactor, params.anchor.x, params.anchor.y, quad);
    const tmmath::vector2r& size = viewport->getScreenSize();
    return std::any_of(quad.begin(), quad.end(), [&size](const tmmath::vector2r& corner) {
        return corner.x >= 0.0f && corner.x <= size.x && corner.y >= 0.0f && corner.y <= size.y;
    });
}

void CLabelableRasterSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (flags & hidden_mask)
        return;
    const ISceneViewPort* viewport = labelable_viewport(context);
    if (viewTracker.hasChanged(viewport))
        onScreen = computeOnScreen(viewport);
    if (!onScreen)
        return;
    if (IRasterMaterial* material = rasterMaterial()) {
        SRasterParams params;
        material->getRasterParams(params, const_cast<ISceneViewPort*>(viewport), rasterIndex);
        const float w = float(params.imageSize[0]) * params.scaleFactor;
        const float h = float(params.imageSize[1]) * params.scaleFactor;
        labelSize = {viewport->metresToSpace(viewport->screenToMap(w)), viewport->metresToSpace(viewport->screenToMap(h))};
        const SRasterMargins& margins = material->getMargins();
        const float unit = viewport->screenToMap(1.0f);
        for (int i = 0; i < 4; ++i) {
            const float limit = float(round_to_int32(viewport->millimetresToScreen(float(margins.absolute[i]) * 0.1f)));
            const float value = (i < 2 ? h : w) * margins.relative[i];
            labelMargins[i] = viewport->metresToSpace(unit * std::min(value, limit));
        }
    }
    if (context.labelTree) {
        if (labelingState == 1)
            hideCurrent(); // stays hidden until placement accepts it again
        context.labelTree->addSource(this);
    }
}

void CLabelableRasterSceneNode::constructOwnRenderNodes(SRenderTreeContext& context)
{
    if (viewTracker.hasChanged(labelable_viewport(context)))
        onScreen = computeOnScreen(labelable_viewport(context));
    if (labelingState != 2 || !onScreen || !context.rasterList)
        return;
    CVertexRenderNode* current = currentVertexRenderNode();
    if (!current)
        return;
    context.rasterList->pushBack(current);
    current->pushBack(pointPrimitive);
}

bool CLabelableRasterSceneNode::identifySelf(IIdentifyProcessor& processor)
{
    CVertexRenderNode* current = currentVertexRenderNode();
    IRasterMaterial* material = current ? rasterMaterial() : nullptr;
    const ITexture2d* texture = material ? material->getTexture(current->textureIndex) : nullptr;
    // A hidden icon cannot be tapped.
    if (!texture || labelingState == 1)
        return false;
    return processor.identifyRaster(position(), *texture, current->scale * material->getScaleFactor(),
                                    getObjectSubId(), getObjectId());
}

bool CLabelableRasterSceneNode::enumeratePrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (vertexRenderNode && enumerator) {
        enumerator->setVertexStream(vertexRenderNode->stream);
        if (!enumerator->addPrimitive(pointPrimitive))
            return false;
    }
    return ISceneNode::enumeratePrimitives(enumerator);
}

bool CLabelableRasterSceneNode::enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator)
{
    return !currentVertexRenderNode() || !enumerator || enumerator->addPrimitive(pointPrimitive);
}

SVertexStream* CLabelableRasterSceneNode::getVertexStream()
{
    const CVertexRenderNode* current = currentVertexRenderNode();
    return current ? current->stream : nullptr;
}

void CLabelableRasterSceneNode::releaseRenderResources()
{
    if (vertexRenderNode) {
        vertexRenderNode->releaseDeviceObjects();
        pointPrimitive->releaseElementBuffer();
    }
    IGraphicsSceneNode::releaseRenderResources();
}

bool CLabelableRasterSceneNode::beginAnimation(int mode)
{
    if (mode != 2)
        return false;
    morphMode = 2;
    morphCopy = boost::make_shared<SDataCopy>(this);
    return true;
}

void CLabelableRasterSceneNode::endAnimation()
{
    morphCopy.reset();
    morphMode = 0;
}

bool CLabelableRasterSceneNode::visitPrimitives(IMorphSourcePrimitiveEnumerator* enumerator)
{
    if (!pointPrimitive || !enumerator)
        return true;
    return enumerator->visitPrimitive(*pointPrimitive, pointPrimitive->colorIndex);
}

void CLabelableRasterSceneNode::setMorphVertexStream(SVertexStream* const& stream)
{
    if (!morphCopy)
        return;
    if (morphCopy->morphRenderNode) {
        morphCopy->morphRenderNode->setVertexStream(stream);
    } else {
        morphCopy->morphRenderNode = new CVertexRenderNode(stream);
        ++morphCopy->morphRenderNode->refCount;
    }
    flags |= changed_bit;
    if (ISceneNode* parent = getParent())
        parent->markChangedUpwards();
}

SVertexStream* CLabelableRasterSceneNode::getMorphVertexStream()
{
    return morphCopy && morphCopy->morphRenderNode ? morphCopy->morphRenderNode->stream : nullptr;
}

void CLabelableRasterSceneNode::morphDataChanged(const void*)
{
    if (morphCopy && morphCopy->morphRenderNode)
        morphCopy->morphRenderNode->uploadVertices();
    flags |= data_changed_bit;
    if (ISceneNode* parent = getParent())
        parent->markDataChangedUpwards();
}

void CLabelableRasterSceneNode::invalidateMorphBounds()
{
    invalidateBoundRectsUpwards(this);
}

std::uint32_t CLabelableRasterSceneNode::getVertexRange()
{
    labelable_not_implemented();
}

bool CLabelableRasterSceneNode::visitMorphPrimitives(IMorphSourcePrimitiveEnumerator*)
{
    labelable_not_implemented();
}

void CLabelableRasterSceneNode::setMorphVertexRenderNode(CVertexRenderNode*)
{
    labelable_not_implemented();
}

void CLabelableRasterSceneNode::setMorphOption(int)
{
    labelable_not_implemented();
}

int CLabelableRasterSceneNode::getMorphOption()
{
    labelable_not_implemented();
}

void CLabelableRasterSceneNode::setMorphOptionB(int)
{
    labelable_not_implemented();
}

void CLabelableRasterSceneNode::setMorphPrimitives(IMorphPrimitiveProvider*)
{
    labelable_not_implemented();
}

bool CLabelableRasterSceneNode::showAt(std::int32_t, float)
{
    if (labelingState == 1) {
        if (CVertexRenderNode* current = currentVertexRenderNode())
            current->hidden = 0;
    }
    labelingState = 2;
    return true;
}

void CLabelableRasterSceneNode::hide()
{
    if (labelingState != 1)
        hideCurrent();
    labelingState = 1;
}

void CLabelableRasterSceneNode::getMargins(float margins[4]) const
{
    std::copy(labelMargins, labelMargins + 4, margins);
}

const float* CLabelableRasterSceneNode::getAnchorVertices(int* components, int* stride, int* count)
{
    const CVertexRenderNode* current = currentVertexRenderNode();
    const SVertexStream* stream = current ? current->stream : nullptr;
    const bool present = stream && stream->data && stream->count >= 1;
    if (components)
        *components = stream && (stream->format & VertexHasZ) ? 3 : 2;
    if (stride)
        *stride = stream ? std::int32_t(stream->stride) : 0;
    if (count)
        *count = present ? 1 : 0;
    return present ? reinterpret_cast<const float*>(stream->data) : nullptr;
}

} // namespace tmrender
} // namespace tme
