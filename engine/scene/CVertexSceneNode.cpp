#include "engine/scene/CVertexSceneNode.h"

#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/ISceneLinker.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/RenderNodeLists.h"
#include "engine/scene/SRenderTreeContext.h"

#include <algorithm>
#include <memory>

namespace tme {
namespace tmrender {

CVertexSceneNode::~CVertexSceneNode()
{
    const std::vector<ISceneNode*> users = std::move(knownUsers_);
    knownUsers_.clear();
    for (ISceneNode* user : users)
        if (auto* told = dynamic_cast<ISharedBufferUser*>(user))
            told->bufferCallbackGone(this);
    releaseRenderNode();
}

void CVertexSceneNode::setVertexStream(SVertexStream* stream, std::int32_t cullMode)
{
    std::unique_ptr<CVertexRenderNode> made(new CVertexRenderNode(stream));
    made->cullMode = cullMode;
    releaseRenderNode();
    renderNode = made.release();
    ++renderNode->refCount;
}

void CVertexSceneNode::setVertexStream(SVertexStream* stream, std::int32_t cullMode, const tmmath::rect2r& boundRect)
{
    setVertexStream(stream, cullMode);
    setLocalBoundRect(boundRect);
}

void CVertexSceneNode::releaseRenderNode()
{
    release_render_node(renderNode);
    renderNode = nullptr;
}

void CVertexSceneNode::linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker)
{
    if (renderNode && bufferUsers != 0 && linker)
        linker->addVertexStream(renderNode->stream);
    ISceneNode::linkRenderNodes(linker);
}

void CVertexSceneNode::releaseRenderResources()
{
    if (renderNode)
        renderNode->releaseDeviceObjects();
    IGraphicsSceneNode::releaseRenderResources();
}

bool CVertexSceneNode::enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator)
{
    if (!enumerator || !renderNode)
        return true;
    for (CPrimitiveRenderNode* primitive = renderNode->head; primitive;
         primitive = static_cast<CPrimitiveRenderNode*>(primitive->next))
        if (!enumerator->addPrimitive(primitive))
            return false;
    return true;
}

SVertexStream* CVertexSceneNode::getVertexStream()
{
    return renderNode ? renderNode->stream : nullptr;
}

void CVertexSceneNode::constructOwnRenderNodes(SRenderTreeContext& context)
{
    if (!renderNode || !context.vertexList || bufferUsers == 0)
        return;
    if (!overlaps_visible(updateBoundRect(), context.visibleRect))
        return;
    static_cast<CPrimitiveRenderNodeList*>(renderNode)->clear();
    context.vertexList->pushBack(renderNode);
    context.primitiveList = renderNode;
}

void CVertexSceneNode::addBufferUser(ISceneNode* user)
{
    ++bufferUsers;
    if (user && std::find(knownUsers_.begin(), knownUsers_.end(), user) == knownUsers_.end())
        knownUsers_.push_back(user);
}

void CVertexSceneNode::removeBufferUser(ISceneNode*)
{
    --bufferUsers;
}

void CVertexSceneNode::bufferUserGone(ISceneNode* user)
{
    knownUsers_.erase(std::remove(knownUsers_.begin(), knownUsers_.end(), user), knownUsers_.end());
}

} // namespace tmrender
} // namespace tme
