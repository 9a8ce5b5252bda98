#pragma once

#include "carto/geometry/Geometry.h"

// The relations between two simple shapes, exact in integers.
namespace Carto {

bool shapes_intersect(const Shape& a, const Shape& b);
// Every point of b belongs to a: a point holds only an equal point, a chain the points and
// chains lying on it, a ring everything whose points are inside it.
bool shape_contains(const Shape& a, const Shape& b);
// The point of a nearest to b, the squared distance and a's height; without points the distance
// is the largest value.
NearestPoint shape_nearest(const Shape& a, const Shape& b);

} // namespace Carto
