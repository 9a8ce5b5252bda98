#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/CVertexSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace tme {
namespace tmrender {

// Geometry drawn as ranges of its parent vertex scene node's stream: a list of primitive render
// nodes and the vertex range they use. One thread at a time.
class CPrimitiveSetSceneNode : public ISceneNode
{
public:
    ~CPrimitiveSetSceneNode() override { releasePrimitives(); }

    // Drops the primitives and the old stream, unregisters from the old buffer owner, then takes
    // `stream` (one reference) and registers with `callback` (may be null).
    void setPrimitives(SVertexStream* stream, ISharedBufferCallback* callback)
    {
        if (bufferCallback)
            bufferCallback->removeBufferUser(this);
        releasePrimitives();
        vertexStream.reset(stream);
        bufferCallback = callback;
        firstVertex = 0x7fffffff;
        endVertex = 0;
        if (callback)
            callback->addBufferUser(this);
    }

    // Appends a non-indexed primitive of `count` vertices from `first` and widens the range.
    void addPrimitive(std::int32_t mode, std::uint32_t first, std::uint32_t count, std::uint32_t flags)
    {
        std::unique_ptr<CPrimitiveRenderNode> node(new CPrimitiveRenderNode(PrimitiveType(mode), first, count));
        node->flags = flags;
        primitives.push_back(node.get());
        ++node.release()->refCount;
        firstVertex = std::min(firstVertex, first);
        endVertex = std::max(endVertex, first + count);
    }

    std::vector<CPrimitiveRenderNode*> primitives; // one refCount held on each
    std::uint32_t firstVertex = 0x7fffffff;        // lowest vertex used; 0x7fffffff when empty
    std::uint32_t endVertex = 0;                   // one past the highest vertex used
    StreamRef<SVertexStream> vertexStream;
    ISharedBufferCallback* bufferCallback = nullptr; // not counted

private:
    void releasePrimitives()
    {
        for (CPrimitiveRenderNode* node : primitives)
            if (--node->refCount <= 0)
                delete node;
        primitives.clear();
    }
};

// A primitive set that follows the direction of its directional object node.
class CDirectionalPrimitiveSetSceneNode : public CPrimitiveSetSceneNode
{
public:
    explicit CDirectionalPrimitiveSetSceneNode(ISceneNode* source) : directionSource(source) {}

    ISceneNode* directionSource; // not counted
};

} // namespace tmrender
} // namespace tme
