#pragma once

#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ICustomOrderRendering.h"
#include "engine/scene/ISceneNode.h"
#include "engine/scene/ISpecialRenderNode.h"

#include <memory>

namespace tme {
namespace tmrender {

class CSpecialMatrixRenderNode;

// A subtree drawn under one extra matrix N (multiplied into the model matrix): under a material
// the render pass appends a special-matrix render node and routes the special render nodes of the
// subtree into it; the render and label passes see the context's transform and visible rectangle
// in local coordinates, identification its shapes. Without a matrix (before setMatrix) the
// subtree is walked plainly in every pass with N the identity. A transform animator may drive the
// matrix in place. Single-threaded.
class CSpecialMatrixSceneNode : public ISceneNode, public ITransformAnimatedSceneNode, public ICustomOrderRendering
{
public:
    static constexpr std::uint32_t type_code = 0xd00020;

    CSpecialMatrixSceneNode();
    ~CSpecialMatrixSceneNode() override;

    // A new render node for `m`; the old one loses this node's count.
    void setMatrix(const tmmath::matrix4r& m);

    std::uint32_t typeCode() const override { return type_code; }
    bool hitTest(IIdentifyProcessor& processor) override;
    IAnimatedSceneNode* getAnimatedNode() override { return this; }
    ICustomOrderRendering* getCustomOrderRendering() override { return this; }
    // N, or the identity without a matrix.
    const tmmath::matrix4r* getTransform() const override;
    void collectLabels(SRenderTreeContext& context) override;
    void constructRenderTree(SRenderTreeContext& context) override;

    float* getTransformAnimationState() override;
    // False, with no state made, without a matrix.
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    // Drops the render node kept in mode 1; always marks the cached bounds above stale.
    void restoreAnimationState(int) override;

    void resetCustomOrder() override {}
    // Appends the render node (a clone when re-entered) to the context's output list and makes
    // its child list the output list for the subtree; needs a matrix (nothing happens without).
    void beginCustomOrder(SRenderTreeContext& context, bool reentered) override;
    void endCustomOrder(SRenderTreeContext& context) override;

private:
    struct AnimationState
    {
        CSpecialMatrixRenderNode* savedNode = nullptr;
        int mode = 0;
    };

    CSpecialMatrixRenderNode* matrixNode_ = nullptr;
    std::unique_ptr<AnimationState> animationState_;
    // What beginCustomOrder changed in the context, put back by endCustomOrder.
    bool customOrderActive_ = false;
    CSpecialRenderNodeList* savedRenderList_ = nullptr;
    float savedVisibleRect_[4] = {0, 0, 0, 0};
    tmmath::matrix4r savedTransform_ = tmmath::IdentityMatrix;
};

} // namespace tmrender
} // namespace tme
