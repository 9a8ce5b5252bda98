#pragma once

#include "engine/scene/ICustomOrderRendering.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/SRenderTreeContext.h"

#include <string>
#include <vector>

namespace tme {
namespace tmrender {

class CSceneViewPort;
class CWorldMatrixRenderNode;

// The root of one project's content in one drawing phase. The content is in the project's own
// coordinates: every pass that enters the node re-bases its context by the inverse of the
// project's world matrix (copied from the viewport at construction), offers the project's
// viewport to the nodes below as the scene context, and puts the context back when it leaves,
// also when a node below throws. In the render pass the node appends its world-matrix render node
// to the special list and routes the vertex render nodes of its subtree into it. A project whose
// viewport has the user flag (lite rendering) set takes no part in label placement. The viewport
// is not owned and outlives the node. Scene thread only.
class ProjectSceneNode : public ISceneNode, public ICustomOrderRendering
{
public:
    // The scene context the node offers below it: the project's viewport.
    class SceneContext : public ISceneContext
    {
    public:
        explicit SceneContext(CSceneViewPort* viewport) : viewport_(viewport) {}
        ISceneViewPort* getViewPort() const override;

    private:
        CSceneViewPort* viewport_;
    };

    ProjectSceneNode(CSceneViewPort* viewport, const std::wstring& phase);
    ~ProjectSceneNode() override;

    CSceneViewPort* viewport() const { return viewport_; }
    const std::wstring& phase() const { return phase_; }
    const CWorldMatrixRenderNode& worldMatrixNode() const { return *worldMatrixNode_; }

    // Tests the subtree in project coordinates: the identify shapes and model matrices of the
    // processor are carried in, the processor hears the phase's name before and the empty name
    // after; the stacks are popped again whatever the answer.
    bool hitTest(IIdentifyProcessor& processor) override;
    ICustomOrderRendering* getCustomOrderRendering() override { return this; }
    // Nothing for a lite project; otherwise the children see project coordinates and the
    // viewport's visible area.
    void collectLabels(SRenderTreeContext& context) override;
    // The world-matrix render node is appended even when the node is hidden; the children are
    // constructed under it unless it is.
    void constructRenderTree(SRenderTreeContext& context) override;

    void resetCustomOrder() override {}
    // Empties the world-matrix render node, appends it (a fresh clone when `copy`) to the
    // context's special list, routes the vertex list into it and re-bases the context with the
    // viewport's loading area. Entries and exits come in strictly nested pairs.
    void beginCustomOrder(SRenderTreeContext& context, bool copy) override;
    void endCustomOrder(SRenderTreeContext& context) override;

private:
    // The context fields one entry changes, as they were before it.
    struct Saved
    {
        ISceneContext* sceneContext = nullptr;
        CVertexRenderNodeList* vertexList = nullptr;
        CPrimitiveRenderNodeList* primitiveList = nullptr;
        float visibleRect[4] = {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                                -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
        tmmath::matrix4r transform = tmmath::IdentityMatrix;
    };

    CSceneViewPort* viewport_;
    std::wstring phase_;
    SceneContext sceneContext_;
    // One count held; the vertex render nodes of the last construction hang under it.
    CWorldMatrixRenderNode* worldMatrixNode_;
    Saved saved_;
};

// Builds the render nodes of `nodes` (descendants of `root`, in drawing order) out of tree order:
// first every custom-order node below `root` forgets its copies of the last run, then for each
// listed node the custom-order ancestors it does not share with the previous one are left and
// its own are entered (with copies of their render nodes) before it is constructed; at the end
// every entered scope is left in reverse order, also when a node throws. Consecutive nodes under
// the same ancestors share one entry. A listed node outside `root`'s subtree is skipped. The
// listed nodes and the entered ancestors are held for the whole construction.
void constructInCustomOrder(SRenderTreeContext& context, ISceneNode* root, const std::vector<ISceneNode*>& nodes);

} // namespace tmrender
} // namespace tme
