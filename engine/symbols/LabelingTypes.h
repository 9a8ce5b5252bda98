#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// Labeling margins of an icon or text: the four margins (attribute values × 0.01) and the four
// maximal margins in lmu; 0 where the style gives none.
struct SLabelingMarginsLMU
{
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    std::uint32_t maxTop = 0;
    std::uint32_t maxBottom = 0;
    std::uint32_t maxLeft = 0;
    std::uint32_t maxRight = 0;
};

// Offset of a text from its anchor, handed unchanged to the text render nodes, which read the
// three fields as signed values.
struct SLabelOffset
{
    std::uint32_t referenceScale = 0;
    std::uint32_t x = 0; // lmu
    std::uint32_t y = 0; // lmu
};

enum VAlignmentType : std::int32_t
{
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2,
    VAlignNotGiven = 3,
};

enum HAlignmentType : std::int32_t
{
    HAlignLeft = 0,
    HAlignCenter = 1,
    HAlignNotGiven = 3,
};

} // namespace tmrender
} // namespace tme
