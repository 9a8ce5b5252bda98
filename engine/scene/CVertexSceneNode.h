#pragma once

#include "engine/scene/IGraphicsSceneNode.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CVertexRenderNode;
class SVertexStream;

// The owner of a vertex buffer that child nodes draw ranges of. Users register while they draw
// from it. Both sides tell each other when they go, so neither calls the other after its end.
class ISharedBufferCallback
{
public:
    virtual ~ISharedBufferCallback() = default;
    virtual void addBufferUser(ISceneNode* user) { (void)user; }
    virtual void removeBufferUser(ISceneNode* user) { (void)user; }
    // `user` is being destroyed; the count of users is left as it is.
    virtual void bufferUserGone(ISceneNode* user) { (void)user; }
};

// A node that the owner of its buffer callback can tell about the owner's end.
class ISharedBufferUser
{
public:
    virtual ~ISharedBufferUser() = default;
    // `callback` is being destroyed: the user must not call it any more.
    virtual void bufferCallbackGone(ISharedBufferCallback* callback) = 0;
};

// The node that owns one vertex stream for its primitive-set children, in one vertex render node
// (one GPU buffer for all of them). It adds render nodes and reports to a linker only while at
// least one child is registered. One thread at a time.
class CVertexSceneNode : public IGraphicsSceneNode, public ISharedBufferCallback
{
public:
    static constexpr std::uint32_t type_code = 0x200110;

    CVertexSceneNode() = default;
    ~CVertexSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    // The shared stream first (when registered users exist), then the children.
    void linkRenderNodes(boost::shared_ptr<ISceneLinker>& linker) override;
    // Drops the render node's GPU objects, then the inherited clean-up.
    void releaseRenderResources() override;
    // The primitives the children put in the render node's list in the last render pass.
    bool enumerateOwnPrimitives(IScenePrimitiveEnumerator* enumerator) override;
    SVertexStream* getVertexStream() override;
    // Appends the render node to the context's vertex list and makes its primitive list the
    // target of the children, when visible and used.
    void constructOwnRenderNodes(SRenderTreeContext& context) override;

    void addBufferUser(ISceneNode* user) override;
    void removeBufferUser(ISceneNode* user) override;
    void bufferUserGone(ISceneNode* user) override;

    // Replaces the render node by a new one over `stream` (which takes its own reference) with
    // the face-culling mode (0 none, 1 clockwise front faces, 2 counter-clockwise).
    void setVertexStream(SVertexStream* stream, std::int32_t cullMode);
    // The same, with the node's bounds taken from `boundRect` instead of the vertices.
    void setVertexStream(SVertexStream* stream, std::int32_t cullMode, const tmmath::rect2r& boundRect);

    CVertexRenderNode* renderNode = nullptr; // one render-node count; null before a stream is set
    std::int32_t bufferUsers = 0;            // registered users; changed only through the callback

private:
    void releaseRenderNode();

    std::vector<ISceneNode*> knownUsers_; // every node that registered and is not gone; not counted
};

} // namespace tmrender
} // namespace tme
