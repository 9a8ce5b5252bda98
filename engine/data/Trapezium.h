#pragma once

#include "engine/io/tmMath.h"

namespace tmmath {

// The ground footprint of a view: four corners in strip order (the outline runs C0, C1, C3, C2)
// followed by their bounding box, all 32-bit floats in map units. `R` names the number set.
template <typename R>
struct trapezium
{
    vector2r corners[4];
    rect2r bounds;
};

// A trapezium from its four corners, the bounding box computed from them.
inline trapezium<hardfloat::real32_t> make_trapezium(vector2r c0, vector2r c1, vector2r c2, vector2r c3)
{
    trapezium<hardfloat::real32_t> t{{c0, c1, c2, c3}, {c0.x, c0.y, c0.x, c0.y}};
    for (const vector2r& c : t.corners) {
        t.bounds.minX = c.x < t.bounds.minX ? c.x : t.bounds.minX;
        t.bounds.minY = c.y < t.bounds.minY ? c.y : t.bounds.minY;
        t.bounds.maxX = c.x > t.bounds.maxX ? c.x : t.bounds.maxX;
        t.bounds.maxY = c.y > t.bounds.maxY ? c.y : t.bounds.maxY;
    }
    return t;
}

} // namespace tmmath
