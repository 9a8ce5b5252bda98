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
    float size = 0.0f;
    float referenceScale = 0.0f;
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
    // The text layout the symbol hands over: alignments (3 unset), a block of four values and a
    // limit, copied as they are.
    std::int32_t verticalAlignment = 3;
    std::int32_t horizontalAlignment = 3;
    std::int32_t textBlock[4] = {0, 0, 0, 0};
    std::int32_t textLimit = 0;
};

} // namespace tmrender
} // namespace tme
