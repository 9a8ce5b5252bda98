#include "engine/models/ModelMeshNodes.h"

#include "engine/models/CModelMesh.h"
#include "engine/models/CModelOuterEdgesRenderNode.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"

namespace tme {
namespace tmrender {

namespace {

const std::uint32_t kHiddenBits = 0xF;
const std::int32_t kGeometryPass = 0;
const std::int32_t kOutlinePass = 1;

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
    forEach([renderer](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.draw(renderer);
    });
}

void CModelMeshRenderNode::drawSoftware(CBRRenderContext& context)
{
    forEach([&context](ISpecialRenderNode& node) {
        if (!node.hidden)
            node.drawSoftware(context);
    });
}

CModelMeshSceneNode::CModelMeshSceneNode(CModelMesh* mesh)
    : mesh(mesh)
    , renderNode(new CModelMeshRenderNode)
{
    ++renderNode->refCount;
}

CModelMeshSceneNode::~CModelMeshSceneNode()
{
    dropRenderNodeCount(renderNode);
}

void CModelMeshSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    if ((flags & kHiddenBits) || !context.modelRenderList)
        return;
    const float* box = mesh->bounds;
    const float* visible = context.visibleRect;
    if (!(visible[0] <= box[2] && box[3] >= visible[1] && box[0] <= visible[2] && box[1] <= visible[3]))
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
