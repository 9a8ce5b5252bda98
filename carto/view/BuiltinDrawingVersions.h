#pragma once

#include <string>
#include <vector>

namespace Carto {

// A drawing-version group the map view guarantees: its name and the view_settings text that
// defines it.
struct BuiltinDrawingVersionGroup
{
    std::string name;
    std::string text;
};

// Route groups drawn on screen and printer alike, added first.
const std::vector<BuiltinDrawingVersionGroup>& builtin_printable_groups();
// Identifiable markers, position and route look, with their selection look, added second.
const std::vector<BuiltinDrawingVersionGroup>& builtin_selectable_groups();

} // namespace Carto
