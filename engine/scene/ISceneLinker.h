#pragma once

namespace tme {
namespace tmrender {

class CPrimitiveRenderNode;
class SVertexStream;
struct SRenderTreeContext;

// The collector into which the geometry nodes below a material node put their render nodes; it
// merges them into vertex render nodes with primitive lists. Material nodes hold theirs through
// boost::shared_ptr. One thread at a time.
class ISceneLinker
{
public:
    virtual ~ISceneLinker() = default;
    // Starts a group of primitives drawn from this vertex stream.
    virtual void addVertexStream(SVertexStream* stream) = 0;
    // Adds one primitive of the current group.
    virtual void addPrimitive(CPrimitiveRenderNode* primitive) = 0;
    virtual void onLinkHook() {}
    // Appends what was linked, as render nodes, to the context.
    virtual void buildRenderNodes(SRenderTreeContext& context) = 0;
    // Copies the vertex data again after an in-place change.
    virtual void refreshData() = 0;
    // Forgets everything linked before a new linking pass.
    virtual void reset() = 0;
    // True when something is linked.
    virtual bool hasContent() const = 0;
    // True when a linked group overlaps the rectangle (min x, min y, max x, max y).
    virtual bool isVisible(const float rect[4]) const = 0;
};

} // namespace tmrender
} // namespace tme
