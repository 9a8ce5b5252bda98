#pragma once

#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/LabelSkinAnimation.h"

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

class SColorStream;
struct SLabelMaterialStyle;

// The material of text drawn in the map plane (along streets, turning with the map). Its label
// render node, made by createRenderNode through the labels layer, is listed in every render pass
// while it exists, before the labels below add to it. Scene thread only.
class CLabelMaterialSceneNode : public ILabelMaterialSceneNode, public ISkinAnimatedSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x80000805;

    CLabelMaterialSceneNode() = default;
    ~CLabelMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    IAnimatedSceneNode* getAnimatedNode() override { return static_cast<ISkinAnimatedSceneNode*>(this); }
    // The render node's colours; null without one.
    SColorStream* getColorStream() const override;
    void constructRenderTree(SRenderTreeContext& context) override;

    // Replaces the render node by a new one set up with the style; none when the labels layer
    // makes none.
    void createRenderNode(const SLabelMaterialStyle& style);
    // Nothing without a render node.
    void setColorStream(SColorStream* stream);
    // The text layout, copied into the current render node; nothing without one (or, for the
    // pointer forms, without values).
    void setTextAlignment(std::int32_t vertical, std::int32_t horizontal);
    void setTextBlock(const std::int32_t* values);
    void setTextLimit(const std::int32_t* value);
    void finishTextSetup() {}

    ITextRenderNodeProvider* getTextRenderNodeProvider() override { return nullptr; }
    CLabelMaterialRenderNode* getLabelMaterialRenderNode() override { return renderNode; }
    // A map-plane label object; the shared data is not passed on.
    boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring& text, SVectorStream* anchorPoints,
                                                      std::int32_t multiPoint, std::int32_t vAlign,
                                                      std::int32_t hAlign, std::uint32_t priority,
                                                      void* sharedData) override;

    // Without a render node beginning does nothing (and answers true).
    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    void restoreAnimationState(int) override;
    SColorStream* getSavedColorStream() override;
    void setSavedColorStream(SColorStream* stream) override;

private:
    CLabelMaterialRenderNode* renderNode = nullptr; // one render-node count
    std::unique_ptr<LabelSkinAnimation<CLabelMaterialRenderNode>> activeAnimation;
};

} // namespace tmrender
} // namespace tme
