#pragma once

#include "engine/animators/IAnimator.h"
#include "engine/data/SharedStream.h"
#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {
class IMorphAnimatedSceneNode;
class RenderObjectArena;
}

// The operations a morph animator without timed behaviour does nothing in: restart, advance
// (false), finishAll, pause, resume, getState (no animation), isTimed (false), setScale and
// updateView. Subclasses override what they use.
template <class Interface>
class UntimedMorphAnimator : public Interface
{
public:
    void restart(tmrender::IAnimatedSceneNode*) override {}
    bool advance(std::int64_t) override { return false; }
    void finishAll() override {}
    void pause(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    void resume(tmrender::IAnimatedSceneNode*, std::int64_t) override {}
    tmrender::AnimationState getState(tmrender::IAnimatedSceneNode*) const override { return {}; }
    bool isTimed() const override { return false; }
    void setScale(const tmmath::vector3r&, float) override {}
    void updateView(const tmrender::CSceneViewPort&) override {}
};

// A primitive enumerator that collects render nodes and hands them out last-created first, so
// a node draws them in the reverse order of generation. Nodes not handed out are released (nodes
// made in an arena keep the arena's reference).
class LastFirstPrimitiveProvider : public tmrender::IMorphSourcePrimitiveEnumerator,
                                   public tmrender::IMorphPrimitiveProvider
{
public:
    LastFirstPrimitiveProvider() = default;
    LastFirstPrimitiveProvider(const LastFirstPrimitiveProvider&) = delete;
    LastFirstPrimitiveProvider& operator=(const LastFirstPrimitiveProvider&) = delete;
    ~LastFirstPrimitiveProvider() override;

    bool nextPrimitive(tmrender::CPrimitiveRenderNode*& node) override;

protected:
    std::vector<tmrender::CPrimitiveRenderNode*> renderNodes;
};

// Drops one reference of a render node, deleting it with the last.
void releaseRenderNode(tmrender::CPrimitiveRenderNode* node);

// The morph node behind an animated node; null for nodes whose geometry cannot be replaced.
tmrender::IMorphAnimatedSceneNode* morphNodeOf(tmrender::IAnimatedSceneNode* node);

// A new vertex stream of format 0 holding a copy of the points; no reference taken.
tmrender::SVertexStream* newPointStream(const std::vector<tmmath::vector2r>& points);

// A new render node drawing the 16-bit vertex numbers (copied), with its colour index and flags.
tmrender::CPrimitiveRenderNode* newIndexedNode(std::int32_t type, const std::vector<std::uint16_t>& indices,
                                               std::int32_t colorIndex = 0, std::uint32_t flags = 0);
// A new render node drawing `count` vertices from `first`, with its colour index and flags.
tmrender::CPrimitiveRenderNode* newRangeNode(std::int32_t type, std::uint32_t first, std::uint32_t count,
                                             std::int32_t colorIndex = 0, std::uint32_t flags = 0);
// A render node drawing `count` vertices from `first`, made in the arena when one is given (the
// arena keeps its reference), else on the heap.
tmrender::CPrimitiveRenderNode* makeRangeNode(tmrender::RenderObjectArena* arena, std::int32_t type,
                                              std::uint32_t first, std::uint32_t count);
// A render node drawing a copy of the `count` 16-bit vertex numbers, the copy and the node made in
// the arena when one is given, else on the heap.
tmrender::CPrimitiveRenderNode* makeIndexedNode(tmrender::RenderObjectArena* arena, std::int32_t type,
                                                const std::uint16_t* indices, std::uint32_t count);
// A new render node drawing what `primitive` draws (index arrays copied), with its flags.
tmrender::CPrimitiveRenderNode* copyPrimitiveNode(const tmrender::CGraphicsPrimitive& primitive,
                                                  std::int32_t colorIndex);

} // namespace tme
