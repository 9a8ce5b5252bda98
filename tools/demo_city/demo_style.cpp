#include "tools/demo_city/demo_style.h"

#include "tools/datafile_builder/style_writer.h"

#include <cstdint>
#include <map>
#include <set>
#include <sstream>

namespace demo_city {

namespace {

namespace db = datafile_builder;

// Colours (0xAARRGGBB as the style writes them) of the sublayers the demo map draws, by style
// name; other names take their geometry's default.
const std::map<std::string, std::string>& sublayer_colours()
{
    static const std::map<std::string, std::string> colours = {
        {"areas.water", "#FF9CC3E6"},     {"areas.parks", "#FFB5D99C"}, {"areas.districts", "#30F2EFE9"},
        {"indoor.floors", "#FFE8E0D8"},   {"roads.ring", "#FFF7C56B"},  {"roads.streets", "#FFFFFFFF"},
        {"street_names.names", "#FF333333"}, {"pois.filials", "#FF5A3E1B"},
    };
    return colours;
}

std::string colour_of(const map_style_use& use, const char* fallback)
{
    const auto found = sublayer_colours().find(use.name);
    return found != sublayer_colours().end() ? found->second : fallback;
}

bool is_building(const map_style_use& use) { return use.geometry == "area_with_height"; }

// The symbol of one sublayer in the shared library; buildings are drawn by the variants.
std::string common_symbol(const map_style_use& use)
{
    const std::string name = "name=\"" + use.name + "\"";
    if (use.geometry == "area" || use.geometry == "area_with_level")
        return "<area " + name + " color=\"" + colour_of(use, "#FFEDE9E3") + "\" animation_ref=\"appear\"/>";
    if (use.geometry == "line_with_level" || use.geometry == "line") {
        const bool ring = use.name == "roads.ring";
        return "<wide_line " + name + " attributes_ref=\"road\" color=\"" + colour_of(use, "#FFFFFFFF") +
               "\" width_map_cm=\"" + (ring ? "@ring_width" : "@street_width") + "\" border_color=\"" +
               (ring ? "@ring_border" : "@street_border") + "\"/>";
    }
    if (use.geometry == "text")
        return "<text " + name + " font=\"main\" font_height=\"12\" color=\"" + colour_of(use, "#FF333333") +
               "\" font_color=\"" + colour_of(use, "#FF333333") +
               "\" halo_color=\"@halo\" labeling_ref=\"street_label\" vertical_align=\"center\" "
               "horizontal_align=\"center\"/>";
    if (use.geometry == "poi_with_text")
        return "<poi_with_text " + name + " width_screen_lmu=\"16\" raster_ref=\"poi\" font=\"main\" font_height=\"11\" font_color=\"" +
               colour_of(use, "#FF5A3E1B") + "\" halo_color=\"@halo\" labeling_ref=\"poi_label\"/>";
    return "<invisible " + name + "/>";
}

std::string common_library(const std::vector<map_style_use>& uses)
{
    std::string symbols;
    for (const map_style_use& use : uses)
        if (!is_building(use))
            symbols += common_symbol(use);
    return db::style_text()
        .section("consts", "<const name=\"halo\" value=\"#C0FFFFFF\"/><const name=\"ring_width\" value=\"1600\"/>"
                           "<const name=\"street_width\" value=\"800\"/><const name=\"ring_border\" value=\"#FFD39A3A\"/>"
                           "<const name=\"street_border\" value=\"#FFC9C0B5\"/>"
                           "<const name=\"roof\" value=\"#FFD9D0C9\"/>")
        .section("attributes_sets", "<attributes_set name=\"road\" border_width_map_cm=\"100\" ending_type=\"round\" "
                                    "animation_ref=\"appear\"/>")
        .section("dynamics", "<animations name=\"appear\"><animation type=\"first_appear\" time=\"300\"/></animations>"
                             "<labeling name=\"street_label\" endings_offset_lmu=\"8\" duplication_spacing_lmu=\"400\"/>"
                             "<labeling name=\"poi_label\" margin_top=\"2\" margin_bottom=\"2\" margin_left=\"2\" "
                             "margin_right=\"2\"/>")
        .section("media", "<font name=\"main\" file=\"main.fnt\"/><raster name=\"poi\" file=\"poi.png\" hotspot=\"0.5 0.5\"/>")
        .section("symbols", symbols)
        .str();
}

// A variant: the shared library and its own drawing of the buildings.
std::string variant_library(const std::vector<map_style_use>& uses, bool extruded)
{
    std::string symbols;
    for (const map_style_use& use : uses)
        if (is_building(use))
            symbols += extruded ? "<house name=\"" + use.name +
                                      "\" roof_color=\"@roof\" sides_color=\"#FFBFB4AA\" contour_color=\"#FF9E958C\" "
                                      "animation_ref=\"appear\"/>"
                                : "<area name=\"" + use.name + "\" color=\"@roof\" animation_ref=\"appear\"/>";
    db::style_text text;
    text.name = extruded ? "Demo 3D" : "Demo 2D";
    return text.include("common.style").section("symbols", symbols).str();
}

// The bitmap font: every glyph an outlined box in a cell of its own, rows of 32 cells.
constexpr int kCellWidth = 10, kCellHeight = 14, kCellsPerRow = 32;

std::set<std::uint32_t> glyph_codes(const std::wstring& letters)
{
    std::set<std::uint32_t> codes;
    for (std::uint32_t c = 33; c < 127; ++c)
        codes.insert(c);
    // A descriptor key is one UTF-16 unit: characters beyond it are left to the blank glyph.
    for (const wchar_t c : letters)
        if (std::uint32_t(c) > 32 && std::uint32_t(c) <= 0xFFFF)
            codes.insert(std::uint32_t(c));
    return codes;
}

void add_font(std::map<std::string, std::string>& parts, const std::wstring& letters)
{
    const std::set<std::uint32_t> codes = glyph_codes(letters);
    const int rows = int((codes.size() + kCellsPerRow - 1) / kCellsPerRow);
    const int width = kCellsPerRow * kCellWidth, height = rows * kCellHeight;
    std::vector<std::uint8_t> pixels(std::size_t(width) * height, 0);
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font><info face=\"Demo\" size=\"-14\" padding=\"0,0,0,0\"/>"
        << "<common lineHeight=\"16\" base=\"13\" scaleW=\"" << width << "\" scaleH=\"" << height << "\" pages=\"1\"/>"
        << "<chars count=\"" << codes.size() + 1 << "\">"
        << "<char id=\"32\" x=\"0\" y=\"0\" width=\"0\" height=\"0\" xoffset=\"0\" yoffset=\"0\" xadvance=\"4\"/>";
    int cell = 0;
    for (const std::uint32_t code : codes) {
        const int x = (cell % kCellsPerRow) * kCellWidth + 1, y = (cell / kCellsPerRow) * kCellHeight + 1;
        for (int dy = 0; dy < kCellHeight - 2; ++dy)
            for (int dx = 0; dx < kCellWidth - 2; ++dx)
                if (dy == 0 || dx == 0 || dy == kCellHeight - 3 || dx == kCellWidth - 3)
                    pixels[std::size_t(y + dy) * width + std::size_t(x + dx)] = 255;
        xml << "<char id=\"" << code << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << kCellWidth - 2
            << "\" height=\"" << kCellHeight - 2 << "\" xoffset=\"0\" yoffset=\"2\" xadvance=\"" << kCellWidth - 1
            << "\"/>";
        ++cell;
    }
    xml << "</chars></font>\n";
    parts["main.fnt"] = xml.str();
    parts["main.tga"] = db::tga_writer().image(std::uint16_t(width), std::uint16_t(height), pixels).str();
}

// The POI icon: a 16-pixel disc with a light centre, transparent around.
std::string poi_icon()
{
    std::vector<std::uint32_t> argb(16 * 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
            if (d <= 15 * 15)
                argb[std::size_t(y * 16 + x)] = d <= 5 * 5 ? 0xFFFFFFFFu : 0xFFD2452Du;
        }
    return db::png_rgba(16, 16, argb);
}

} // namespace

db::directory demo_style_block(const std::vector<map_style_use>& uses, const std::wstring& letters)
{
    std::map<std::string, std::string> parts{{"common.style", common_library(uses)},
                                             {"2d.style", variant_library(uses, false)},
                                             {"3d.style", variant_library(uses, true)},
                                             {"poi.png", poi_icon()}};
    add_font(parts, letters);
    return db::style_block(parts);
}

} // namespace demo_city
