#include "tools/demo_city/city_layout.h"

#include <algorithm>
#include <cmath>

namespace demo_city {

junction_grid road_grid(const city_plan& plan)
{
    const bool large = plan.size == city_size::large;
    return {large ? 60u : 6u, large ? 50u : 5u};
}

map_point junction_position(const city_plan& plan, std::uint32_t column, std::uint32_t row)
{
    const junction_grid grid = road_grid(plan);
    return {std::int32_t(std::int64_t(plan.width) * column / (grid.columns - 1)),
            std::int32_t(std::int64_t(plan.height) * row / (grid.rows - 1))};
}

map_rect building_footprint(const city_plan& plan, std::uint32_t building)
{
    const junction_grid grid = road_grid(plan);
    const std::uint32_t blocks = (grid.columns - 1) * (grid.rows - 1);
    const std::uint32_t per_block = (std::max<std::uint32_t>(plan.buildings, 1) + blocks - 1) / blocks;
    const std::uint32_t side = std::max<std::uint32_t>(1, std::uint32_t(std::ceil(std::sqrt(double(per_block)))));
    const std::uint32_t index = building - 1;
    const std::uint32_t block = index % blocks, lot = index / blocks;
    const map_point low = junction_position(plan, block % (grid.columns - 1), block / (grid.columns - 1));
    const map_point high = junction_position(plan, block % (grid.columns - 1) + 1, block / (grid.columns - 1) + 1);
    // The lots lie inside the block, a street's width away from its edges.
    const std::int32_t setback = to_map_units(15);
    const std::int32_t lot_w = (high.x - low.x - 2 * setback) / std::int32_t(side);
    const std::int32_t lot_h = (high.y - low.y - 2 * setback) / std::int32_t(side);
    const std::int32_t x = low.x + setback + std::int32_t(lot % side) * lot_w;
    const std::int32_t y = low.y + setback + std::int32_t(lot / side) * lot_h;
    // Each building takes the middle of its lot, leaving yards between neighbours.
    return {x + lot_w / 5, y + lot_h / 5, x + lot_w - lot_w / 5, y + lot_h - lot_h / 5};
}

} // namespace demo_city
