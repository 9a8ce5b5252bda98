#pragma once

#include "engine/data/SharedStream.h"
#include "engine/scene/ISceneNode.h"

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

// A text label written at one anchor point or along several. setText replaces the whole text
// data, so the style setters follow it.
class CLabelSceneNode : public ISceneNode
{
public:
    // The text with its anchor points (one reference taken; may be null); `multiPoint` is
    // non-zero for text along several points. The alignments go back to 3.
    void setText(const std::wstring& newText, SVectorStream* anchorPoints, std::int32_t newMultiPoint)
    {
        text = newText;
        anchors.reset(anchorPoints);
        multiPoint = newMultiPoint;
        vAlign = 3;
        hAlign = 3;
    }
    void setTextStyleA(std::int32_t vertical) { vAlign = vertical; }
    void setTextStyleB(std::int32_t horizontal) { hAlign = horizontal; }
    void setPriority(std::uint16_t value) { priority = value; }

    std::wstring text;
    StreamRef<SVectorStream> anchors;
    std::int32_t multiPoint = 0;
    std::int32_t vAlign = 3;
    std::int32_t hAlign = 3;
    std::uint16_t priority = 0;
};

} // namespace tmrender
} // namespace tme
