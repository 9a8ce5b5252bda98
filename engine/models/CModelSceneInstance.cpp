#include "engine/models/CModelSceneInstance.h"

#include "engine/models/CModelMaterialSceneNode.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelScene.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/scene/CTransformRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/TransformedSubtree.h"
#include "engine/scene/ViewGeometry.h"

#include <cstring>

namespace tme {
namespace tmrender {

namespace {

void SaveView(const SRenderTreeContext& context, SModelScopeView& saved)
{
    saved.transform = context.transform;
    std::memcpy(saved.visibleRect, context.visibleRect, sizeof saved.visibleRect);
}

void RestoreView(SRenderTreeContext& context, const SModelScopeView& saved)
{
    context.transform = saved.transform;
    std::memcpy(context.visibleRect, saved.visibleRect, sizeof saved.visibleRect);
}

// The context seen from inside a scope placed by `placement`.
void EnterScope(SRenderTreeContext& context, const tmmath::matrix4r& placement)
{
    const ISceneViewPort* viewport = contextViewPort(context);
    reexpressContext(context, tmmath::inverse(placement), viewport ? &viewport->getVisibleArea() : nullptr);
}

} // namespace

CModelSceneInstance* CModelScene::createInstance(const float* worldMatrix)
{
    // Handed out uncounted, like every new engine object; a failure on the way frees it.
    CModelSceneInstance* instance = new CModelSceneInstance(this, worldMatrix);
    try {
        for (const auto& material : materials) {
            boost::intrusive_ptr<CModelMaterialSceneNode> node(new CModelMaterialSceneNode(material.get()));
            material->sceneNode = node.get();
            instance->materialNodes.push_back(node);
        }
        if (children.empty()) {
            for (const auto& mesh : meshList)
                mesh->createSceneNode(instance);
        } else {
            instantiate(instance);
        }
    } catch (...) {
        delete instance;
        throw;
    }
    return instance;
}

void CModelNode::instantiate(ISceneNode* parent)
{
    CModelNodeInstance* instance = new CModelNodeInstance(this);
    parent->addChild(instance);
    for (const auto& mesh : meshes)
        mesh->createSceneNode(instance);
    for (const auto& child : children)
        child->instantiate(instance);
}

CModelSceneInstance::CModelSceneInstance(CModelScene* scene, const float* worldMatrix)
    : scene(scene)
    , renderNode(new CModelSceneRenderNode(worldMatrix))
{
    std::memcpy(world.m, worldMatrix, sizeof world.m);
    ++renderNode->refCount;
}

CModelSceneInstance::~CModelSceneInstance()
{
    dropRenderNodeCount(renderNode);
    materialNodes.clear();
    scene.reset();
}

void CModelSceneInstance::constructRenderTree(SRenderTreeContext& context)
{
    if (!renderNode || !context.renderList)
        return;
    beginCustomOrder(context, false);
    ISceneNode::constructRenderTree(context);
    endCustomOrder(context);
}

void CModelSceneInstance::beginCustomOrder(SRenderTreeContext& context, bool copy)
{
    for (const auto& node : materialNodes)
        node->prepareTextures(context);
    CModelSceneRenderNode* node = renderNode;
    if (context.renderList) {
        if (copy)
            node = renderNode->cloneSharingExtras();
        context.renderList->pushBack(node);
    }
    context.modelRenderList = node;
    SaveView(context, saved_);
    EnterScope(context, world);
}

void CModelSceneInstance::endCustomOrder(SRenderTreeContext& context)
{
    RestoreView(context, saved_);
    context.modelRenderList = nullptr;
}

bool CModelSceneInstance::hitTest(IIdentifyProcessor& processor)
{
    return hitTestTransformed(processor, world, tmmath::inverse(world), [&] { return ISceneNode::hitTest(processor); });
}

CModelMaterialSceneNode* CModelSceneInstance::findMaterialSceneNode(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& node : materialNodes)
        if (node->material && node->material->name == name)
            return node.get();
    return nullptr;
}

CModelNodeInstance::CModelNodeInstance(CModelNode* node)
    : modelNode(node)
    , renderNode(new CModelNodeRenderNode(node->matrix))
{
    std::memcpy(matrix_.m, node->matrix, sizeof matrix_.m);
    ++renderNode->refCount;
}

CModelNodeInstance::~CModelNodeInstance()
{
    dropRenderNodeCount(renderNode);
    modelNode.reset();
}

void CModelNodeInstance::constructRenderTree(SRenderTreeContext& context)
{
    if (!renderNode || !context.modelRenderList)
        return;
    beginCustomOrder(context, false);
    ISceneNode::constructRenderTree(context);
    endCustomOrder(context);
}

void CModelNodeInstance::beginCustomOrder(SRenderTreeContext& context, bool copy)
{
    CModelNodeRenderNode* node = renderNode;
    savedList_ = context.modelRenderList;
    if (savedList_) {
        if (copy)
            node = renderNode->clone();
        savedList_->pushBack(node);
    }
    context.modelRenderList = node;
    SaveView(context, saved_);
    EnterScope(context, matrix_);
}

void CModelNodeInstance::endCustomOrder(SRenderTreeContext& context)
{
    RestoreView(context, saved_);
    context.modelRenderList = savedList_;
    savedList_ = nullptr;
}

bool CModelNodeInstance::hitTest(IIdentifyProcessor& processor)
{
    return hitTestTransformed(processor, matrix_, tmmath::inverse(matrix_), [&] { return ISceneNode::hitTest(processor); });
}

} // namespace tmrender
} // namespace tme
