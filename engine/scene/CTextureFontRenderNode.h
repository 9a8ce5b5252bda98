#pragma once

#include "engine/data/SharedStream.h"
#include "engine/render/ITexture2d.h"
#include "engine/render/IRenderBufferObject.h"
#include "engine/scene/CFontRenderNode.h"
#include "engine/scene/ISurface.h"
#include "engine/scene/TextAlignment.h"

#include <boost/shared_ptr.hpp>
#include <boost/unordered_set.hpp>

namespace tme {
namespace tmrender {

class CTextureFont;
class CTextureTextRenderNode;

// The provider of a bitmap font: each label text is rasterized with a two-dot halo into a
// surface of its own; the texts registered with the provider are packed into one atlas texture
// and the listed ones are drawn as pixel-snapped screen quads in one draw call, or blended into
// a software target. `font` is not counted and must outlive the provider. A registered text
// keeps its surface until it leaves the provider, so the atlas can be rebuilt at any time.
// Render-side thread only.
class CTextureFontRenderNode : public CFontRenderNode
{
public:
    // `colors`: entry 0 the tint, 1 the text colour, 2 the halo colour. Alignments 0 to 2, or 3
    // to take the label's own.
    CTextureFontRenderNode(const CTextureFont* font, VAlignmentType vAlign, HAlignmentType hAlign,
                           const boost::shared_ptr<ParameterScaleFactor>& scaleFactor, float lineSpacing,
                           SColorStream* colors, const SLabelOffset& offset, const SLabelingMarginsLMU& margins);
    ~CTextureFontRenderNode() override;

    // A text render node whose alignment codes are resolved (the provider's, else the label's;
    // any code but 0, 1 and 2 as 0); registered with the provider. The next drawing rebuilds the
    // atlas.
    CTextRenderNode* createTextRenderNode(const LabelTextRequest& request) override;
    LabelMetrics measureLabel(const LabelTextRequest& request, const ISceneViewPort& viewport) override;
    void releaseTextRenderNode(CTextRenderNode* node) override;
    tmmath::vector2r getLabelOffset(const ISceneViewPort& viewport) override;
    const SResolvedLabelMargins& getMargins() const override { return resolvedMargins_; }
    float getScaleFactor() const override { return scaleFactor_ ? scaleFactor_->value : 1.0f; }

    // A provider of the same font and settings with a new id, sharing the atlas, the registered
    // texts and the state key; its margins resolve at its next setSizeConverter.
    CTextureFontRenderNode* clone() override;
    void setSizeConverter(const boost::function<float(float)>& converter) override;
    void applyHint(int) override {}

    // Draws the listed registered texts that are not hidden through the renderer, building the
    // atlas first when it is missing.
    void draw(IRender* render) override;
    // Blends the listed texts that are not hidden into the context's current target.
    void drawSoftware(CBRRenderContext& context) override;

    // Whether `node` is registered with this provider.
    bool isRegistered(const CTextRenderNode* node) const { return registered_.count(node) != 0; }

private:
    friend class CTextureTextRenderNode;

    // The offset in whole dots (the provider's offset through the size converter).
    tmmath::vector2i dotOffset() const;
    void registerNode(CTextureTextRenderNode* node);
    void forgetNode(const CTextRenderNode* node);
    void buildAtlas(IRender& render);
    std::uint32_t tint() const;

    const CTextureFont* font_;
    VAlignmentType vAlign_;
    HAlignmentType hAlign_;
    boost::shared_ptr<ParameterScaleFactor> scaleFactor_;
    float lineSpacing_;
    std::uint32_t stateKey_ = 0;
    SLabelOffset offset_;
    SLabelingMarginsLMU margins_;
    SResolvedLabelMargins resolvedMargins_;
    StreamRef<SColorStream> textColors_;
    StreamRef<SVertexStream> positions_;
    StreamRef<SVectorStream> texCoords_;
    TInterface<IRenderBufferObject> positionBuffer_; // vertex attribute arrays of the renderer
    TInterface<IRenderBufferObject> texCoordBuffer_;
    TInterface<ITexture2d> atlas_;
    boost::unordered_set<const CTextRenderNode*> registered_;
};

// The factory the map symbols bind for the font material node: a new provider of the font with
// the given settings; the viewport is not used.
CFontRenderNode* createTextureFontRenderNode(const ISceneViewPort* viewport, const CTextureFont* font,
                                             boost::intrusive_ptr<SColorStream> colors, VAlignmentType vAlign,
                                             HAlignmentType hAlign,
                                             const boost::shared_ptr<ParameterScaleFactor>& scaleFactor,
                                             float lineSpacing, const SLabelOffset& offset,
                                             const SLabelingMarginsLMU& margins);

} // namespace tmrender
} // namespace tme
