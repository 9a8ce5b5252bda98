#pragma once

#include "engine/io/tmMath.h"

namespace tme {
namespace tmrender {

// One straight piece of a path: its midpoint and half the vector from its start to its end (four
// floats, nothing else). The pieces of a path lie one after another in path order.
struct SPathSegment
{
    float centreX;
    float centreY;
    float halfX;
    float halfY;

    // Tests `point` against the piece: t is the dot product of the point's offset from the centre
    // with the half-vector (not divided by its squared length), each product rounded on its own.
    // True when t lies in [−1, 1]; then t is stored when `t` is not null. False for a t outside
    // that range, not a number or infinite, and nothing is written.
    bool segmentParameter(const tmmath::vector2r& point, float* t) const;
};

} // namespace tmrender
} // namespace tme
