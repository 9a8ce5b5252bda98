#pragma once

#include <cstdint>
#include <limits>

namespace VortData {

// A rectangle in the data file's integer map coordinates, edges included. It is empty when
// x_max < x_min or y_max < y_min; empty() gives the one no point lies in.
struct spatial_rect
{
    std::int32_t x_min;
    std::int32_t x_max;
    std::int32_t y_min;
    std::int32_t y_max;

    bool is_empty() const { return x_max < x_min || y_max < y_min; }
    bool contains(std::int32_t x, std::int32_t y) const { return x >= x_min && x <= x_max && y >= y_min && y <= y_max; }

    static spatial_rect empty()
    {
        return {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    }
};

} // namespace VortData
