#pragma once

#include "engine/construction/TexturedTriangles.h"
#include "engine/labels/CLabelMaterialRenderNode.h"
#include "engine/scene/CBRTexture.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CLabelRenderNode;

// The label render node that draws map texts: the style of one text symbol (fonts, scale,
// spacing, offsets) and, as its list, the glyph render nodes of the labels shown this frame,
// drawn halo first, then text: by GL through the one- or two-texture text program, or in
// software over 8-bit glyph images shared with the fonts (no copy). A node without a font or
// without colours draws nothing; without a halo colour or halo image there is no halo pass.
// Render thread only.
class CMapLabelMaterialRenderNode : public CLabelMaterialRenderNode
{
public:
    // One texel of the glyph image at 96 dots per inch, in metres.
    static constexpr float PixelMetres = 0.00026458333f;

    // Takes the style and makes the software textures over the fonts' glyph images.
    void setup(const SLabelMaterialStyle& style) override;
    // Size of one glyph-image texel in metres at the map scale `currentScale`.
    float glyphScale(const float& currentScale) const;

    // A node with the same fonts and scales and its own copy of the colours; no labels, no
    // layout values and no software textures.
    ISpecialRenderNode* clone() const override;
    void draw(IRender* render) override;
    void drawSoftware(CBRRenderContext& context) override;

    const CTextureFont* font = nullptr;
    const CTextureFont* haloFont = nullptr;
    float referenceScale = 0.0f;
    float letterSpacing = 0.0f;
    float lineHeight = 0.0f;
    SLabelOffset offset;
    float fontScale = 0.0f;
    TInterface<CBRTexture> fontTexture;
    TInterface<CBRTexture> haloTexture;
    std::uint32_t stateKey = 0;
    // The top-left texture corner of each font's blank glyph (joins between glyph quads).
    float fontBlank[2] = {0, 0};
    float haloBlank[2] = {0, 0};

private:
    // Each label of the list whose `hidden` is 0, in order.
    template <typename Visit>
    void forEachLabel(Visit&& visit) const;

    CBRTexturedVertexStage stage_; // reused by every label of every software draw
};

} // namespace tmrender
} // namespace tme
