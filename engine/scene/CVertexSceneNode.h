#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/ISceneNode.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// The owner of a vertex buffer that child primitive sets draw ranges of; they register while
// they use it.
class ISharedBufferCallback
{
public:
    virtual ~ISharedBufferCallback() = default;
    virtual void addBufferUser(ISceneNode* user) = 0;
    virtual void removeBufferUser(ISceneNode* user) = 0;
};

// A scene node that draws one vertex stream through its render node; its primitive-set children
// name the ranges of that stream they draw. One thread at a time.
class CVertexSceneNode : public ISceneNode, public ISharedBufferCallback
{
public:
    ~CVertexSceneNode() override
    {
        removeAllChildren(); // while this node can still hear its children
        releaseRenderNode();
    }

    // Replaces the render node by a new one over `stream` (which takes its own reference) with
    // the face-culling mode `cullMode`.
    void setVertexStream(SVertexStream* stream, std::int32_t cullMode)
    {
        auto* made = new CVertexRenderNode(stream);
        made->cullMode = cullMode;
        ++made->refCount;
        releaseRenderNode();
        renderNode = made;
    }

    void addBufferUser(ISceneNode*) override { ++bufferUsers; }
    void removeBufferUser(ISceneNode*) override { --bufferUsers; }

    CVertexRenderNode* renderNode = nullptr; // one refCount held; null before setVertexStream
    std::int32_t bufferUsers = 0;

private:
    void releaseRenderNode()
    {
        if (renderNode && --renderNode->refCount <= 0)
            delete renderNode;
        renderNode = nullptr;
    }
};

} // namespace tmrender
} // namespace tme
