#pragma once

#include "engine/io/tmMath.h"
#include "engine/scene/ISceneNode.h"

#include <boost/optional.hpp>

namespace tme {
namespace tmrender {

// A scene node that knows the rectangle its own content and its subtree cover, in its parent's
// space (these nodes have no transform of their own), cached until something below changes.
// Capability bit 0x10. No lock: callers serialize access to a subtree.
class LocalBoundRectSceneNode : public ISceneNode
{
public:
    static constexpr std::uint32_t kBoundRectCapability = 0x10;

    LocalBoundRectSceneNode() = default;
    ~LocalBoundRectSceneNode() override { localBoundRect_ = boost::none; }

    std::uint32_t typeCode() const override { return kBoundRectCapability; }

    // Sets the rectangle; an unchanged one does nothing, a new one also empties the rectangles
    // of the ancestors that keep one.
    void setLocalBoundRect(const tmmath::rect2r& rect);
    // The cached rectangle, computed from the children and the content when there is none.
    const tmmath::rect2r& updateBoundRect();
    // The cached rectangle as a box (min x, min y, min z, max x, max y, max z), z 0; computes it
    // first when there is none.
    void getBoundingBox(float box[6]);
    // The rectangle of the node's own content, children excluded: empty here.
    virtual tmmath::rect2r getContentBoundRect() const;

    bool hasLocalBoundRect() const { return localBoundRect_.is_initialized(); }
    void clearLocalBoundRect() { localBoundRect_ = boost::none; }

    // min at the largest float, max at its negation.
    static tmmath::rect2r emptyRect();

private:
    boost::optional<tmmath::rect2r> localBoundRect_;
};

// Empties the cached rectangle of `node` and of every ancestor that keeps one.
void invalidateBoundRectsUpwards(ISceneNode* node);

} // namespace tmrender
} // namespace tme
