#pragma once

#include "tools/demo_city/city_plan.h"

#include <cstdint>
#include <string>
#include <vector>

// The demo city's street network: junctions on a grid over the map extent, joined by street
// segments. The outer ring is a one-way ring road; some inner streets are one-way. Each
// directed edge is one row of "route_edge" (edge number = position + 1), the rows of one
// street line consecutive. The network stays strongly connected, so a car router can get from
// every junction to every other.
namespace demo_city {

struct road_junction
{
    std::int32_t x = 0, y = 0;   // map coordinates
};

struct road_edge
{
    std::uint32_t from = 0, to = 0;   // junction indexes
    std::uint32_t map_oid = 0;        // the carrying map object: a road or a street geometry
    bool direct = true;               // along the map object's stored geometry
    std::uint32_t road_class = 0;     // row of "route_road_class"
    std::uint32_t street = 0;         // row of "street"; 0 for the ring road
    std::uint32_t type = 0;           // row of "route_edge_type"; 0 for none
    std::uint32_t turn_to = 0;        // edge number of the straight continuation; 0 for none
    std::uint32_t graph_id = 0;
    std::uint32_t zlevel_from = 0, zlevel_to = 0;   // stored z-level codes
    std::uint32_t subclass = 0;
};

// A row of "route_maneuver_desc".
struct road_maneuver
{
    std::uint32_t from_edge = 0;   // 0: from any edge
    std::uint32_t to_edge = 0;
    std::wstring description;
};

struct road_network
{
    std::uint32_t columns = 0, rows = 0;
    std::vector<road_junction> junctions;   // index = row * columns + column
    std::vector<road_edge> edges;
    std::vector<road_maneuver> maneuvers;   // by to_edge, then from_edge ascending
};

// Rows of "route_edge_type" and "route_road_class": {name, code}.
struct name_and_code
{
    const wchar_t* name;
    const wchar_t* code;
};
const std::vector<name_and_code>& demo_edge_types();
const std::vector<name_and_code>& demo_road_classes();

// The network of `plan`; its edges ride on the road and street geometries ("geo_umlrroad",
// "geo_umlrulic") already in `tables`.
road_network make_road_network(const city_plan& plan, const city_tables& tables);

} // namespace demo_city
