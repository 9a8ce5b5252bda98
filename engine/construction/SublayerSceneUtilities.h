#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISceneNode.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_set>

namespace tme {
namespace tmrender {

class IAnimator;
class RenderObjectArena;

using ObjectIdSet = std::unordered_set<std::uint32_t>;

// Subtree visitors over identified nodes; both answer true so that a walk enters every child.
// An identified node (bit 0x4 clear) whose object id is in `ids` gets its not-identifiable bit
// 0x10 cleared when `allow` is true and set when false; the changed bit is left alone.
bool setAllowIdentifyFlag(ISceneNode* node, const ObjectIdSet& ids, bool allow);
// An identified node whose object id is in `ids` and whose geometry override bit 0x1 differs from
// `hidden` gets it set to `hidden`, and it and its ancestors the changed bit.
bool setOverrideGeometryVisibleFlag(ISceneNode* node, const ObjectIdSet& ids, bool hidden);

// Commands of the animation walk: what the animators of a subtree are told.
enum AnimationCommand : std::uint32_t {
    animation_reset = 0,
    animation_resume = 1,
    animation_pause = 2,
    animation_finish = 3,
    animation_drop = 4,
};

// The monotonic clock in milliseconds, the time base of attach changes and lite-rendering pauses.
std::int64_t monotonicMilliseconds();

// Walks the whole subtree (a node before its children) and sends `command` at `clock`
// (milliseconds of the monotonic clock) to the animator of every animated node whose type code
// has bit 0x1: reset restarts the node's animation, resume and pause take the clock, finish
// ends every running animation of that animator, drop removes the node's animator. Nodes
// without an animator and unknown commands are passed over.
void sendAnimationCommand(ISceneNode* node, std::uint32_t command, std::int64_t clock);
// Gives `animator` (through `arena` when given) to the first animated nodes on each path whose
// type code has both bits 0x3, without descending below them; an empty animator clears them.
void assignAnimator(ISceneNode* node, const boost::shared_ptr<IAnimator>& animator, RenderObjectArena* arena);
// Restarts the animation of the first nodes on each path whose type code has bit 0x800 (the
// material nodes), when they carry an animator, without descending below them.
void resetDispatcherAnimations(ISceneNode* node);

// The product of the transforms of the ancestors of `node`, the nearest applied first; the
// special-matrix decorations of symbols are left out. The identity for a node without any.
tmmath::matrix4r accumulateAncestorTransform(const ISceneNode& node);

} // namespace tmrender
} // namespace tme
