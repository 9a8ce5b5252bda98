#pragma once

#include <cstdint>

namespace tme {

// The entrance-arrow style's values as the animator receives them. The three lengths are
// scale-relative (already through the coordinate system's unit); the multipliers are in inner
// half-widths (width − borderWidth) minus 1; times are in animation clock units.
struct EntranceArrowParameters
{
    float width = 0.0f;                // outer half-width, border band included
    float borderWidth = 0.0f;          // 0: no border band
    float tipHeightMultiplier = 0.0f;  // head length from tip to neck
    float wingWidthMultiplier = 0.0f;  // lateral reach of the wings
    float wingHeightMultiplier = 0.0f; // how far the wing tips lie behind the neck
    float tipMovementAmplitude = 0.0f; // starting push-back of the bounce
    std::uint32_t tipMovementTime = 0;
    std::uint32_t tipMovementInitialDelay = 0;
};

} // namespace tme
