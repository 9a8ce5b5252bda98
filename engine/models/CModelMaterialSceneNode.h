#pragma once

#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/IMaterialSceneNode.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace tme {
namespace tmrender {

class CModelMaterial;
class CModelMaterialRenderNode;
struct SRenderTreeContext;

// One material of one model instance in the scene graph: it owns the material's render node
// (sharing the material's colours), hands it the material's textures when the instance first
// enters a render tree, and lets a skin animator change that render node's colours and textures
// during appearance steps. Not a child in the tree: its instance and the primitive nodes hold
// it. Dying, it clears the material's pointer to it. Drawing thread only.
class CModelMaterialSceneNode : public IMaterialSceneNode, public ISkinAnimatedSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x70000800;
    // The appearance animation: the kind during which the render node is lent to the animator.
    static constexpr int kAppearance = 1;

    explicit CModelMaterialSceneNode(CModelMaterial* material);
    ~CModelMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    IAnimatedSceneNode* getAnimatedNode() override { return this; }
    SColorStream* getColorStream() const override;
    STextureStream* getTextureStream() const override;

    // Starts an animation of `mode` (ending the current one); false without a render node.
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    // Lends the render node to the animator during an appearance step.
    void saveAnimationState() override;
    void restoreAnimationState(int) override;
    SColorStream* getSavedColorStream() override;
    void setSavedColorStream(SColorStream* stream) override;
    STextureStream* getSavedTextureStream() override;
    void setSavedTextureStream(STextureStream* stream) override;

    // Gives the render node the material's textures while it has none.
    void prepareTextures(SRenderTreeContext& context);
    CModelMaterialRenderNode* renderNode() const { return renderNode_; }

    boost::intrusive_ptr<CModelMaterial> material;

private:
    struct Animation
    {
        CModelMaterialRenderNode* held = nullptr; // one render-node count while set
        int kind = 0;
    };
    void DropAnimation();

    CModelMaterialRenderNode* renderNode_; // one render-node count
    std::unique_ptr<Animation> animation_;
};

} // namespace tmrender
} // namespace tme
