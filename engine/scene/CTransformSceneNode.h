#pragma once

#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ISceneNode.h"

#include <memory>

namespace tme {
namespace tmrender {

class CTransformRenderNode;

// A node that places its subtree with a 4 x 4 matrix N (local to parent coordinates). In the
// render pass it puts a transform render node (which multiplies the drawing matrix by N for the
// geometry below) into the current material; the render and label passes see the context's
// transform and visible rectangle in local coordinates, identification its shapes. Without a
// matrix N is the identity and the render pass draws nothing of the subtree under a material.
// A transform animator may drive the matrix. Single-threaded.
class CTransformSceneNode : public ISceneNode, public ITransformAnimatedSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0xC00020;

    CTransformSceneNode();
    ~CTransformSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    bool hitTest(IIdentifyProcessor& processor) override;
    // N: the render node's matrix, or the identity.
    const tmmath::matrix4r* getTransform() const override;
    void collectLabels(SRenderTreeContext& context) override;
    void constructRenderTree(SRenderTreeContext& context) override;

    // The matrix a transform animator writes; null without a matrix.
    float* getTransformAnimationState() override;
    // False without a matrix.
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    // Drops the render node kept in mode 1; always marks the cached bounds above stale.
    void restoreAnimationState(int) override;

    // A new render node with N and no children; null without a matrix. The caller owns it.
    CTransformRenderNode* cloneRenderNode() const;
    // A new render node for `m`; the old one is released (the render tree may still hold it) and
    // the cached bounds above are marked stale.
    void setTransform(const tmmath::matrix4r& m);

protected:
    CTransformRenderNode* renderNode() const { return renderNode_; }

private:
    struct AnimationState
    {
        CTransformRenderNode* heldRenderNode = nullptr;
        int mode = 0;
    };

    CTransformRenderNode* renderNode_ = nullptr;
    std::unique_ptr<AnimationState> animationState_;
};

} // namespace tmrender
} // namespace tme
