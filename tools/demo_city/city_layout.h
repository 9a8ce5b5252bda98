#pragma once

#include "tools/demo_city/city_plan.h"

#include <cstdint>

// Where things stand in the demo city, in map units: the junction grid of the street network
// and the buildings in the blocks between the streets. The tables and the map both place
// their objects through these functions, so that they agree.
namespace demo_city {

struct map_point
{
    std::int32_t x = 0, y = 0;
};

struct map_rect
{
    std::int32_t min_x = 0, min_y = 0, max_x = 0, max_y = 0;
    map_point centre() const { return {min_x + (max_x - min_x) / 2, min_y + (max_y - min_y) / 2}; }
};

// The junction grid: `columns` x `rows` junctions spread evenly over the map extent.
struct junction_grid
{
    std::uint32_t columns = 0, rows = 0;
};
junction_grid road_grid(const city_plan& plan);
map_point junction_position(const city_plan& plan, std::uint32_t column, std::uint32_t row);

// The footprint of building 1..plan.buildings: the buildings fill the street blocks in turn,
// each block a square grid of lots set back from the streets.
map_rect building_footprint(const city_plan& plan, std::uint32_t building);

} // namespace demo_city
