#pragma once

#include <cstdint>

namespace tme {
namespace tmrender {

// Where a label's anchor sits on its text block across: 0 left edge, 1 centre, 2 right edge;
// 3 leaves the choice to the label.
enum HAlignmentType : std::int32_t {
    HAlignLeft = 0,
    HAlignCenter = 1,
    HAlignRight = 2,
    HAlignFromLabel = 3,
};

// The same down the block: 0 top edge, 1 centre, 2 bottom edge; 3 leaves it to the label.
enum VAlignmentType : std::int32_t {
    VAlignTop = 0,
    VAlignCenter = 1,
    VAlignBottom = 2,
    VAlignFromLabel = 3,
};

// The share of the text's width (height) that lies before the anchor: 0, 0.5 or 1. Any other
// code throws std::runtime_error "invalid align".
float alignmentFactor(HAlignmentType code);
float alignmentFactor(VAlignmentType code);

// The alignment a text is drawn with: `own` unless it is 3, then `fromLabel`. A result other than
// 0, 1 or 2 becomes 0, so that drawing never meets a code it cannot place.
std::int32_t resolveAlignment(std::int32_t own, std::int32_t fromLabel);

// x rounded to a whole dot, halves away from zero; beyond the 32-bit range it saturates and NaN
// gives 0.
std::int32_t toIntHalfAway(float x);
// x truncated toward zero, saturating as toIntHalfAway.
std::int32_t truncateToInt(double x);

} // namespace tmrender
} // namespace tme
