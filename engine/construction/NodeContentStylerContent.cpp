// Where a content node hangs: its wrapper, its transform node, its animators; restyling moves
// content between channels and levels.
#include "engine/construction/NodeContentStyler.h"

#include "engine/animators/IAnimator.h"
#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <algorithm>

namespace tme {
namespace tmrender {

namespace {
// Kind of the transform node a symbol may put between a wrapper and its content node.
constexpr std::uint32_t decoration_code = 0xD00020;
constexpr std::uint32_t content_hidden_bit = 0x2;
// Content nodes of one object id that share one wrapper.
constexpr int group_capacity = 256;
// Morph animators that build their geometry in the material's arena ask with both bits.
constexpr std::uint32_t arena_request_flags = 0x11;

bool isDecoration(const ISceneNode* node)
{
    return node && ISceneNode::passesFor(node->typeCode(), decoration_code);
}

void setAnimatorOn(ISceneNode* node, const boost::shared_ptr<IAnimator>& animator)
{
    if (IAnimatedSceneNode* animated = node->getAnimatedNode())
        animated->setAnimator(animator);
}
} // namespace

bool NodeContentStyler::wrapperStillServes(ISceneNode* wrapper, ISymbol* symbol, AnimationType type) const
{
    IAnimatedSceneNode* animated = wrapper->getAnimatedNode();
    IAnimator* animator = animated ? animated->getAnimator() : nullptr;
    if (!animator)
        return true;
    if (!symbol || symbol->getSkinAnimator(type, CustomColor()).get() != animator)
        return false;
    // Joining a wrapper whose appearance is under way would show the newcomer half faded.
    const AnimationState state = animator->getState(animated);
    return state.status == AnimationState::NoAnimation || (state.lastTime == 0 && state.elapsed == 0);
}

SceneNodePtr NodeContentStyler::makeWrapper(ISceneNode* node, ISymbol* symbol, AnimationType type) const
{
    if (!symbol)
        return SceneNodePtr(new ISceneNode);
    SceneNodePtr wrapper = symbol->createSceneNode(CustomColor());
    const boost::shared_ptr<ISkinAnimator> animator = symbol->getSkinAnimator(type, CustomColor());
    if (wrapper) {
        if (animator)
            setAnimatorOn(wrapper.get(), animator);
        return wrapper;
    }
    wrapper.reset(new ISceneNode);
    if (animator)
        for (ISceneNode* member = node->getFirstChild(); member; member = member->getNextSibling())
            setAnimatorOn(member, animator);
    return wrapper;
}

void NodeContentStyler::decorate(ISceneNode* node, ISymbol& symbol, AnimationType type) const
{
    if (const SceneNodePtr decoration = symbol.createTransformSceneNode()) {
        decoration->setParent(node->getParent());
        node->setParent(decoration.get());
        if (const auto animator = symbol.getTransformAnimator(type))
            setAnimatorOn(decoration.get(), animator);
    }
    const boost::shared_ptr<IMorphAnimator> morph = symbol.getMorphAnimator(type);
    if (!morph)
        return;
    RenderObjectArena* arena = nullptr;
    ISceneNode* parent = node->getParent();
    if (parent && parent->typeCode() == CMaterialSceneNode::type_code &&
        (morph->flags() & arena_request_flags) == arena_request_flags)
        arena = static_cast<CMaterialSceneNode*>(parent)->ensureRenderNodeArena();
    assignAnimator(node, morph, arena);
}

void NodeContentStyler::insertNode(ISceneNode* node, AnimationType type)
{
    GroupKey id;
    const auto known = identifiers_.find(node);
    if (known != identifiers_.end())
        id = known->second;
    Channel& channel = routeToSecond_ ? second_ : first_;
    ISymbol* symbol = channel.lod ? channel.lod->symbol.get() : nullptr;

    bool placed = false;
    if (groupByIdentifier_) {
        Group& group = groups_[id];
        if (group.wrapper && !(channel.lod && wrapperStillServes(group.wrapper.get(), symbol, type)))
            group = Group();
        if (group.wrapper) {
            node->setParent(group.wrapper.get());
            if (++group.count >= group_capacity)
                group = Group();
            placed = true;
        }
    }
    if (!placed) {
        const SceneNodePtr wrapper = makeWrapper(node, symbol, type);
        node->setParent(wrapper.get());
        wrapper->setParent(channel.node.get());
        if (groupByIdentifier_) {
            Group& group = groups_[id];
            group.wrapper = wrapper;
            ++group.count;
        }
    }
    if (symbol)
        decorate(node, *symbol, type);
    node->markChangedUpwards();
}

void NodeContentStyler::removeNode(ISceneNode* node)
{
    if (cullByVisibleArea_)
        cullTree_->removeNode(node);
    identifiers_.erase(node);
    ISceneNode* taken = isDecoration(node->getParent()) ? node->getParent() : node;
    ISceneNode* wrapper = taken->getParent();
    if (!wrapper) {
        const auto parked = std::find(parkedNodes_.begin(), parkedNodes_.end(), node);
        if (parked != parkedNodes_.end())
            parkedNodes_.erase(parked);
        return;
    }
    ISceneNode* channel = wrapper->getParent();
    if (channel != first_.node.get() && channel != second_.node.get())
        return;
    assignAnimator(taken, boost::shared_ptr<IAnimator>(), nullptr);
    taken->setParent(nullptr);
    if (wrapper->getFirstChild()) {
        wrapper->markChangedUpwards();
        return;
    }
    for (auto group = groups_.begin(); group != groups_.end(); ++group) {
        if (group->second.wrapper.get() == wrapper) {
            groups_.erase(group);
            break;
        }
    }
    wrapper->setParent(nullptr);
    channel->markChangedUpwards();
}

void NodeContentStyler::restyleContent(const SceneNodePtr& content, AnimationType type)
{
    sendAnimationCommand(content.get(), animation_drop, 0);
    if ((content->flags & content_hidden_bit) == 0 || groupByIdentifier_) {
        insertNode(content.get(), type);
        return;
    }
    parkedNodes_.push_back(content);
    content->setParent(nullptr);
}

void NodeContentStyler::restyleChannel(ISceneNode* channel, AnimationType type, bool clearGroups)
{
    if (clearGroups)
        groups_.clear();
    // Every wrapper comes off first, so that content restyled into this same channel is not met
    // again; the queue holds the wrappers until their content has moved out.
    std::deque<SceneNodePtr> wrappers;
    while (ISceneNode* wrapper = channel->getFirstChild()) {
        wrappers.emplace_back(wrapper);
        wrapper->setParent(nullptr);
    }
    for (const SceneNodePtr& wrapper : wrappers) {
        while (ISceneNode* child = wrapper->getFirstChild()) {
            const SceneNodePtr held(child);
            if (!isDecoration(child)) {
                restyleContent(held, type);
                continue;
            }
            // A transform node of the old style: its content is restyled, the node dropped.
            child->setParent(nullptr);
            while (ISceneNode* content = held->getFirstChild())
                restyleContent(SceneNodePtr(content), type);
        }
    }
}

} // namespace tmrender
} // namespace tme
