#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/ISpecialRenderNode.h"
#include "engine/scene/ITextRenderNodeProvider.h"
#include "engine/scene/SColorStream.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CTextureFont;

// The style values of text drawn in the map plane.
struct SLabelMaterialStyle
{
    const CTextureFont* font = nullptr; // not owned; outlives the render node
    float size = 0.0f;                  // the texture font scale
    float referenceScale = 0.0f;
    const CTextureFont* haloFont = nullptr; // as `font`; null without a halo
    float letterSpacing = 0.0f;             // in em
    float lineHeight = 1.0f;                // factor of the font's line height
    StreamRef<SColorStream> colors;
    SLabelOffset offset;
    SLabelingMarginsLMU margins;
};

// The render node through which map-plane labels draw: each frame its label list is emptied and
// refilled by the labels shown. The labels layer supplies the drawing. Render-side thread only.
class CLabelMaterialRenderNode : public ISpecialRenderNode
{
public:
    // Takes the style values.
    virtual void setup(const SLabelMaterialStyle& style) = 0;

    // Empties the label list.
    void clear() override { labels.clear(); }
    // A count is taken on `stream` (may be null).
    void setColorStream(SColorStream* stream) { colors = stream; }
    SColorStream* getColorStream() const { return colors.get(); }

    CRenderNodeList<CRenderNode> labels;
    StreamRef<SColorStream> colors;
    // The text layout the symbol hands over: alignments (3 unset), a block of four values (the
    // line endings offset, the screen offsets x and y and the label margins) and a limit (the
    // duplication distance), copied as they are; placement values in tenths of a millimetre.
    std::int32_t verticalAlignment = 3;
    std::int32_t horizontalAlignment = 3;
    std::int32_t textBlock[4] = {0, 0, 0, 0};
    std::int32_t textLimit = 0;
};

} // namespace tmrender
} // namespace tme
