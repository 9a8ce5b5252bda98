#pragma once

#include "tools/datafile_builder/datafile_builder.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes the parts of a city's map data block ("map3d_map"): the block header and its
// sections, the references, the spatial trees in both layouts, the part mapping sections, the
// geometry records of every type, the indoor section, the view settings in both layouts and the
// "map_3d_meta_info" document. Coordinates are 16.16 fixed-point values in map units.
namespace datafile_builder {
namespace map_data {

// ---- block ----

// A map data block: the header items (name, size) in order, then each section 4-aligned.
// `header_padding` adds 0 to 3 zero bytes at the end of the header items.
bytes block(const std::vector<std::pair<std::string, bytes>>& sections, std::uint32_t header_padding = 0);

// ---- numbers ----

bytes i32le(std::int32_t value);
// A signed prefix-length integer in its shortest form (1 to 5 bytes).
bytes signed_prefix(std::int32_t value);

// ---- references ----

struct sublayer_spec
{
    std::string name;
    std::string type;       // geometry type word
    bool split = true;      // plain form only
};
struct layer_spec
{
    std::string name;
    std::string type;       // project form: the type of every sublayer group
    bool with_original = false;
    std::vector<sublayer_spec> sublayers;
};
// The references text, zero-terminated: plain form, or project form (major version 1), where
// each sublayer becomes one "sublayer_group". `project_extra` goes inside "project" and
// `common` before it (the view settings of the references layout).
bytes references_plain(const std::vector<layer_spec>& layers);
bytes references_project(const std::vector<layer_spec>& layers, const std::string& common = "",
                         const std::string& project_extra = "");

// ---- spatial trees ----

struct rect
{
    std::int32_t min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};
struct leaf_spec
{
    rect bounds;
    std::int32_t height = 0;
    std::uint16_t count = 0;         // per-sublayer layout
    std::uint32_t start = 0;         // per-sublayer layout
    std::uint16_t hint = 0;          // per-sublayer layout
    std::vector<std::uint16_t> counts;  // per-layer layout, one per sublayer of the layer
    std::vector<std::uint32_t> starts;  // per-layer layout
};
// A tree over the leaves, built as a root above groups of at most `fanout` leaves (one level
// per factor), so that all leaves lie at one depth. One leaf with `single_leaf` set is the whole
// tree (no internal records).
struct tree_spec
{
    std::vector<leaf_spec> leaves;
    bool has_heights = false;
    bool single_leaf = false;
    std::uint32_t fanout = 4;
};
// Per-sublayer layout: one tree per sublayer, in sublayer order.
bytes tree_per_sublayer(const std::vector<tree_spec>& trees);
// Per-layer layout: one tree per layer, its leaves carrying counts and starts per sublayer.
bytes tree_per_layer(const std::vector<tree_spec>& trees);

// ---- part mapping ----

// "part_to_original": the original number of every part, one list per layer with originals
// (major version 1) or per split sublayer.
bytes part_to_original(const std::vector<std::vector<std::uint32_t>>& lists);
// "original_to_part": for each list, the parts of each original (object numbers).
bytes original_to_part(const std::vector<std::vector<std::vector<std::uint32_t>>>& lists);

// ---- geometry ----

struct point2
{
    std::int32_t x = 0, y = 0;
};
struct point3
{
    std::int32_t x = 0, y = 0, z = 0;
};
bytes point_record(point2 p);
// Line: count, the level byte for line_with_level, two flag bytes unless `format_version1`.
bytes line_record(const std::vector<point2>& points, const std::uint8_t* level, bool format_version1,
                  std::uint8_t flag_a = 0, std::uint8_t flag_b = 0);
// Area: count, border count, the level byte or the height (unsigned prefix of a 16.16 value).
bytes area_record(const std::vector<point2>& points, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& borders,
                  const std::uint8_t* level = nullptr, const std::uint32_t* height = nullptr);
bytes text_record(const std::vector<point3>& points, std::uint8_t alignment, std::uint16_t priority,
                  const std::string& utf8);
bytes poi_record(point3 p, std::int32_t icon);
bytes poi_with_text_record(point3 p, std::uint16_t icon1, std::uint16_t icon2, std::uint16_t priority,
                           const std::string& utf8);
// The 2-D point sequence alone (first point fixed, then deltas).
bytes point_sequence(const std::vector<point2>& points);

// ---- indoor ----

struct indoor_plan
{
    std::uint32_t layer = 0, object = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> links;
};
struct indoor_sublayer
{
    std::uint32_t sublayer = 0;
    bool plan_only = true;
    std::vector<std::pair<std::uint16_t, std::int32_t>> entries; // plan number, ordinal
};
bytes indoor_section(const std::vector<indoor_plan>& plans, const std::vector<indoor_sublayer>& sublayers);

// ---- documents ----

// "map_3d_meta_info" with the format version (and static labels, no road restyling).
bytes map_version_document(int major, int minor = 0);
// A text as a zero-terminated byte list.
bytes zero_terminated(const std::string& text);

// ---- models ----

// A packed block of named files (the models block): the directory's length, the directory
// (each name's length, the name, the file's size; all prefix-length integers), then the files'
// bytes in directory order.
bytes packed_files(const std::vector<std::pair<std::string, std::string>>& files);

} // namespace map_data
} // namespace datafile_builder

namespace datafile_builder {
namespace map_data {

// ---- whole blocks ----

// One leaf of a sublayer: its rectangle, its records (in object order) and, in a layer with
// originals, each record's original number (counted per layer).
struct block_leaf
{
    rect bounds;
    std::vector<bytes> records;
    std::vector<std::uint32_t> originals;
};
struct block_sublayer
{
    std::string name;
    std::vector<block_leaf> leaves;
};
// A layer of one geometry type. In a layer with originals each sublayer's originals follow the
// previous sublayer's without gaps. For format major version 1 every sublayer of a layer needs
// the same number of leaves (the layer's tree is shared), with the same rectangles.
struct block_layer
{
    std::string name;
    std::string type;
    bool with_original = false;
    std::vector<block_sublayer> sublayers;
};
// The "map3d_map" block of the layers in the layout of the format major version: references,
// tree, geometry and, when a layer has originals, both part mapping sections; `extra` sections
// (indoor, ...) follow. `common` and `project_extra` carry the view settings of
// major version 1. Records must be written for that version (line flags).
bytes map_block(const std::vector<block_layer>& layers, int major,
                const std::vector<std::pair<std::string, bytes>>& extra = {},
                const std::string& common = "", const std::string& project_extra = "");

// A small block with every geometry type, a layer with originals and an indoor section.
bytes sample_block(int major);

} // namespace map_data
} // namespace datafile_builder
