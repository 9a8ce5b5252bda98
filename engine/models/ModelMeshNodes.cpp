#include "engine/models/ModelMeshNodes.h"

#include "engine/construction/SublayerSceneUtilities.h"

#include "engine/models/CModelMesh.h"
#include "engine/models/CModelOuterEdgesRenderNode.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/render/IRender.h"
#include "engine/render/software/TransformStream.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

const std::uint32_t kHiddenBits = 0xF;
const std::int32_t kGeometryPass = 0;
const std::int32_t kOutlinePass = 1;
const int kSharedArrayUsage = 1;
const int kSharedVerticesProgram = 0;
const int kSharedCullMode = 1;
const std::int32_t kSharedSoftwareCullMode = 2;

} // namespace

void CModelMesh::createSceneNode(ISceneNode* parent)
{
    CModelMeshSceneNode* node = new CModelMeshSceneNode(this);
    parent->addChild(node);
    for (const auto& primitive : primitives)
        node->addChild(new CModelPrimitiveSceneNode(primitive.get()));
}

CModelMeshRenderNode::~CModelMeshRenderNode()
{
    CSpecialRenderNodeList::clear();
}

void CModelMeshRenderNode::draw(IRender* renderer)
{
    if (vertexStream) {
        if (!vertexArray)
            vertexArray = renderer->createVertexArray(vertexStream.get(), kSharedArrayUsage);
        const glesv2::IVertexAttribArray* arrays[1] = {vertexArray.get()};
        renderer->useProgramWithArrays(kSharedVerticesProgram, arrays, nullptr);
        renderer->setCullMode(kSharedCullMode);
        renderer->renderState();
    }
    forEach([renderer](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.draw(renderer);
    });
}

void CModelMeshRenderNode::drawSoftware(CBRRenderContext& context)
{
    if (vertexStream && vertexStream->data && vertexStream->count > 0) {
        const bool hasZ = (vertexStream->format & VertexHasZ) != 0;
        context.vertexStage.cullMode = hasZ ? kSharedSoftwareCullMode : 0;
        transformStream(context.vertexStage, *vertexStream, false);
    }
    forEach([&context](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.drawSoftware(context);
    });
}

CModelMeshSceneNode::CModelMeshSceneNode(CModelMesh* mesh)
    : mesh(mesh)
    , renderNode(new CModelMeshRenderNode(mesh->vertexStream()))
{
    ++renderNode->refCount;
}

CModelMeshSceneNode::~CModelMeshSceneNode()
{
    dropRenderNodeCount(renderNode);
}

bool CModelMeshSceneNode::isVisibleAtScale(const ISceneViewPort* viewport) const
{
    if (mesh->alwaysVisible || !viewport)
        return true;
    const tmmath::matrix4r m = accumulateAncestorTransform(*this);
    return viewport->getViewClearance() > m[10] * mesh->topZ + m[14];
}

void CModelMeshSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if ((flags & kHiddenBits) || !context.modelRenderList)
        return;
    const tmmath::rect2r& box = updateBoundRect();
    const float* visible = context.visibleRect;
    if (!(visible[0] <= box.maxX && box.maxY >= visible[1] && box.minX <= visible[2] && box.minY <= visible[3]))
        return;
    if (!isVisibleAtScale(context.sceneContext ? context.sceneContext->getViewPort() : nullptr))
        return;
    CSpecialRenderNodeList* saved = context.modelRenderList;
    const std::int32_t savedPass = context.modelPass;
    saved->pushBack(renderNode);
    context.modelRenderList = renderNode;
    for (std::int32_t pass : {kGeometryPass, kOutlinePass}) {
        context.modelPass = pass;
        ISceneNode::constructRenderTree(context);
    }
    context.modelPass = savedPass;
    context.modelRenderList = saved;
}

bool CModelMeshSceneNode::hitTest(IIdentifyProcessor& processor)
{
    if ((flags & hit_test_skip_mask) || !isVisibleAtScale(processor.getViewPort()))
        return false;
    return isIdentifiable() && identifySelf(processor);
}

tmmath::rect2r CModelMeshSceneNode::computeLocalBoundRect()
{
    const float* b = mesh->bounds;
    return tmmath::rect2r{b[0], b[1], b[2], b[3]};
}

void CModelMeshSceneNode::getBoundBox(float box[6])
{
    LocalBoundRectSceneNode::getBoundBox(box);
    box[2] = mesh->bottomZ;
    box[5] = mesh->topZ;
}

bool CModelMeshSceneNode::enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (!enumerator)
        return true;
    for (const auto& primitive : mesh->primitives)
        if (!primitive->enumerate(enumerator))
            return false;
    return true;
}

SVertexStream* CModelMeshSceneNode::getVertexStream()
{
    return mesh->vertexStream();
}

bool CModelMeshSceneNode::computeFootprint()
{
    const tmmath::matrix4r m = accumulateAncestorTransform(*this);
    footprint.clear();
    footprint.reserve(mesh->outline.size());
    footprintBounds = LocalBoundRectSceneNode::emptyRect();
    for (const tmmath::vector2r& p : mesh->outline) {
        const tmmath::vector2r q{m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
        footprint.push_back(q);
        footprintBounds.minX = std::min(footprintBounds.minX, q.x);
        footprintBounds.minY = std::min(footprintBounds.minY, q.y);
        footprintBounds.maxX = std::max(footprintBounds.maxX, q.x);
        footprintBounds.maxY = std::max(footprintBounds.maxY, q.y);
    }
    height = m[10] * mesh->topZ + m[14];
    return true;
}

CModelPrimitiveSceneNode::CModelPrimitiveSceneNode(CModelPrimitive* primitive)
    : primitive(primitive)
    , geometryNode(primitive->makeGeometryRenderNode())
    , outerEdgesNode(primitive->makeOuterEdgesRenderNode())
{
    ++geometryNode->refCount;
    if (outerEdgesNode)
        ++outerEdgesNode->refCount;
}

CModelPrimitiveSceneNode::~CModelPrimitiveSceneNode()
{
    dropRenderNodeCount(geometryNode);
    dropRenderNodeCount(outerEdgesNode);
}

void CModelPrimitiveSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if ((flags & kHiddenBits) || !context.modelRenderList)
        return;
    if (context.modelPass == kGeometryPass)
        context.modelRenderList->pushBack(geometryNode);
    else if (context.modelPass == kOutlinePass && outerEdgesNode)
        context.modelRenderList->pushBack(outerEdgesNode);
}

} // namespace tmrender
} // namespace tme
