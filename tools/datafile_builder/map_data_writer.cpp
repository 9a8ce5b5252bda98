#include "tools/datafile_builder/map_data_writer.h"

#include <algorithm>
#include <sstream>

namespace datafile_builder {
namespace map_data {

namespace {

std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bytes bounds_bytes(const rect& r, bool heights, std::int32_t height)
{
    bytes out = concat({i32le(r.min_x), i32le(r.min_y), i32le(r.max_x), i32le(r.max_y)});
    if (heights)
        append(out, i32le(height));
    return out;
}

rect united(const rect& a, const rect& b)
{
    return {std::min(a.min_x, b.min_x), std::min(a.min_y, b.min_y), std::max(a.max_x, b.max_x),
            std::max(a.max_y, b.max_y)};
}

// The internal node records of a tree over `leaves`, breadth first from the root.
bytes internal_records(const tree_spec& tree)
{
    // Levels from the leaves up: each entry is (bounds, child count).
    std::vector<std::vector<std::pair<rect, std::uint32_t>>> levels;
    std::vector<rect> current;
    for (const leaf_spec& leaf : tree.leaves)
        current.push_back(leaf.bounds);
    const std::size_t fanout = std::max<std::uint32_t>(tree.fanout, 2);
    do {
        std::vector<std::pair<rect, std::uint32_t>> level;
        for (std::size_t i = 0; i < current.size(); i += fanout) {
            const std::size_t end = std::min(current.size(), i + fanout);
            rect r = current[i];
            for (std::size_t k = i + 1; k < end; ++k)
                r = united(r, current[k]);
            level.emplace_back(r, static_cast<std::uint32_t>(end - i));
        }
        levels.push_back(level);
        current.clear();
        for (const auto& node : level)
            current.push_back(node.first);
    } while (current.size() > 1);
    bytes out;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        for (const auto& node : *level) {
            append(out, bounds_bytes(node.first, tree.has_heights, 0));
            out.push_back(static_cast<unsigned char>(node.second));
        }
    return out;
}

} // namespace

bytes block(const std::vector<std::pair<std::string, bytes>>& sections, std::uint32_t header_padding)
{
    bytes items;
    for (const auto& section : sections) {
        items.insert(items.end(), section.first.begin(), section.first.end());
        items.push_back(0);
        append(items, u32le(static_cast<std::uint32_t>(section.second.size())));
    }
    items.insert(items.end(), header_padding, 0);
    bytes out = u32le(static_cast<std::uint32_t>(items.size()));
    append(out, items);
    for (const auto& section : sections) {
        while (out.size() % 4)
            out.push_back(0);
        append(out, section.second);
    }
    return out;
}

bytes i32le(std::int32_t value)
{
    return u32le(static_cast<std::uint32_t>(value));
}

bytes signed_prefix(std::int32_t value)
{
    for (std::uint32_t k = 1; k <= 4; ++k) {
        const std::int64_t limit = std::int64_t(1) << (7 * k - 1);
        if (value < -limit || value >= limit)
            continue;
        const std::uint32_t bits = static_cast<std::uint32_t>(value) & ((1u << (7 * k)) - 1);
        const unsigned char prefix = static_cast<unsigned char>(0xFF00u >> (k - 1));
        bytes out;
        out.push_back(static_cast<unsigned char>((prefix & ~(0xFFu >> k)) | (bits >> (8 * (k - 1)))));
        for (std::uint32_t i = 1; i < k; ++i)
            out.push_back(static_cast<unsigned char>(bits >> (8 * (k - 1 - i))));
        return out;
    }
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(value < 0 ? 0xF7 : 0xF0), static_cast<unsigned char>(u >> 24),
            static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u)};
}

bytes zero_terminated(const std::string& text)
{
    bytes out(text.begin(), text.end());
    out.push_back(0);
    return out;
}

bytes references_plain(const std::vector<layer_spec>& layers)
{
    std::ostringstream xml;
    xml << "<references><layers>";
    for (const layer_spec& layer : layers) {
        xml << "<layer name=\"" << escape(layer.name) << "\" with_original=\"" << (layer.with_original ? "true" : "false")
            << "\"><sublayers>";
        for (const sublayer_spec& sublayer : layer.sublayers)
            xml << "<sublayer name=\"" << escape(sublayer.name) << "\" type=\"" << sublayer.type << "\" split=\""
                << (sublayer.split ? "true" : "false") << "\"/>";
        xml << "</sublayers></layer>";
    }
    xml << "</layers></references>";
    return zero_terminated(xml.str());
}

bytes references_project(const std::vector<layer_spec>& layers, const std::string& common,
                         const std::string& project_extra)
{
    std::ostringstream xml;
    xml << "<references>" << common << "<project><layers>";
    for (const layer_spec& layer : layers) {
        xml << "<layer name=\"" << escape(layer.name) << "\" type=\"" << layer.type << "\""
            << (layer.with_original ? " with_original=\"1\"" : "") << "><sublayer_groups>";
        for (std::size_t i = 0; i < layer.sublayers.size(); ++i)
            xml << "<sublayer_group/>";
        xml << "</sublayer_groups></layer>";
    }
    xml << "</layers>" << project_extra << "</project></references>";
    return zero_terminated(xml.str());
}

namespace {

// The header (node bytes, leaf bytes per tree) and the records of each tree; `leaf_record`
// writes one leaf in the layout's form.
template <typename LeafRecord>
bytes trees_with_header(const std::vector<tree_spec>& trees, LeafRecord leaf_record)
{
    bytes header, body;
    for (const tree_spec& tree : trees) {
        const bytes internal = tree.single_leaf ? bytes() : internal_records(tree);
        bytes leaves;
        for (const leaf_spec& leaf : tree.leaves) {
            append(leaves, bounds_bytes(leaf.bounds, tree.has_heights, leaf.height));
            append(leaves, leaf_record(leaf));
        }
        append(header, u32le(static_cast<std::uint32_t>(internal.size())));
        append(header, u32le(static_cast<std::uint32_t>(leaves.size())));
        append(body, internal);
        append(body, leaves);
    }
    append(header, body);
    return header;
}

} // namespace

bytes tree_per_sublayer(const std::vector<tree_spec>& trees)
{
    return trees_with_header(trees, [](const leaf_spec& leaf) {
        return concat({u16le(leaf.count), u32le(leaf.start), u16le(leaf.hint)});
    });
}

bytes tree_per_layer(const std::vector<tree_spec>& trees)
{
    return trees_with_header(trees, [](const leaf_spec& leaf) {
        bytes out;
        for (std::uint16_t count : leaf.counts)
            append(out, u16le(count));
        for (std::uint32_t start : leaf.starts)
            append(out, u32le(start));
        return out;
    });
}

bytes part_to_original(const std::vector<std::vector<std::uint32_t>>& lists)
{
    bytes table, body;
    for (const auto& list : lists) {
        append(table, u32le(static_cast<std::uint32_t>(4 * list.size())));
        for (std::uint32_t value : list)
            append(body, u32le(value));
    }
    append(table, body);
    return table;
}

bytes original_to_part(const std::vector<std::vector<std::vector<std::uint32_t>>>& lists)
{
    bytes table, body;
    for (const auto& originals : lists) {
        bytes offsets, parts;
        for (const auto& partList : originals) {
            append(offsets, u32le(static_cast<std::uint32_t>(parts.size())));
            for (std::uint32_t part : partList)
                append(parts, u32le(part));
        }
        append(table, u32le(static_cast<std::uint32_t>(offsets.size())));
        append(table, u32le(static_cast<std::uint32_t>(parts.size())));
        append(body, offsets);
        append(body, parts);
    }
    append(table, body);
    return table;
}

bytes point_sequence(const std::vector<point2>& points)
{
    bytes out;
    if (points.empty())
        return concat({i32le(0), i32le(0)});
    append(out, concat({i32le(points[0].x), i32le(points[0].y)}));
    for (std::size_t i = 1; i < points.size(); ++i) {
        append(out, signed_prefix(points[i].x - points[i - 1].x));
        append(out, signed_prefix(points[i].y - points[i - 1].y));
    }
    return out;
}

bytes point_record(point2 p)
{
    return concat({i32le(p.x), i32le(p.y)});
}

bytes line_record(const std::vector<point2>& points, const std::uint8_t* level, bool format_version1,
                  std::uint8_t flag_a, std::uint8_t flag_b)
{
    bytes out = u16le(static_cast<std::uint16_t>(points.size()));
    if (level)
        out.push_back(*level);
    if (!format_version1) {
        out.push_back(flag_a);
        out.push_back(flag_b);
    }
    append(out, point_sequence(points));
    return out;
}

bytes area_record(const std::vector<point2>& points, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& borders,
                  const std::uint8_t* level, const std::uint32_t* height)
{
    bytes out = concat({u16le(static_cast<std::uint16_t>(points.size())), u16le(static_cast<std::uint16_t>(borders.size()))});
    if (level)
        out.push_back(*level);
    if (height)
        append(out, prefix_uint(*height));
    append(out, point_sequence(points));
    for (const auto& border : borders)
        append(out, concat({u16le(border.first), u16le(border.second)}));
    return out;
}

bytes text_record(const std::vector<point3>& points, std::uint8_t alignment, std::uint16_t priority,
                  const std::string& utf8)
{
    bytes out = u16le(static_cast<std::uint16_t>(points.size()));
    const point3 first = points.empty() ? point3() : points[0];
    append(out, concat({i32le(first.x), i32le(first.y), i32le(first.z)}));
    for (std::size_t i = 1; i < points.size(); ++i) {
        append(out, signed_prefix(points[i].x - points[i - 1].x));
        append(out, signed_prefix(points[i].y - points[i - 1].y));
        append(out, signed_prefix(points[i].z - points[i - 1].z));
    }
    out.push_back(alignment);
    append(out, u16le(priority));
    append(out, zero_terminated(utf8));
    return out;
}

bytes poi_record(point3 p, std::int32_t icon)
{
    return concat({i32le(p.x), i32le(p.y), i32le(p.z), i32le(icon)});
}

bytes poi_with_text_record(point3 p, std::uint16_t icon1, std::uint16_t icon2, std::uint16_t priority,
                           const std::string& utf8)
{
    return concat({i32le(p.x), i32le(p.y), i32le(p.z), u16le(icon1), u16le(icon2), u16le(priority),
                   zero_terminated(utf8)});
}

bytes indoor_section(const std::vector<indoor_plan>& plans, const std::vector<indoor_sublayer>& sublayers)
{
    bytes out = u16le(static_cast<std::uint16_t>(plans.size()));
    for (const indoor_plan& plan : plans) {
        append(out, concat({u32le(plan.layer), u32le(plan.object), u16le(static_cast<std::uint16_t>(plan.links.size()))}));
        for (const auto& link : plan.links)
            append(out, concat({u32le(link.first), u32le(link.second)}));
    }
    append(out, u32le(static_cast<std::uint32_t>(sublayers.size())));
    for (const indoor_sublayer& sublayer : sublayers) {
        append(out, u32le(sublayer.sublayer));
        out.push_back(sublayer.plan_only ? 1 : 0);
        append(out, u32le(static_cast<std::uint32_t>(sublayer.entries.size())));
        for (const auto& entry : sublayer.entries) {
            append(out, u16le(entry.first));
            if (!sublayer.plan_only)
                append(out, i32le(entry.second));
        }
    }
    return out;
}

bytes map_version_document(int major, int minor)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?><map_3d_meta_info><format_version major=\"" << major
        << "\" minor=\"" << minor << "\"/><labeling type=\"static\"/></map_3d_meta_info>";
    const std::string text = xml.str();
    return bytes(text.begin(), text.end());
}

bytes packed_files(const std::vector<std::pair<std::string, std::string>>& files)
{
    bytes directory, contents;
    for (const auto& file : files) {
        append(directory, prefix_uint(static_cast<std::uint32_t>(file.first.size())));
        directory.insert(directory.end(), file.first.begin(), file.first.end());
        append(directory, prefix_uint(static_cast<std::uint32_t>(file.second.size())));
        contents.insert(contents.end(), file.second.begin(), file.second.end());
    }
    bytes out = prefix_uint(static_cast<std::uint32_t>(directory.size()));
    append(out, directory);
    append(out, contents);
    return out;
}

} // namespace map_data
} // namespace datafile_builder

namespace datafile_builder {
namespace map_data {

namespace {

bool type_has_heights(const std::string& type)
{
    return type == "area_with_height" || type == "text";
}

} // namespace

bytes map_block(const std::vector<block_layer>& layers, int major,
                const std::vector<std::pair<std::string, bytes>>& extra, const std::string& common,
                const std::string& project_extra)
{
    std::vector<layer_spec> specs;
    for (const block_layer& layer : layers) {
        layer_spec spec{layer.name, layer.type, layer.with_original, {}};
        for (const block_sublayer& sublayer : layer.sublayers)
            spec.sublayers.push_back({sublayer.name, layer.type, true});
        specs.push_back(spec);
    }
    const bytes references =
        major == 1 ? references_project(specs, common, project_extra) : references_plain(specs);

    bytes geometry;
    std::vector<tree_spec> trees;
    // Part mapping: per layer (major 1) or per split sublayer, the original of each object, and
    // the objects of each original.
    std::vector<std::vector<std::uint32_t>> partLists;
    std::vector<std::vector<std::vector<std::uint32_t>>> originalLists;
    auto addOriginals = [&](std::vector<std::vector<std::uint32_t>>& parts, std::uint32_t original, std::uint32_t object,
                            std::uint32_t base) {
        if (parts.size() <= original - base)
            parts.resize(original - base + 1);
        parts[original - base].push_back(object);
    };
    for (const block_layer& layer : layers) {
        const bool heights = type_has_heights(layer.type);
        if (major == 1) {
            tree_spec tree;
            tree.has_heights = heights;
            const std::size_t leafCount = layer.sublayers.empty() ? 0 : layer.sublayers[0].leaves.size();
            std::uint32_t object = 0;
            std::vector<std::uint32_t> partList;
            std::vector<std::vector<std::uint32_t>> originals;
            for (std::size_t k = 0; k < leafCount; ++k) {
                leaf_spec leaf;
                leaf.bounds = layer.sublayers[0].leaves[k].bounds;
                for (const block_sublayer& sublayer : layer.sublayers) {
                    const block_leaf& source = sublayer.leaves.at(k);
                    leaf.counts.push_back(static_cast<std::uint16_t>(source.records.size()));
                    leaf.starts.push_back(static_cast<std::uint32_t>(geometry.size()));
                    for (std::size_t r = 0; r < source.records.size(); ++r) {
                        geometry.insert(geometry.end(), source.records[r].begin(), source.records[r].end());
                        if (layer.with_original) {
                            partList.push_back(source.originals.at(r));
                            addOriginals(originals, source.originals[r], object, 0);
                        }
                        ++object;
                    }
                }
                tree.leaves.push_back(leaf);
            }
            if (tree.leaves.size() == 1)
                tree.single_leaf = true;
            trees.push_back(tree);
            if (layer.with_original) {
                partLists.push_back(partList);
                originalLists.push_back(originals);
            }
            continue;
        }
        std::uint32_t object = 0;
        std::uint32_t base = 0;
        for (const block_sublayer& sublayer : layer.sublayers) {
            tree_spec tree;
            tree.has_heights = heights;
            std::vector<std::uint32_t> partList;
            std::vector<std::vector<std::uint32_t>> originals;
            for (const block_leaf& source : sublayer.leaves) {
                leaf_spec leaf;
                leaf.bounds = source.bounds;
                leaf.count = static_cast<std::uint16_t>(source.records.size());
                leaf.hint = leaf.count;
                leaf.start = static_cast<std::uint32_t>(geometry.size());
                for (std::size_t r = 0; r < source.records.size(); ++r) {
                    geometry.insert(geometry.end(), source.records[r].begin(), source.records[r].end());
                    if (layer.with_original) {
                        partList.push_back(source.originals.at(r));
                        addOriginals(originals, source.originals[r], object, base);
                    }
                    ++object;
                }
                tree.leaves.push_back(leaf);
            }
            if (tree.leaves.size() == 1)
                tree.single_leaf = true;
            trees.push_back(tree);
            if (layer.with_original) {
                partLists.push_back(partList);
                originalLists.push_back(originals);
                base += static_cast<std::uint32_t>(originals.size());
            }
        }
    }
    std::vector<std::pair<std::string, bytes>> sections{
        {"references", references},
        {"tree", major == 1 ? tree_per_layer(trees) : tree_per_sublayer(trees)},
        {"geometry", geometry}};
    if (!partLists.empty()) {
        sections.push_back({"part_to_original", part_to_original(partLists)});
        sections.push_back({"original_to_part", original_to_part(originalLists)});
    }
    sections.insert(sections.end(), extra.begin(), extra.end());
    return block(sections);
}

bytes sample_block(int major)
{
    const bool v1 = major == 1;
    const std::int32_t one = 65536;
    const std::uint8_t level = 2;
    const std::uint32_t height = 12 * one;
    auto square = [one](std::int32_t x, std::int32_t y) {
        return std::vector<point2>{{x, y}, {x + one, y}, {x + one, y + one}, {x, y + one}};
    };
    auto leaf = [](rect bounds, std::vector<bytes> records, std::vector<std::uint32_t> originals = {}) {
        return block_leaf{bounds, std::move(records), std::move(originals)};
    };
    const rect west{0, 0, 50, 100}, east{50, 0, 100, 100};
    std::vector<block_layer> layers{
        {"houses", "area", true,
         {{"0", {leaf(west, {area_record(square(0, 0), {{0, 3}}), area_record(square(one, 0), {{2, 2}})}, {0, 0}),
                 leaf(east, {area_record(square(0, one), {})}, {1})}},
          {"1", {leaf(west, {area_record(square(9 * one, 0), {{3, 1}})}, {2}),
                 leaf(east, {area_record(square(9 * one, one), {}), area_record(square(8 * one, one), {})}, {3, 3})}}}},
        {"towers", "area_with_height", false,
         {{"2", {leaf(west, {area_record(square(2 * one, 2 * one), {}, nullptr, &height)})}}}},
        {"floors", "area_with_level", false,
         {{"3", {leaf(west, {area_record(square(3 * one, 3 * one), {{1, 2}}, &level)})}}}},
        {"roads", "line_with_level", false,
         {{"4", {leaf(west, {line_record({{0, 0}, {5 * one, 70000}, {-3, 9 * one}}, &level, v1, 1, 2)}),
                 leaf(east, {line_record({{one, one}}, &level, v1)})}}}},
        {"paths", "line", false, {{"5", {leaf(east, {line_record({{0, 0}, {one, -one}}, nullptr, v1, 0, 1)})}}}},
        {"names", "text", false,
         {{"6", {leaf(west, {text_record({{0, 0, 0}, {one, one, 0}}, 0x12, 5, "Main Street"),
                             text_record({{one, 0, 0}}, 0x00, 1, "Park")})}}}},
        {"pois", "poi", false, {{"7", {leaf(east, {poi_record({one, one, 0}, 12), poi_record({2 * one, one, 0}, 13)})}}}},
        {"cafes", "poi_with_text", false,
         {{"8", {leaf(east, {poi_with_text_record({one, 2 * one, 0}, 1, 2, 3, "Cafe")})}}}},
        {"dots", "point", false, {{"9", {leaf(west, {point_record({one, one})})}}}},
    };
    const bytes indoor = indoor_section({{3, 1, {{3, 2}}}, {3, 2, {}}},
                                        {{2, true, {{0, 0}}}, {1, false, {{1, 1}}}});
    const std::string common = "<common><drawing_phases><phase_group_2d><phase name=\"flat\"/></phase_group_2d>"
                               "<phase_group_3d><phase name=\"3d\"/></phase_group_3d><phase_group_screen/>"
                               "</drawing_phases></common>";
    const std::string project = "<drawing_version_groups><drawing_version_group name=\"road\">"
                                "<drawing_version phase=\"flat\" style=\"s\" min_visible_scale=\"0\"/>"
                                "</drawing_version_group></drawing_version_groups>";
    return map_block(layers, major, {{"indoor", indoor}, {"model", bytes{1, 2, 3}}}, common, project);
}

} // namespace map_data
} // namespace datafile_builder
