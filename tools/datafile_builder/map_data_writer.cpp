#include "tools/datafile_builder/map_data_writer.h"

#include <algorithm>
#include <sstream>

namespace datafile_builder {
namespace map_data {

namespace {

void append(bytes& out, const bytes& part)
{
    out.insert(out.end(), part.begin(), part.end());
}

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

} // namespace map_data
} // namespace datafile_builder
