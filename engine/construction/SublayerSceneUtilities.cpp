#include "engine/construction/SublayerSceneUtilities.h"

#include "engine/animators/IAnimator.h"
#include "engine/scene/CSpecialMatrixSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/IGraphicsSceneNode.h"

#include <chrono>

namespace tme {
namespace tmrender {

namespace {
constexpr std::uint32_t geometry_hidden_bit = 0x1;
constexpr std::uint32_t identify_exempt_bit = 0x4;
constexpr std::uint32_t not_identifiable_bit = 0x10;

bool carriesIdIn(const ISceneNode* node, const ObjectIdSet& ids)
{
    const IGraphicsSceneNode* identified = identified_node(node);
    return identified && ids.count(identified->getObjectId()) != 0;
}
} // namespace

bool setAllowIdentifyFlag(ISceneNode* node, const ObjectIdSet& ids, bool allow)
{
    if ((node->flags & identify_exempt_bit) == 0 && carriesIdIn(node, ids)) {
        if (allow)
            node->flags &= ~not_identifiable_bit;
        else
            node->flags |= not_identifiable_bit;
    }
    return true;
}

bool setOverrideGeometryVisibleFlag(ISceneNode* node, const ObjectIdSet& ids, bool hidden)
{
    if (carriesIdIn(node, ids) && ((node->flags & geometry_hidden_bit) != 0) != hidden) {
        node->markChangedUpwards();
        if (hidden)
            node->flags |= geometry_hidden_bit;
        else
            node->flags &= ~geometry_hidden_bit;
    }
    return true;
}

namespace {

// Calls `visit` on the nodes of the subtree, a node before its children; where `visit` answers
// false the walk does not descend below that node. The visited child is held for its call.
template <typename Visit>
void walkSubtree(ISceneNode* node, Visit& visit)
{
    if (!visit(*node))
        return;
    for (SceneNodePtr child(node->getFirstChild()); child; child = child->getNextSibling())
        walkSubtree(child.get(), visit);
}

} // namespace

std::int64_t monotonicMilliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sendAnimationCommand(ISceneNode* node, std::uint32_t command, std::int64_t clock)
{
    if (!node)
        return;
    auto visit = [command, clock](ISceneNode& visited) {
        IAnimatedSceneNode* animated = (visited.typeCode() & 0x1) ? visited.getAnimatedNode() : nullptr;
        IAnimator* animator = animated ? animated->getAnimator() : nullptr;
        if (!animator)
            return true;
        switch (command) {
        case animation_reset:
            animator->restart(animated);
            break;
        case animation_resume:
            animator->resume(animated, clock);
            break;
        case animation_pause:
            animator->pause(animated, clock);
            break;
        case animation_finish:
            animator->finishAll();
            break;
        case animation_drop:
            animated->setAnimator(boost::shared_ptr<IAnimator>());
            break;
        default:
            break;
        }
        return true;
    };
    walkSubtree(node, visit);
}

void assignAnimator(ISceneNode* node, const boost::shared_ptr<IAnimator>& animator, RenderObjectArena* arena)
{
    if (!node)
        return;
    auto visit = [&animator, arena](ISceneNode& visited) {
        IAnimatedSceneNode* animated = ISceneNode::passesFor(visited.typeCode(), 0x3) ? visited.getAnimatedNode()
                                                                                      : nullptr;
        if (!animated)
            return true;
        animated->setAnimator(animator, arena);
        return false;
    };
    walkSubtree(node, visit);
}

void resetDispatcherAnimations(ISceneNode* node)
{
    if (!node)
        return;
    auto visit = [](ISceneNode& visited) {
        if (!(visited.typeCode() & ISceneNode::material_code_bit))
            return true;
        IAnimatedSceneNode* animated = visited.getAnimatedNode();
        if (IAnimator* animator = animated ? animated->getAnimator() : nullptr)
            animator->restart(animated);
        return false;
    };
    walkSubtree(node, visit);
}

tmmath::matrix4r accumulateAncestorTransform(const ISceneNode& node)
{
    tmmath::matrix4r m = tmmath::IdentityMatrix;
    for (const ISceneNode* ancestor = node.getParent(); ancestor; ancestor = ancestor->getParent()) {
        const tmmath::matrix4r* local = ancestor->getTransform();
        if (local && ancestor->typeCode() != CSpecialMatrixSceneNode::type_code)
            m = *local * m;
    }
    return m;
}

} // namespace tmrender
} // namespace tme
