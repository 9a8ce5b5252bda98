#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>
#include <vector>

namespace tme {

// Thins out a line of n ≥ 1 points: keeps the first and last point, drops points that stay in a
// corridor of the maximum deviation around the chord from the last kept point, and keeps both
// ends of every section longer than the minimum long section (0 disables that). Thresholds are
// squared and compared strictly. `kept` receives the kept point numbers in line order.
void generalizeLine(const tmmath::vector2r* points, std::uint32_t n, float maxDeviationSquared,
                    float minLongSectionSquared, std::vector<std::uint32_t>& kept);

} // namespace tme
