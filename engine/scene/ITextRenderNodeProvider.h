#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CTextRenderNode;
class ISceneViewPort;

// Where a label's text sits relative to its anchor: dx, dy in tenths of a millimetre on the
// screen (positive dy moves the text down). With `refScale` non-zero the offset grows as the view
// zooms in: it is taken at the view scale `refScale`.
struct SLabelOffset
{
    std::int32_t refScale = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
};

// How far labels keep apart: `relative` factors of the text box (the first two of its height,
// the last two of its width) and `absolute` margins in tenths of a millimetre, same order.
struct SLabelingMarginsLMU
{
    float relative[4] = {0, 0, 0, 0};
    std::int32_t absolute[4] = {0, 0, 0, 0};
};

// The margins in force: the relative factors and the absolute margins in whole dots.
struct SResolvedLabelMargins
{
    float relative[4] = {0, 0, 0, 0};
    std::int32_t absolute[4] = {0, 0, 0, 0};
};

// The factor that the height of every label anchor is multiplied by, shared by the symbol that
// made a provider and the text render nodes it makes.
struct ParameterScaleFactor
{
    float value = 1.0f;
};

// One label text as a label object asks for it: the text (line breaks allowed), the label point
// in scene units, whether the label has several anchor points, and its own alignment codes
// (0 to 2, or 3 for "centre" in placement).
struct LabelTextRequest
{
    std::wstring text;
    tmmath::vector3r anchor{0, 0, 0};
    std::int32_t multiPoint = 0;
    std::int32_t hAlign = 0;
    std::int32_t vAlign = 0;
};

// A label's size and place as the label placement needs them, in scene units.
struct LabelMetrics
{
    tmmath::vector2r offset{0, 0};
    float width = 0;
    float height = 0;
    std::int32_t vAlign = 3;
    std::int32_t hAlign = 3;
    float margins[4] = {0, 0, 0, 0};
    // Whether the anchor lies in the visible area enlarged by half its size on every side.
    bool nearView = false;
};

// One font with one set of label parameters: measures label texts and makes the render nodes
// that draw them. Used on the render-side thread only.
class ITextRenderNodeProvider
{
public:
    virtual ~ITextRenderNodeProvider() = default;
    // A new text render node for the request, uncounted: the caller takes the first count.
    virtual CTextRenderNode* createTextRenderNode(const LabelTextRequest& request) = 0;
    virtual LabelMetrics measureLabel(const LabelTextRequest& request, const ISceneViewPort& viewport) = 0;
    // Forgets a node this provider made; nothing for any other node.
    virtual void releaseTextRenderNode(CTextRenderNode* node) = 0;
    // The text's offset from its anchor in scene units.
    virtual tmmath::vector2r getLabelOffset(const ISceneViewPort& viewport) = 0;
    virtual const SResolvedLabelMargins& getMargins() const = 0;
    virtual float getScaleFactor() const = 0;
    // Unique among the providers of the process.
    virtual std::int32_t getId() const = 0;
};

} // namespace tmrender
} // namespace tme
