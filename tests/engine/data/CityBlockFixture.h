#pragma once

// A small city block for loading tests: two quarters with houses, roads and a building with a
// master plan and two floors, and view settings that draw every sublayer.
#include "MapDataFixture.h"

#include <sstream>
#include <string>
#include <vector>

namespace city_block_test {

using map_data_test::bytes;
namespace md = datafile_builder::map_data;

const std::int32_t kOne = 65536;
// Sublayer indexes of the block.
enum : std::uint32_t
{
    houses = 0,
    roads = 1,
    master = 2,
    floors = 3,
};

inline std::vector<md::point2> square(std::int32_t x, std::int32_t y)
{
    return {{x, y}, {x + kOne, y}, {x + kOne, y + kOne}, {x, y + kOne}};
}

// Two quarters, west (0..100) and east (1000..1100): houses with originals, roads (the east
// road's record is damaged), a building's master plan and two floors of it in the west. `plans`
// replaces the indoor section's plan records (the first is the building's).
inline bytes city_block(const std::vector<md::indoor_plan>& plans = {{1, 1, {{1, 2}}}})
{
    const md::rect west{0, 0, 100, 100}, east{1000, 0, 1100, 100};
    const md::rect westA{0, 0, 50, 100}, westB{50, 0, 100, 100};
    const bytes road = md::line_record({{0, 0}, {kOne, kOne}}, nullptr, false);
    const bytes damaged{0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    std::vector<md::block_layer> layers{
        {"houses", "area", true,
         {{"h", {{west, {md::area_record(square(0, 0), {}), md::area_record(square(kOne, 0), {})}, {0, 1}},
                 {east, {md::area_record(square(0, kOne), {})}, {2}}}}}},
        {"roads", "line", false, {{"r", {{west, {road}, {}}, {east, {damaged}, {}}}}}},
        {"indoor", "area", false,
         {{"master", {{west, {md::area_record(square(0, 0), {})}, {}}}},
          {"floor", {{westA, {md::area_record(square(0, 0), {})}, {}},
                     {westB, {md::area_record(square(kOne, 0), {})}, {}},
                     {west, {md::area_record(square(0, 0), {})}, {}}}}}},
    };
    // The building is house 1 (original 0); house 2 is the plan's source object.
    const bytes indoor = md::indoor_section(plans, {{master, true, {{0, 0}}},
                                                                 {floors, false, {{0, 1}, {0, 1}, {0, 2}}}});
    return md::map_block(layers, 2, {{"indoor", indoor}});
}

// Every sublayer drawn in the "ground" phase on screens at every scale; `heavyRoads` marks the
// roads as heavy to load.
inline std::string view_settings_document(bool heavyRoads = false)
{
    const char* names[][2] = {{"houses", "h"}, {"roads", "r"}, {"indoor", "master"}, {"indoor", "floor"}};
    std::ostringstream versions, groups, sublayers;
    for (int i = 0; i < 4; ++i) {
        versions << "<drawing_version name=\"v" << i << "\"><lod phase=\"ground\" style=\"s" << i
                 << "\" min_visible_scale=\"0\"/></drawing_version>";
        groups << "<drawing_version_group name=\"g" << i << "\"><entry device_type=\"screen\" drawing_version=\"v"
               << i << "\" identifiable=\"1\"/></drawing_version_group>";
        sublayers << "<sublayer drawing_version_group=\"g" << i << "\" layer_name=\"" << names[i][0]
                  << "\" sublayer_name=\"" << names[i][1] << "\"" << (heavyRoads && i == 1 ? " heavy_loading=\"true\"" : "")
                  << "/>";
    }
    return "<view_settings><drawing_phases><phase_group_2d><phase name=\"ground\"/></phase_group_2d>"
           "<phase_group_3d><phase name=\"3d\"/></phase_group_3d><phase_group_screen/></drawing_phases>"
           "<drawing_versions>" + versions.str() + "</drawing_versions><drawing_version_groups>" + groups.str() +
           "</drawing_version_groups><sublayers>" + sublayers.str() + "</sublayers></view_settings>";
}

} // namespace city_block_test
