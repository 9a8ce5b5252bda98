#include "tools/demo_city/demo_style.h"

#include "tools/bitmap_font_builder/bitmap_font_builder.h"
#include "tools/datafile_builder/style_writer.h"
#include "tools/demo_city/demo_rasters.h"

#include <cstdint>
#include <map>
#include <set>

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

// Buildings and their models are drawn by the variants.
bool is_building(const map_style_use& use) { return use.geometry == "area_with_height" || use.geometry == "model"; }

// A building model of a variant: flat in 2d, rising in 3d, outlined in both.
std::string model_symbol(const map_style_use& use, bool extruded)
{
    return std::string("<") + (extruded ? "model_volumetric" : "model_flat") + " name=\"" + use.name +
           "\" texture_color=\"#FFFFFFFF\" contour_color=\"#FF5A4E44\"/>";
}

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

// One symbol of every kind the style format knows, under the name "kinds.<kind>", with the
// optional parts each kind reads (animations of their own and by group, labeling groups,
// class mappings, traffic data, rasters, raster sets, a texture and the font).
const char* const kKindSymbols = R"(
<area name="kinds.area" color="#FFE4DCCF" border_ref="kinds.line" texture_ref="hatch" texture_use_alpha="true"
      texture_scale_step="50" animation_ref="fade"/>
<area_with_border name="kinds.area_with_border" color="#80B5D99C" border_color="#FF6E9A52" width_map_cm="150"/>
<house name="kinds.house" roof_color="@roof" sides_color="#FFBFB4AA" contour_color="#FF9E958C"
       roof_contour_color="#FF8A8178" transparency_scale="50">
  <animation type="first_appear" time="400" roof_color="#00D9D0C9" sides_color="#00BFB4AA"/>
  <animation type="switch_up" time="250"/>
</house>
<model_volumetric name="kinds.model_volumetric" texture_color="#FFFFFFFF" contour_color="#FF7A7068">
  <animation type="first_appear" time="300" texture_color="#00FFFFFF"/>
  <animation time="200"/>
</model_volumetric>
<model_flat name="kinds.model_flat" texture_color="#FFF0F0F0" contour_color="#FF808080" animation_ref="fade"/>
<line name="kinds.line" color="#FF8C7B6B" width_screen_lmu="25" animation_ref="fade"/>
<wide_line name="kinds.wide_line" attributes_ref="road" color="#FFFFFFFF" border_color="#FFC9C0B5"
           width_map_cm="@street_width" ending_type="flat"/>
<one_way_line name="kinds.one_way_line" color="#FF5B6E8C" border_color="#FFFFFFFF" width_screen_lmu="2"
              arrow_step_lmu="120" arrow_width_lmu="8" arrow_length_lmu="14" arrow_delta_cm="350" arrow_start_cm="0"
              scale_step="25" min_scale="500" max_scale="50000"/>
<traffic_morph_data name="kinds.traffic_morph" time="1200" delay_coeff="3" morph_coeff="0.5">0 0.25 0.5
0.75	1</traffic_morph_data>
<traffic_skin_data name="kinds.traffic_skin" time="800" delay_coeff="2">1 0.5 1</traffic_skin_data>
<traffic_line name="kinds.traffic_line" width_map_cm="250" ending_type="arrow" starting_type="round"
              arrow_step_cm="2000" arrow_width_cm="300" arrow_length_cm="500" arrow_delta_cm="100"
              color="#FF3FAF46" border_color="#FF1E6B24">
  <animation time="500" color="#003FAF46" morph_data_ref="kinds.traffic_morph" skin_data_ref="kinds.traffic_skin"/>
</traffic_line>
<railroad_line name="kinds.railroad_line" black_color="#FF4D4D4D" white_color="#FFFFFFFF"
               border_color="#FF333333" width_map_cm="120" animation_ref="appear"/>
<fence_line name="kinds.fence_line" color="#FF7A6A55" width_screen_lmu="10" width_map_cm="20"
            dash_length_map_cm="150" space_length_map_cm="100"/>
<raster_marker name="kinds.raster_marker" width_screen_lmu="24" reference_scale="2000" raster_ref="marker_sizes"
               animation_ref="fade"/>
<simple_text name="kinds.simple_text" color="#FF333333" halo_color="@halo" height="12" font="main"
             line_height="120" vertical_align="top" horizontal_align="center" with_height="true"
             offset_reference_scale="2000" offset_x_lmu="0" offset_y_lmu="10" letter_spacing="1"
             letter_spacing_em="0.05" labeling_ref="poi_label" animation_ref="fade"/>
<simple_text name="kinds.simple_text_labels" color="#FF333333" halo_color="@halo" height="12" font="main"
             new_fonts="true" halo_font="main" font_scale="1.25" vertical_align="bottom" horizontal_align="left">
  <animation type="first_appear" time="300" color="#00333333"/>
  <labeling margin_top="25" margin_bottom="25" max_margin_top_lmu="8" max_margin_bottom_lmu="8"/>
</simple_text>
<invisible name="kinds.invisible"/>
<directional_point name="kinds.directional_point" arrow_color="#FF2D6BD2" arrow_border_color="#FFFFFFFF"
                   circle_level0_color="#802D6BD2" circle_level1_color="#402D6BD2" circle_level2_color="#202D6BD2"
                   move_radius_screen_lmu="12" stop_radius_screen_lmu="8" stop_level1_radius_percent="60"
                   stop_level2_radius_percent="30"/>
<gen_line name="kinds.gen_line" color="#FF6B8CA8" width_screen_lmu="15" max_deviation_lmu="5"
          deviation_reference_scale="2000" min_long_section_cm="250" animation_ref="appear"/>
<pseudo_bold_line name="kinds.pseudo_bold_line" color="#FFF7C56B" border_color="#FFD39A3A" width_screen_lmu="4"
                  border_width_screen_lmu="1" ending_type="round" scale_step="25" min_scale="1000"
                  max_scale="64000" animation_ref="fade"/>
<pseudo_bold_line_real_time name="kinds.pseudo_bold_line_real_time" color="#FFF7C56B" width_screen_lmu="3"/>
<pseudo_bold_point name="kinds.pseudo_bold_point" color="#FFD2452D" border_color="#FFFFFFFF" width_screen_lmu="6"
                   border_width_screen_lmu="1" scale_step="25" min_scale="1000" max_scale="64000"
                   animation_ref="fade"/>
<pseudo_bold_point_real_time name="kinds.pseudo_bold_point_real_time" color="#FFD2452D"
                             border_color="#FFFFFFFF" width_screen_lmu="5" border_width_screen_lmu="0"
                             scale_step="0"/>
<foot_line name="kinds.foot_line" color="#FF9E7B5A" width_screen_lmu="10" peak_offset="-50" width_map_cm="200"
           arrow_width_map_cm="150" arrow_length_map_cm="300" start_gap_screen_lmu="20000"
           end_gap_screen_lmu="20000" min_length_screen_lmu="40000" reference_scale="4"/>
<text name="kinds.text" color="#FF333333" halo_color="@halo" font="main" halo_font="main" font_scale="1"
      line_height="110" reference_scale="2000" vertical_align="center" horizontal_align="center"
      offset_y_lmu="4" letter_spacing_em="0.1" labeling_ref="street_label" animation_ref="fade"/>
<directional_raster name="kinds.directional_raster" width_screen_lmu="20" reference_scale="2000"
                    raster_ref="arrow" rotation_atlas_size="16"/>
<poi name="kinds.poi" width_screen_lmu="24" reference_scale="2000" raster_ref="marker" with_height="false"
     animation_ref="fade" labeling_ref="poi_label"/>
<poi_with_text name="kinds.poi_with_text" width_screen_lmu="24" reference_scale="2000" raster_ref="marker_sizes"
               with_height="false" font="main" font_color="#FF5A3E1B" halo_color="@halo" font_height="11"
               line_height="110" letter_spacing="0" offset_reference_scale="2000" offset_y_lmu="12"
               animation_ref="fade" labeling_ref="poi_label">
  <class_mapping>
    <class id="1" raster_ref="marker"/>
    <class id="2" width_screen_lmu="32" reference_scale="4000" raster_ref="arrow"/>
    <class id="3"/>
  </class_mapping>
</poi_with_text>
<entrance_arrow name="kinds.entrance_arrow" color="#FF2D6BD2" border_color="#FFFFFFFF" width_screen_lmu="60"
                border_width_screen_lmu="15" tip_height_multiplier="1.5" wing_width_multiplier="0.8"
                wing_height_multiplier="0.6" scale_step="25" min_scale="500" max_scale="20000">
  <animation type="first_appear" time="400" color="#002D6BD2" border_color="#00FFFFFF"
             tip_movement_amplitude_cm="50" tip_movement_time="600" tip_movement_initial_delay="100"/>
  <animation time="200"/>
</entrance_arrow>
)";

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
        .section("dynamics", R"(
<animations name="appear"><animation type="first_appear" time="300"/></animations>
<animations name="fade">
  <animation time="250"/>
  <animation type="switch_up" time="150"/>
  <animation type="switch_down" time="150"/>
</animations>
<labeling name="street_label">
  <labeling endings_offset_lmu="8" label_margins_lmu="4" screen_offset_x_lmu="0" screen_offset_y_lmu="2"
            duplication_spacing_lmu="400"/>
</labeling>
<labeling name="poi_label">
  <labeling margin_top="2" margin_bottom="2" margin_left="2" margin_right="2" max_margin_top_lmu="6"
            max_margin_bottom_lmu="6" max_margin_left_lmu="6" max_margin_right_lmu="6"/>
</labeling>)")
        .section("media", R"(
<font name="main" file="main.fnt"/>
<raster name="poi" file="poi.png" hotspot="0.5 0.5"/>
<raster name="marker" file="marker24.png" hotspot="0.5 1"/>
<raster_set name="marker_sizes">
  <raster file="marker16.png" hotspot="0.5 1"/>
  <raster file="marker24.png" hotspot="0.5 1"/>
  <raster file="marker32.png" hotspot="0.5 1"/>
</raster_set>
<raster name="arrow" file="arrow.png" hotspot="0.5 0.5"/>
<texture name="hatch" file="hatch.png"/>)")
        .section("symbols", symbols + kKindSymbols)
        .str();
}

// A variant: the shared library and its own drawing of the buildings.
std::string variant_library(const std::vector<map_style_use>& uses, bool extruded)
{
    std::string symbols;
    for (const map_style_use& use : uses)
        if (use.geometry == "model")
            symbols += model_symbol(use, extruded);
        else if (is_building(use))
            symbols += extruded ? "<house name=\"" + use.name +
                                      "\" roof_color=\"@roof\" sides_color=\"#FFBFB4AA\" contour_color=\"#FF9E958C\" "
                                      "animation_ref=\"appear\"/>"
                                : "<area name=\"" + use.name + "\" color=\"@roof\" animation_ref=\"appear\"/>";
    db::style_text text;
    text.name = extruded ? "Demo 3D" : "Demo 2D";
    return text.include("common.style").section("symbols", symbols).str();
}

// The bitmap font: printable ASCII and every letter of `letters`, rendered from the system's
// sans-serif font onto an 8-bit run-length-encoded TGA sheet.
void add_font(std::map<std::string, std::string>& parts, const std::wstring& letters)
{
    bitmap_font_builder::options what;
    what.pixelSize = 14;
    what.characters.clear();
    for (char32_t c = 32; c < 127; ++c)
        what.characters.push_back(c);
    // A descriptor key is one UTF-16 unit: characters beyond it are left to the blank glyph.
    std::set<char32_t> extra;
    for (const wchar_t c : letters)
        if (std::uint32_t(c) >= 127 && std::uint32_t(c) <= 0xFFFF)
            extra.insert(char32_t(c));
    what.characters.insert(what.characters.end(), extra.begin(), extra.end());
    const bitmap_font_builder::bitmap_font font = bitmap_font_builder::build(what, "main.tga");
    const std::vector<std::uint8_t> sheet = bitmap_font_builder::encodeTga(font.sheet, font.width, font.height);
    parts["main.fnt"] = font.descriptor;
    parts["main.tga"] = std::string(sheet.begin(), sheet.end());
}

// The rasters and the texture, each in the file the media section names.
void add_rasters(std::map<std::string, std::string>& parts)
{
    // The POI icon: a 16-pixel disc with a light centre, transparent around.
    const demo_picture poi = disc_picture(16, 0xFFD2452Du, 0xFFFFFFFFu);
    parts["poi.png"] = db::png_rgba(16, 16, poi.argb);
    const auto png = [](const demo_picture& picture) {
        return db::png_rgba(std::uint32_t(picture.size), std::uint32_t(picture.size), picture.argb);
    };
    for (const int size : {16, 24, 32})
        parts["marker" + std::to_string(size) + ".png"] = png(disc_picture(size, 0xFF2D6BD2u, 0xFFFFFFFFu));
    parts["arrow.png"] = png(arrow_picture(16, 0xFF2D6BD2u));
    parts["hatch.png"] = png(hatch_picture(8, 0x80A08C78u, 0x00000000u));
}

} // namespace

db::directory demo_style_block(const std::vector<map_style_use>& uses, const std::wstring& letters)
{
    std::map<std::string, std::string> parts{{"common.style", common_library(uses)},
                                             {"2d.style", variant_library(uses, false)},
                                             {"3d.style", variant_library(uses, true)}};
    add_font(parts, letters);
    add_rasters(parts);
    return db::style_block(parts);
}

} // namespace demo_city
