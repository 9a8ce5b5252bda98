#pragma once

#include "tools/datafile_builder/datafile_builder.h"

#include <string>
#include <vector>

namespace demo_city {

// One drawing style the city's map asks for: the style name of a sublayer's drawing version
// ("layer.sublayer") and the geometry type of its layer ("area", "line_with_level", ...), or
// "model" for the drawing of a sublayer's 3D models.
struct map_style_use
{
    std::string name;
    std::string geometry;
};

// The city's map style folder, the "_GRAPHLIB_NG" block: "2d.style" and "3d.style" over a
// shared "common.style", with a symbol for every style name in `uses` and one symbol of every
// kind of the style format ("kinds.<kind>"), the named animation and labeling groups they use,
// the bitmap font "main" ("main.fnt" and its texture "main.tga") with a glyph for every
// character of `letters` and of printable ASCII, the POI icon "poi.png" and the 32-bit TGA
// rasters and texture of the other kinds. The two variants differ in the buildings: flat areas
// in 2d, extruded houses in 3d; and in the models: flat in 2d, rising in 3d.
datafile_builder::directory demo_style_block(const std::vector<map_style_use>& uses, const std::wstring& letters);

} // namespace demo_city
