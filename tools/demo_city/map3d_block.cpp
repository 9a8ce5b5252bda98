#include "tools/collada_writer/collada_writer.h"
#include "tools/datafile_builder/map_data_writer.h"
#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/city_plan.h"
#include "tools/demo_city/demo_style.h"
#include "tools/demo_city/road_network.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;
namespace md = datafile_builder::map_data;

// The map layer id of buildings (row of "map_layer"), the layer of the indoor plans' buildings.
constexpr std::uint32_t buildings_map_layer = 1;
// Stored z-level codes of the road graph that lift a road off the ground.
constexpr std::uint32_t bridge_code = 2, tunnel_code = 3;

// The values of one column of a table, in row order; none when the table or column is missing.
std::vector<db::cell> column_of(const city_tables& tables, const char* table, const char* column)
{
    const db::table* found = tables.find(table);
    if (found != nullptr)
        for (std::size_t c = 0; c < found->columns().size(); ++c)
            if (found->columns()[c].name == column)
                return found->values(c);
    return {};
}

std::uint32_t uint_at(const std::vector<db::cell>& cells, std::size_t i)
{
    if (i >= cells.size())
        return 0;
    if (const std::uint32_t* value = boost::get<std::uint32_t>(&cells[i]))
        return *value;
    if (const std::int32_t* value = boost::get<std::int32_t>(&cells[i]))
        return std::uint32_t(*value);
    if (const bool* value = boost::get<bool>(&cells[i]))
        return *value ? 1 : 0;
    return 0;
}

std::wstring text_at(const std::vector<db::cell>& cells, std::size_t i)
{
    if (i < cells.size())
        if (const std::wstring* value = boost::get<std::wstring>(&cells[i]))
            return *value;
    return std::wstring();
}

std::string map_utf8(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        const std::uint32_t u = std::uint32_t(c);
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

std::vector<md::point2> ring_of(const map_rect& r)
{
    return {{r.min_x, r.min_y}, {r.max_x, r.min_y}, {r.max_x, r.max_y}, {r.min_x, r.max_y}};
}

// The map's spatial tree: an even grid of leaves over the extent (and the water south of it),
// each leaf widened to the objects filed in it (see `put`). Every sublayer uses the same
// leaves, as the layer trees of major version 1 need.
class leaf_grid
{
public:
    explicit leaf_grid(const city_plan& plan)
        : plan_(plan), side_(plan.size == city_size::large ? 16 : 2), low_y_(-to_map_units(200))
    {
    }
    std::size_t count() const { return side_ * side_; }
    std::size_t leaf_of(map_point p) const
    {
        const auto cell = [this](std::int64_t v, std::int64_t low, std::int64_t high) {
            const std::int64_t i = (v - low) * std::int64_t(side_) / std::max<std::int64_t>(high - low, 1);
            return std::size_t(std::min<std::int64_t>(std::max<std::int64_t>(i, 0), std::int64_t(side_) - 1));
        };
        return cell(p.y, low_y_, plan_.height) * side_ + cell(p.x, 0, plan_.width);
    }
    md::rect bounds(std::size_t leaf) const
    {
        const std::int64_t c = std::int64_t(leaf % side_), r = std::int64_t(leaf / side_);
        const std::int64_t h = std::int64_t(plan_.height) - low_y_;
        md::rect out;
        out.min_x = std::int32_t(plan_.width * c / side_);
        out.max_x = std::int32_t(plan_.width * (c + 1) / side_);
        out.min_y = std::int32_t(low_y_ + h * r / side_);
        out.max_y = std::int32_t(low_y_ + h * (r + 1) / side_);
        return out;
    }
    // A sublayer with the grid's leaves, all empty.
    md::block_sublayer sublayer(const std::string& name) const
    {
        md::block_sublayer out{name, {}};
        for (std::size_t k = 0; k < count(); ++k)
            out.leaves.push_back(md::block_leaf{bounds(k), {}, {}});
        return out;
    }

private:
    const city_plan& plan_;
    std::size_t side_;
    std::int32_t low_y_;
};

// Files the record of an object covering `box` in the leaf of the box's centre, widening the
// leaf to cover the whole object.
md::block_leaf& put(md::block_sublayer& sublayer, const leaf_grid& grid, const map_rect& box, db::bytes record)
{
    md::block_leaf& leaf = sublayer.leaves[grid.leaf_of(box.centre())];
    leaf.bounds = {std::min(leaf.bounds.min_x, box.min_x), std::min(leaf.bounds.min_y, box.min_y),
                   std::max(leaf.bounds.max_x, box.max_x), std::max(leaf.bounds.max_y, box.max_y)};
    leaf.records.push_back(std::move(record));
    return leaf;
}

// Gives the k-th leaf of every sublayer the rectangle covering all of them, as a layer tree of
// major version 1 shares its leaves between the sublayers.
void share_leaf_bounds(md::block_layer& layer)
{
    for (std::size_t k = 0; k < layer.sublayers.at(0).leaves.size(); ++k) {
        md::rect all = layer.sublayers[0].leaves[k].bounds;
        for (const md::block_sublayer& sublayer : layer.sublayers) {
            const md::rect& r = sublayer.leaves.at(k).bounds;
            all = {std::min(all.min_x, r.min_x), std::min(all.min_y, r.min_y), std::max(all.max_x, r.max_x),
                   std::max(all.max_y, r.max_y)};
        }
        for (md::block_sublayer& sublayer : layer.sublayers)
            sublayer.leaves[k].bounds = all;
    }
}

map_rect box_of(map_point a, map_point b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Buildings at their footprints, as tall as their floors; every fourth one split in two parts
// that stand for one original.
md::block_layer buildings_layer(const city_plan& plan, const city_tables& tables, const leaf_grid& grid)
{
    const std::vector<db::cell> floors = column_of(tables, "bld_info", "elev_add");
    md::block_layer layer{"buildings", "area_with_height", true, {grid.sublayer("houses")}};
    md::block_sublayer& houses = layer.sublayers[0];
    for (std::uint32_t b = 1; b <= plan.buildings; ++b) {
        const map_rect foot = building_footprint(plan, b);
        const std::uint32_t height = std::uint32_t(to_map_units(3)) * std::max<std::uint32_t>(uint_at(floors, b - 1), 1);
        std::vector<map_rect> parts{foot};
        if (b % 4 == 0) {
            const std::int32_t middle = foot.centre().x;
            parts = {{foot.min_x, foot.min_y, middle, foot.max_y}, {middle, foot.min_y, foot.max_x, foot.max_y}};
        }
        // Both parts go to the leaf of the whole building.
        for (const map_rect& part : parts)
            put(houses, grid, foot, md::area_record(ring_of(part), {{0, 0}}, nullptr, &height)).originals.push_back(b - 1);
    }
    return layer;
}

// Water south of the city, a park in every sixth street block and the districts as strips
// from west to east.
md::block_layer areas_layer(const city_plan& plan, const leaf_grid& grid)
{
    md::block_layer layer{"areas", "area", false, {grid.sublayer("water"), grid.sublayer("parks"), grid.sublayer("districts")}};
    const map_rect river{-to_map_units(50), -to_map_units(180), plan.width + to_map_units(50), -to_map_units(60)};
    put(layer.sublayers[0], grid, river, md::area_record(ring_of(river), {{0, 0}}));

    const junction_grid roads = road_grid(plan);
    const std::int32_t inset = to_map_units(8);
    for (std::uint32_t block = 3; block < (roads.columns - 1) * (roads.rows - 1); block += 6) {
        const std::uint32_t c = block % (roads.columns - 1), r = block / (roads.columns - 1);
        const map_point low = junction_position(plan, c, r), high = junction_position(plan, c + 1, r + 1);
        const map_rect park{low.x + inset, low.y + inset, high.x - inset, high.y - inset};
        put(layer.sublayers[1], grid, park, md::area_record(ring_of(park), {{0, 0}}));
    }
    for (std::uint32_t d = 0; d < plan.districts; ++d) {
        const map_rect strip{0, std::int32_t(std::int64_t(plan.height) * d / plan.districts), plan.width,
                             std::int32_t(std::int64_t(plan.height) * (d + 1) / plan.districts)};
        put(layer.sublayers[2], grid, strip, md::area_record(ring_of(strip), {{0, 0}}));
    }
    return layer;
}

// One segment of the road graph: both directed edges of a street between two junctions.
struct road_segment
{
    const road_edge* edge = nullptr;   // the first edge met
    map_point from, to;                // along the map object's geometry
    bool one_way = true;
};

std::vector<road_segment> road_segments(const road_network& net)
{
    std::map<std::uint32_t, road_segment> by_number;
    for (const road_edge& edge : net.edges) {
        const std::uint32_t number = (edge.graph_id - 1) / 2;
        const auto found = by_number.find(number);
        if (found != by_number.end()) {
            found->second.one_way = false;
            continue;
        }
        const road_junction& a = net.junctions[edge.direct ? edge.from : edge.to];
        const road_junction& b = net.junctions[edge.direct ? edge.to : edge.from];
        by_number[number] = road_segment{&edge, {a.x, a.y}, {b.x, b.y}, true};
    }
    std::vector<road_segment> out;
    for (const auto& entry : by_number)
        out.push_back(entry.second);
    return out;
}

std::uint8_t level_of(const road_edge& edge)
{
    return edge.zlevel_from == bridge_code ? 1 : edge.zlevel_from == tunnel_code ? 255 : 0;
}

// The roads along the road graph (the ring road apart from the streets) and the streets' names
// along them.
std::vector<md::block_layer> road_layers(const city_plan& plan, const city_tables& tables, const leaf_grid& grid)
{
    const road_network net = make_road_network(plan, tables);
    const std::vector<db::cell> names = column_of(tables, "street", "name");
    const bool v1 = plan.map_version == 1;
    md::block_layer roads{"roads", "line_with_level", false, {grid.sublayer("ring"), grid.sublayer("streets")}};
    md::block_layer labels{"street_names", "text", false, {grid.sublayer("names")}};
    for (const road_segment& segment : road_segments(net)) {
        const road_edge& edge = *segment.edge;
        const map_rect box = box_of(segment.from, segment.to);
        const std::uint8_t level = level_of(edge);
        md::block_sublayer& target = roads.sublayers[edge.street == 0 ? 0 : 1];
        put(target, grid, box,
            md::line_record({{segment.from.x, segment.from.y}, {segment.to.x, segment.to.y}}, &level, v1,
                            segment.one_way ? 1 : 0, std::uint8_t(edge.road_class)));
        const std::wstring name = edge.street != 0 ? text_at(names, edge.street - 1) : std::wstring();
        if (!name.empty())
            put(labels.sublayers[0], grid, box,
                md::text_record({{segment.from.x, segment.from.y, 0}, {segment.to.x, segment.to.y, 0}}, 0x12,
                                std::uint16_t(edge.road_class), map_utf8(name)));
    }
    return {roads, labels};
}

// A point of interest for every filial with an address on the map, at its building, named
// after its organization.
md::block_layer poi_layer(const city_plan& plan, const city_tables& tables, const leaf_grid& grid)
{
    const std::vector<db::cell> fil_of_link = column_of(tables, "fil_address", "fil");
    const std::vector<db::cell> address_of_link = column_of(tables, "fil_address", "address");
    const std::vector<db::cell> address_oid = column_of(tables, "address_elem", "map_oid");
    const std::vector<db::cell> fil_org = column_of(tables, "fil", "org");
    const std::vector<db::cell> org_name = column_of(tables, "org", "name");
    md::block_layer layer{"pois", "poi_with_text", false, {grid.sublayer("filials")}};
    std::set<std::uint32_t> placed;
    for (std::size_t i = 0; i < fil_of_link.size(); ++i) {
        const std::uint32_t fil = uint_at(fil_of_link, i);
        const std::uint32_t building = uint_at(address_oid, uint_at(address_of_link, i) - 1);
        if (building == 0 || building > plan.buildings || !placed.insert(fil).second)
            continue;
        const map_point at = building_footprint(plan, building).centre();
        const std::wstring name = text_at(org_name, uint_at(fil_org, fil - 1) - 1);
        put(layer.sublayers[0], grid, box_of(at, at),
            md::poi_with_text_record({at.x, at.y, 0}, std::uint16_t(1 + fil % 8), 0, 1, map_utf8(name)));
    }
    return layer;
}

// The floors of the first building with indoor plans: one leaf per floor, each on the
// building's plan with the floor as its ordinal.
struct indoor_building
{
    std::uint32_t building = 0, floors = 0;
};

indoor_building first_indoor_building(const city_tables& tables)
{
    const std::vector<db::cell> buildings = column_of(tables, "indoor_plan", "building_map_oid");
    indoor_building out;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        const std::uint32_t b = uint_at(buildings, i);
        if (out.building == 0)
            out.building = b;
        if (b == out.building)
            ++out.floors;
    }
    return out;
}

md::block_layer indoor_layer(const city_plan& plan, const indoor_building& indoor)
{
    md::block_layer layer{"indoor", "area_with_level", false, {md::block_sublayer{"floors", {}}}};
    if (indoor.building == 0)
        return layer;
    const map_rect foot = building_footprint(plan, indoor.building);
    const std::int32_t wall = std::max<std::int32_t>((foot.max_x - foot.min_x) / 10, 1);
    for (std::uint32_t floor = 1; floor <= indoor.floors; ++floor) {
        const std::uint8_t level = std::uint8_t(floor);
        const map_rect hall{foot.min_x + wall, foot.min_y + wall, foot.max_x - wall, foot.max_y - wall};
        layer.sublayers[0].leaves.push_back(md::block_leaf{
            {foot.min_x, foot.min_y, foot.max_x, foot.max_y},
            {md::area_record(ring_of(foot), {{0, 0}}, &level), md::area_record(ring_of(hall), {{0, 0}}, &level)},
            {}});
    }
    return layer;
}

const char kDrawingPhases[] =
    "<drawing_phases><phase_group_2d><phase name=\"ground\"/><phase name=\"roads\"/></phase_group_2d>"
    "<phase_group_3d><phase name=\"3d\"/></phase_group_3d><phase_group_screen><phase name=\"labels\"/>"
    "</phase_group_screen></drawing_phases>";

const char* phase_of(const std::string& type)
{
    return type == "text" || type == "poi_with_text" ? "labels"
           : type == "area_with_height"            ? "3d"
           : type == "line_with_level"             ? "roads"
                                                   : "ground";
}

// The style name of the models of the buildings' sublayer.
const char kModelStyle[] = "buildings.houses.model";

// The drawing of each sublayer, named "layer.sublayer", in the view settings layout; the
// buildings' models are drawn in the 3D phase by their own style. Major version 1 names
// sublayers by their ordinals in the block, so the document does too.
std::string view_settings(const std::vector<md::block_layer>& layers, int major)
{
    std::ostringstream versions, groups, sublayers;
    std::uint32_t ordinal = 0;
    versions << "<drawing_version name=\"" << kModelStyle << "\"><lod phase=\"3d\" style=\"" << kModelStyle
             << "\" min_visible_scale=\"0\"/></drawing_version>";
    for (const md::block_layer& layer : layers)
        for (const md::block_sublayer& sublayer : layer.sublayers) {
            const std::string name = layer.name + "." + sublayer.name;
            versions << "<drawing_version name=\"" << name << "\"><lod phase=\"" << phase_of(layer.type) << "\" style=\"" << name
                     << "\" min_visible_scale=\"0\"/></drawing_version>";
            groups << "<drawing_version_group name=\"" << name << "\"><entry device_type=\"screen\" drawing_version=\""
                   << name << "\" identifiable=\"1\"";
            if (name + ".model" == kModelStyle)
                groups << " model_drawing_version=\"" << kModelStyle << "\"";
            groups << "/></drawing_version_group>";
            sublayers << "<sublayer drawing_version_group=\"" << name << "\" layer_name=\"" << layer.name
                      << "\" sublayer_name=\"" << (major == 1 ? std::to_string(ordinal) : sublayer.name) << "\"/>";
            ++ordinal;
        }
    return std::string("<view_settings>") + kDrawingPhases + "<drawing_versions>" +
           versions.str() + "</drawing_versions><drawing_version_groups>" + groups.str() +
           "</drawing_version_groups><sublayers>" + sublayers.str() + "</sublayers></view_settings>";
}

// The same settings in the references layout of major version 1: the phases in "common", one
// drawing version group per sublayer in "project".
void references_view_settings(const std::vector<md::block_layer>& layers, std::string& common, std::string& project)
{
    common = std::string("<common>") + kDrawingPhases + "</common>";
    std::ostringstream xml;
    xml << "<drawing_version_groups>";
    for (const md::block_layer& layer : layers)
        for (const md::block_sublayer& sublayer : layer.sublayers)
            xml << "<drawing_version_group name=\"" << layer.name << "." << sublayer.name
                << "\"><drawing_version phase=\"" << phase_of(layer.type) << "\" style=\"" << layer.name << "." << sublayer.name
                << "\" min_visible_scale=\"0\"/></drawing_version_group>";
    xml << "</drawing_version_groups>";
    project = xml.str();
}

// "objects.xml" and one model, a house with a red roof from the COLLADA writer, standing for
// building 10 and every hundredth after it (a building's object number in the buildings layer
// is its building number).
db::bytes models_block(const city_plan& plan)
{
    // A unit house of 1 m, in metres as models are: the reader brings it into scene units (the
    // map's 16.16 units), then the building's matrix stretches it over the footprint and to a
    // height of 24 m and moves it to the footprint's corner, given in scene units.
    const std::string model = collada_writer::write(collada_writer::twoMaterialHouse(1, 1, 0.7f, 1));
    const double scene_unit = 65536.0; // map units a scene unit
    std::ostringstream xml;
    xml.precision(9);
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?><buildings>";
    for (std::uint32_t b = 10; b <= plan.buildings; b += 100) {
        const map_rect foot = building_footprint(plan, b);
        xml << "<building><matrix>" << double(foot.max_x - foot.min_x) / map_units_per_metre << " 0 0 "
            << foot.min_x / scene_unit << " 0 " << double(foot.max_y - foot.min_y) / map_units_per_metre << " 0 "
            << foot.min_y / scene_unit << " 0 0 24 0 0 0 0 1</matrix><parts>";
        xml << "<part layer_id=\"1\" object_id=\"" << b << "\" model=\"models/house.dae\"/></parts></building>";
    }
    xml << "</buildings>";
    return md::packed_files({{"objects.xml", xml.str()}, {"models/house.dae", model}});
}

// The style of every sublayer ("layer.sublayer", as the view settings name it) and the
// letters its labels and captions need: the streets' and organizations' names.
db::directory style_of(const std::vector<md::block_layer>& layers, const city_tables& tables)
{
    std::vector<map_style_use> uses;
    for (const md::block_layer& layer : layers)
        for (const md::block_sublayer& sublayer : layer.sublayers)
            uses.push_back({layer.name + "." + sublayer.name, layer.type});
    uses.push_back({kModelStyle, "model"});
    std::set<wchar_t> seen;
    std::wstring letters;
    for (const char* table : {"street", "org"})
        for (const db::cell& cell : column_of(tables, table, "name"))
            if (const std::wstring* name = boost::get<std::wstring>(&cell))
                for (const wchar_t c : *name)
                    if (seen.insert(c).second)
                        letters += c;
    return demo_style_block(uses, letters);
}

} // namespace

db::directory generate_map3d(const city_plan& plan, const city_tables& tables)
{
    const leaf_grid grid(plan);
    std::vector<md::block_layer> layers{buildings_layer(plan, tables, grid), areas_layer(plan, grid)};
    for (md::block_layer& layer : road_layers(plan, tables, grid))
        layers.push_back(std::move(layer));
    layers.push_back(poi_layer(plan, tables, grid));
    for (md::block_layer& layer : layers)
        share_leaf_bounds(layer);
    const indoor_building indoor = first_indoor_building(tables);
    layers.push_back(indoor_layer(plan, indoor));

    std::vector<std::pair<std::string, db::bytes>> extra;
    if (indoor.building != 0) {
        std::uint32_t indoor_sublayer = 0;
        for (std::size_t l = 0; l + 1 < layers.size(); ++l)
            indoor_sublayer += std::uint32_t(layers[l].sublayers.size());
        md::indoor_sublayer floors{indoor_sublayer, false, {}};
        for (std::uint32_t floor = 1; floor <= indoor.floors; ++floor)
            floors.entries.push_back({0, std::int32_t(floor)});
        extra.push_back({"indoor", md::indoor_section({{buildings_map_layer, indoor.building, {}}}, {floors})});
    }
    std::string common, project;
    if (plan.map_version == 1)
        references_view_settings(layers, common, project);
    const std::string view = view_settings(layers, plan.map_version);

    db::directory out;
    out.add("map3d_map", md::map_block(layers, plan.map_version, extra, common, project))
        .add("map3d_version", md::map_version_document(plan.map_version))
        .add("map3d_view", db::bytes(view.begin(), view.end()))
        .add("_MODELS", models_block(plan))
        .add("_GRAPHLIB_NG", style_of(layers, tables));
    return out;
}

} // namespace demo_city
