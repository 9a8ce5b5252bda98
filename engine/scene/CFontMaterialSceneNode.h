#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/CFontRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"
#include "engine/scene/ILabelMaterial.h"
#include "engine/scene/LabelSkinAnimation.h"
#include "engine/scene/SColorStream.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace tme {
namespace tmrender {

class CFontRenderNode;
class ISceneViewPort;

// Before a pass over the labels drawn through `provider`: the view scale and the converter from
// millimetres to dots of `viewport`. Nothing without a viewport.
void prepareTextProvider(CFontRenderNode& provider, const ISceneViewPort* viewport);

// The material of text drawn upright on the screen with a bitmap font. Its text render node is
// made by the style's factory at the next pass after the factory was set; the labels below list
// their text nodes with it, and it is drawn in frames where at least one label is shown. A skin
// animation begun before the render node exists is carried over to it. Scene thread only.
class CFontMaterialSceneNode : public ILabelMaterialSceneNode, public ISkinAnimatedSceneNode
{
public:
    static constexpr std::uint32_t type_code = 0x1805;
    using RenderNodeFactory = boost::function<CFontRenderNode*(const ISceneViewPort*)>;

    CFontMaterialSceneNode() = default;
    ~CFontMaterialSceneNode() override;

    std::uint32_t typeCode() const override { return type_code; }
    IAnimatedSceneNode* getAnimatedNode() override { return static_cast<ISkinAnimatedSceneNode*>(this); }
    // The text render node's colours; null without one.
    SColorStream* getColorStream() const override;
    void collectLabels(SRenderTreeContext& context) override;
    void constructRenderTree(SRenderTreeContext& context) override;

    // The render node is made anew at the next pass.
    void setRenderNodeFactory(const RenderNodeFactory& factory);

    ITextRenderNodeProvider* getTextRenderNodeProvider() override;
    CLabelMaterialRenderNode* getLabelMaterialRenderNode() override { return nullptr; }
    // A screen label object; the shared data is not passed on.
    boost::shared_ptr<ILabelObject> createLabelObject(const std::wstring& text, SVectorStream* anchorPoints,
                                                      std::int32_t multiPoint, std::int32_t vAlign,
                                                      std::int32_t hAlign, std::uint32_t priority,
                                                      void* sharedData) override;

    bool beginAnimation(int mode) override;
    void endAnimation() override;
    void saveAnimationState() override;
    void restoreAnimationState(int) override;
    SColorStream* getSavedColorStream() override;
    void setSavedColorStream(SColorStream* stream) override;

    CFontRenderNode* getTextRenderNode() const { return textRenderNode; }

private:
    // An animation begun while there was no render node yet.
    struct PendingAnimation
    {
        StreamRef<SColorStream> colorStream;
        int mode;
    };

    // Makes the render node when the factory changed; throws the factory's errors, leaving the
    // node as it was.
    void ensureTextRenderNode(const ISceneViewPort* viewport);

    CFontRenderNode* textRenderNode = nullptr; // one render-node count
    RenderNodeFactory renderNodeFactory;
    bool factoryChanged = true;
    std::unique_ptr<LabelSkinAnimation<CFontRenderNode>> activeAnimation;
    std::unique_ptr<PendingAnimation> pendingAnimation;
};

} // namespace tmrender
} // namespace tme
