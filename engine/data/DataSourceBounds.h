#pragma once

#include "engine/construction/RTreeNode.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tme {
namespace tmrender {

// An integer box of map data: minimum x, y and level, then the maxima. The empty box has every
// minimum at the largest value and every maximum at the smallest.
struct DataSourceBounds
{
    std::int32_t min_x = std::numeric_limits<std::int32_t>::max();
    std::int32_t min_y = std::numeric_limits<std::int32_t>::max();
    std::int32_t min_level = std::numeric_limits<std::int32_t>::max();
    std::int32_t max_x = std::numeric_limits<std::int32_t>::min();
    std::int32_t max_y = std::numeric_limits<std::int32_t>::min();
    std::int32_t max_level = std::numeric_limits<std::int32_t>::min();

    // Takes in a tree root: its rectangle when that is not empty, its level always.
    void add_root(const RTreeNode& root)
    {
        if (root.minX() <= root.maxX() && root.minY() <= root.maxY()) {
            min_x = std::min(min_x, root.minX());
            min_y = std::min(min_y, root.minY());
            max_x = std::max(max_x, root.maxX());
            max_y = std::max(max_y, root.maxY());
        }
        min_level = std::min(min_level, root.height());
        max_level = std::max(max_level, root.height());
    }
};

} // namespace tmrender
} // namespace tme
