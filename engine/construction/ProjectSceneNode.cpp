#include "engine/construction/ProjectSceneNode.h"

#include "engine/data/SceneHelpers.h"
#include "engine/models/CWorldMatrixRenderNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/TransformedSubtree.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {

// Calls `leave` when the scope ends, also by an exception.
template <typename Leave>
class ScopeExit
{
public:
    explicit ScopeExit(Leave leave) : leave_(std::move(leave)) {}
    ~ScopeExit() { leave_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    Leave leave_;
};

template <typename Leave>
ScopeExit<Leave> on_scope_exit(Leave leave)
{
    return ScopeExit<Leave>(std::move(leave));
}

} // namespace

ISceneViewPort* ProjectSceneNode::SceneContext::getViewPort() const
{
    return viewport_;
}

ProjectSceneNode::ProjectSceneNode(CSceneViewPort* viewport, const std::wstring& phase)
    : viewport_(viewport), phase_(phase), sceneContext_(viewport),
      worldMatrixNode_(
          new CWorldMatrixRenderNode(viewport ? viewport->transformation : tmmath::IdentityMatrix, false, false))
{
    ++worldMatrixNode_->refCount;
}

ProjectSceneNode::~ProjectSceneNode()
{
    dropRenderNodeCount(worldMatrixNode_);
}

void ProjectSceneNode::constructRenderTree(SRenderTreeContext& context)
{
    beginCustomOrder(context, false);
    auto leave = on_scope_exit([&] { endCustomOrder(context); });
    ISceneNode::constructRenderTree(context);
}

void ProjectSceneNode::beginCustomOrder(SRenderTreeContext& context, bool copy)
{
    saved_.sceneContext = context.sceneContext;
    saved_.vertexList = context.vertexList;
    saved_.primitiveList = context.primitiveList;
    // Render nodes of an earlier construction never stay under the project's node.
    worldMatrixNode_->clear();
    // A copy only makes sense where it can be appended.
    CTransformRenderNode* appended = copy && context.renderList ? worldMatrixNode_->clone() : worldMatrixNode_;
    if (context.renderList)
        context.renderList->pushBack(appended);
    context.vertexList = appended;
    context.primitiveList = nullptr;
    context.sceneContext = &sceneContext_;
    std::copy(context.visibleRect, context.visibleRect + 4, saved_.visibleRect);
    saved_.transform = context.transform;
    reexpressContext(context, tmmath::inverse(worldMatrixNode_->matrix),
                     viewport_ ? &viewport_->getLoadingArea() : nullptr);
}

void ProjectSceneNode::endCustomOrder(SRenderTreeContext& context)
{
    context.sceneContext = saved_.sceneContext;
    context.vertexList = saved_.vertexList;
    context.primitiveList = saved_.primitiveList;
    std::copy(saved_.visibleRect, saved_.visibleRect + 4, context.visibleRect);
    context.transform = saved_.transform;
    saved_ = Saved();
}

void ProjectSceneNode::collectLabels(SRenderTreeContext& context)
{
    if (viewport_ && viewport_->getUserFlag())
        return;
    ISceneContext* const savedScene = context.sceneContext;
    SavedContextView view(context);
    auto leave = on_scope_exit([&] { context.sceneContext = savedScene; });
    context.sceneContext = &sceneContext_;
    reexpressContext(context, tmmath::inverse(worldMatrixNode_->matrix),
                     viewport_ ? &viewport_->getVisibleArea() : nullptr);
    ISceneNode::collectLabels(context);
}

bool ProjectSceneNode::hitTest(IIdentifyProcessor& processor)
{
    const tmmath::matrix4r& w = worldMatrixNode_->matrix;
    return hitTestTransformed(processor, w, tmmath::inverse(w), [&] {
        processor.enter_project(phase_);
        auto leave = on_scope_exit([&] { processor.enter_project(std::wstring()); });
        return ISceneNode::hitTest(processor);
    });
}

void constructInCustomOrder(SRenderTreeContext& context, ISceneNode* root, const std::vector<ISceneNode*>& nodes)
{
    if (!root)
        return;
    for (ISceneNode* child = root->getFirstChild(); child; child = child->getNextSibling())
        visitSceneNodes(child, [](ISceneNode* node) {
            if (ICustomOrderRendering* custom = node->getCustomOrderRendering())
                custom->resetCustomOrder();
            return true;
        });
    // The entered ancestors, outermost first (held while entered), and the ancestors of the next
    // node still to enter, innermost first (only held once the node is known to be inside).
    std::vector<SceneNodePtr> open;
    std::vector<ISceneNode*> path;
    open.reserve(16);
    path.reserve(16);
    const auto leaveDownTo = [&](std::size_t keep) {
        while (open.size() > keep) {
            if (ICustomOrderRendering* custom = open.back()->getCustomOrderRendering())
                custom->endCustomOrder(context);
            open.pop_back();
        }
    };
    auto leaveAll = on_scope_exit([&] { leaveDownTo(0); });
    for (ISceneNode* node : nodes) {
        path.clear();
        std::size_t keep = 0;
        bool inside = false;
        for (ISceneNode* ancestor = node; ancestor; ancestor = ancestor->getParent()) {
            if (ancestor == root) {
                inside = true;
                break;
            }
            const auto found = std::find(open.rbegin(), open.rend(), ancestor);
            if (found != open.rend()) {
                keep = std::size_t(open.rend() - found);
                inside = true;
                break;
            }
            path.push_back(ancestor);
        }
        if (!inside)
            continue;
        const SceneNodePtr held(node);
        leaveDownTo(keep);
        while (!path.empty()) {
            SceneNodePtr next(path.back());
            path.pop_back();
            if (ICustomOrderRendering* custom = next->getCustomOrderRendering())
                custom->beginCustomOrder(context, true);
            open.push_back(std::move(next));
        }
        node->constructRenderTree(context);
    }
}

} // namespace tmrender
} // namespace tme
