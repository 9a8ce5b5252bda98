#pragma once

#include "engine/io/tmMath.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tmmath {
struct CPremultipliedColor;
}

namespace tme {
namespace tmrender {

class CGraphicsPrimitive;
class CPrimitiveRenderNode;
class CSceneViewPort;
class IAnimatedSceneNode;
class RenderObjectArena;

// The state of one node's timed animation. Clock values and durations share the unit of the
// style's "time" attribute.
struct AnimationState
{
    enum Status : std::uint32_t { Running = 0, Paused = 1, NoAnimation = 2 };

    std::int64_t lastTime = 0;  // clock value of the last advance, pause or resume
    std::int64_t elapsed = 0;   // running time accumulated so far
    std::int64_t remaining = 0; // duration minus elapsed
    std::uint32_t status = NoAnimation;
};

// Takes over part of what animated scene nodes draw: their geometry (morph animators), their
// colours or textures (skin animators) or their transform (transform animators). One animator
// serves many nodes and keys its records by node address; it never owns its nodes and neither
// restores nor notifies them when it goes. Shared through boost::shared_ptr. Not locked: the
// caller serialises every call on an animator and on the nodes it animates.
class IAnimator
{
public:
    virtual ~IAnimator() = default;

    // The animator was installed on the node.
    virtual void attach(IAnimatedSceneNode* node) = 0;
    // The node is being destroyed: its record goes; the node is not touched.
    virtual void forget(IAnimatedSceneNode* node) = 0;
    // Another animator (or none) replaces this one on the node: morph animators make the node
    // leave its animation mode, then drop its record.
    virtual void detach(IAnimatedSceneNode* node) = 0;
    // Starts the node's timed animation again from its beginning; attaches a node it has no
    // record of.
    virtual void restart(IAnimatedSceneNode* node) = 0;
    // Advances every running timed animation to the clock value; true while a record remains.
    virtual bool advance(std::int64_t clock) = 0;
    // Gives every running animation its final state and drops all records.
    virtual void finishAll() = 0;
    virtual void pause(IAnimatedSceneNode* node, std::int64_t clock) = 0;
    virtual void resume(IAnimatedSceneNode* node, std::int64_t clock) = 0;
    // Status NoAnimation with zero times for a node without a timed animation.
    virtual AnimationState getState(IAnimatedSceneNode* node) const = 0;
    // Whether the animator needs clock ticks.
    virtual bool isTimed() const = 0;
    // Requirement flags: 0x11 asks for an allocator at attach time.
    virtual std::uint32_t flags() const { return 1; }
    // The view changed: the camera eye position and the map scale.
    virtual void setScale(const tmmath::vector3r& eyePosition, float scale) = 0;
    // The view changed: view-dependent animators follow the viewport.
    virtual void updateView(const CSceneViewPort& viewport) = 0;
};

// An animator that replaces its nodes' geometry.
class IMorphAnimator : public IAnimator
{
};

// A morph animator that builds its geometry in the material node's render-object arena.
class IMorphAnimatorWithAllocator : public IMorphAnimator
{
public:
    // As attach, with the arena of the material node above the animated node.
    virtual void attachWithAllocator(IAnimatedSceneNode* node, RenderObjectArena* allocator) = 0;
};

// An animator that changes its nodes' colours or textures.
class ISkinAnimator : public IAnimator
{
public:
    // A new animator of the same kind whose colours derive from `color`.
    virtual boost::shared_ptr<ISkinAnimator> cloneForCustomColor(const tmmath::CPremultipliedColor& color) const = 0;
};

// An animator that drives its nodes' transform.
class ITransformAnimator : public IAnimator
{
};

// Reads a morph node's own primitives, one call per primitive render node in list order.
class IMorphSourcePrimitiveEnumerator
{
public:
    virtual ~IMorphSourcePrimitiveEnumerator() = default;
    // `colorIndex` is the render node's colour index, which the animator may change. False stops
    // the enumeration.
    virtual bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t& colorIndex) = 0;
};

// Hands a morph node its replacement primitives, in drawing order.
class IMorphPrimitiveProvider
{
public:
    virtual ~IMorphPrimitiveProvider() = default;
    // The next replacement primitive, owned by the caller from then on; false when none is left.
    virtual bool nextPrimitive(CPrimitiveRenderNode*& node) = 0;
    // Asked once before pulling, with 1 and 0; true when `count` tells how many will come.
    virtual bool sizeHint(std::uint32_t& count, std::int32_t, std::int32_t)
    {
        (void)count;
        return false;
    }
};

} // namespace tmrender
} // namespace tme
