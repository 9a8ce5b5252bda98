#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class CVertexRenderNode;
class IAnimator;
class IMorphPrimitiveProvider;
class IMorphSourcePrimitiveEnumerator;
class RenderObjectArena;
class SColorStream;
class STextureStream;
class SVertexStream;

// The part of an animatable scene node that holds its animator (shared) and through which the
// animator drives it. The node tells its animator when it goes. One thread at a time.
class IAnimatedSceneNode
{
public:
    IAnimatedSceneNode() = default;
    IAnimatedSceneNode(const IAnimatedSceneNode&) = delete;
    IAnimatedSceneNode& operator=(const IAnimatedSceneNode&) = delete;
    // Tells an attached animator that the node is gone (`forget`), then drops it.
    virtual ~IAnimatedSceneNode();

    // Enters an animation mode; false when the node cannot be animated in that mode.
    virtual bool beginAnimation(int mode)
    {
        (void)mode;
        return false;
    }
    virtual void endAnimation() {}
    virtual void saveAnimationState() {}
    virtual void restoreAnimationState(int) {}
    // The attached animator; null when none.
    virtual IAnimator* getAnimator() { return animator_.get(); }
    // Replaces the animator: the old one is detached from this node, the new one (may be null)
    // is stored and attached, through the arena when one is given and the animator builds its
    // geometry in one.
    virtual void setAnimator(const boost::shared_ptr<IAnimator>& animator, RenderObjectArena* allocator = nullptr);

private:
    boost::shared_ptr<IAnimator> animator_;
};

// A node whose matrix a transform animator drives.
class ITransformAnimatedSceneNode : public IAnimatedSceneNode
{
public:
    // The node's matrix for the animator to write; null when the node has none.
    virtual float* getTransformAnimationState() { return nullptr; }
};

// A node whose colours or textures a skin animator drives.
class ISkinAnimatedSceneNode : public IAnimatedSceneNode
{
public:
    virtual SColorStream* getSavedColorStream() { return nullptr; }
    virtual void setSavedColorStream(SColorStream*) {}
    virtual STextureStream* getSavedTextureStream() { return nullptr; }
    virtual void setSavedTextureStream(STextureStream*) {}
    virtual int getSkinValue() { return 0; }
    virtual void setSkinValue(int) {}
    virtual void setSkinParameter(const float&) {}
};

// A node whose geometry a morph animator reads and replaces. Nodes that cannot honour an
// operation throw std::runtime_error.
class IMorphAnimatedSceneNode : public IAnimatedSceneNode
{
public:
    virtual SVertexStream* getOriginalVertexStream() = 0;
    // First vertex in the low 16 bits, vertex count in the high 16 bits.
    virtual std::uint32_t getVertexRange() = 0;
    // Runs the enumerator over the node's own primitives; false when it stopped early.
    virtual bool visitPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) = 0;
    // Runs the enumerator over the replacement primitives.
    virtual bool visitMorphPrimitives(IMorphSourcePrimitiveEnumerator* enumerator) = 0;
    virtual void setMorphVertexStream(SVertexStream* const& stream) = 0;
    virtual SVertexStream* getMorphVertexStream() = 0;
    virtual void setMorphVertexRenderNode(CVertexRenderNode* node) = 0;
    virtual void setMorphVertexParameter(int parameter) = 0;
    virtual void setMorphOption(int option) = 0;
    virtual int getMorphOption() = 0;
    virtual void setMorphOptionB(int option) = 0;
    // New vertex bytes were written in place.
    virtual void morphDataChanged(const void* data) = 0;
    virtual void invalidateMorphBounds() = 0;
    // Drops the previous replacement primitives and pulls new ones from the provider.
    virtual void setMorphPrimitives(IMorphPrimitiveProvider* provider) = 0;
    // The node's own animation parameters (height, level or direction); empty for none.
    virtual std::vector<float> getMorphParameters() = 0;
    // The flag values of the node's primitives (a copy); empty for none.
    virtual std::vector<std::uint32_t> getPrimitiveFlags() const { return {}; }
};

} // namespace tmrender
} // namespace tme
