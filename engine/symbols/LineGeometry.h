#pragma once

#include "engine/io/tmMath.h"

#include <boost/function.hpp>

#include <cstdint>
#include <vector>

namespace tme {

// Reads the point of a line by its number; calling an empty accessor throws
// boost::bad_function_call.
using PointAccessor = boost::function<tmmath::vector2r(unsigned)>;

// The point at i of a plain point array.
tmmath::vector2r sequence_line(const tmmath::vector2r* points, unsigned i);
// The point at the i-th index of a 16-bit index array.
tmmath::vector2r indeced_line(const tmmath::vector2r* points, const std::uint16_t* indices, unsigned i);

// Sum of the distances between consecutive points, accumulated in single precision in order;
// 0 for fewer than two points.
float lineLength(const PointAccessor& accessor, unsigned count);
float polylineLength(const std::vector<tmmath::vector2r>& points);

} // namespace tme
