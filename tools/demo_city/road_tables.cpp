#include "tools/demo_city/city_layout.h"
#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/road_network.h"
#include "tools/demo_city/table_groups.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <map>
#include <utility>

namespace demo_city {

namespace {

namespace db = datafile_builder;
using namespace column_kinds;

// Rows of "route_edge_type" and "route_road_class", as listed below.
enum edge_type : std::uint32_t { no_type = 0, circle_type, link_type, bridge_type };
enum road_class : std::uint32_t { ring_class = 1, link_class, main_class, one_way_class, local_class };

// Stored z-level codes: level 1 (a bridge) and level -1 (a tunnel).
constexpr std::uint32_t bridge_level = 2, tunnel_level = 3;

// How the edges of one street line look.
struct line_style
{
    std::uint32_t map_oid = 0;
    std::uint32_t street = 0;
    std::uint32_t road_class = 0;
    std::uint32_t type = no_type;
    bool forward = true, backward = true;   // along / against the line's geometry
};

std::vector<std::uint32_t> map_oids_of(const city_tables& tables, const char* name)
{
    std::vector<std::uint32_t> out;
    const db::table* table = tables.find(name);
    if (table == nullptr)
        return out;
    for (std::size_t c = 0; c < table->columns().size(); ++c)
        if (table->columns()[c].name == "map_oid")
            for (const db::cell& cell : table->values(c))
                if (const std::uint32_t* oid = boost::get<std::uint32_t>(&cell))
                    out.push_back(*oid);
    return out;
}

class network_builder
{
public:
    network_builder(const city_plan& plan, const city_tables& tables)
        : plan_(plan), roads_(map_oids_of(tables, "geo_umlrroad")), streets_(map_oids_of(tables, "geo_umlrulic"))
    {
        const junction_grid grid = road_grid(plan);
        net_.columns = grid.columns;
        net_.rows = grid.rows;
    }

    road_network build()
    {
        for (std::uint32_t r = 0; r < net_.rows; ++r)
            for (std::uint32_t c = 0; c < net_.columns; ++c) {
                const map_point at = junction_position(plan_, c, r);
                net_.junctions.push_back({at.x, at.y});
            }
        add_ring();
        for (std::uint32_t r = 1; r + 1 < net_.rows; ++r)
            add_row(r);
        for (std::uint32_t c = 1; c + 1 < net_.columns; ++c)
            add_column(c);
        link_turns();
        add_maneuvers();
        return std::move(net_);
    }

private:
    std::uint32_t junction(std::uint32_t c, std::uint32_t r) const { return r * net_.columns + c; }

    // The map object of the next street line: road geometries and street geometries in turn.
    std::uint32_t next_carrier()
    {
        const std::uint32_t line = lines_++;
        const std::vector<std::uint32_t>& pool = line % 2 == 0 || streets_.empty() ? roads_ : streets_;
        return pool.empty() ? 0 : pool[(line / 2) % pool.size()];
    }

    void add_edge(std::uint32_t from, std::uint32_t to, bool direct, const line_style& style, std::uint32_t segment,
                  std::uint32_t type, std::uint32_t level)
    {
        road_edge edge;
        edge.from = from;
        edge.to = to;
        edge.map_oid = style.map_oid;
        edge.direct = direct;
        edge.road_class = type == link_type ? std::uint32_t(link_class) : style.road_class;
        edge.street = style.street;
        edge.type = type;
        edge.graph_id = 2 * segment + (direct ? 1 : 2);
        edge.zlevel_from = edge.zlevel_to = level;
        edge.subclass = (segment + edge.road_class) % 5;
        edges_by_ends_[{from, to}] = std::uint32_t(net_.edges.size());
        net_.edges.push_back(edge);
    }

    // One segment a -> b (the direction of the line's geometry): its edges in both allowed directions.
    void add_segment(std::uint32_t a, std::uint32_t b, const line_style& style, std::uint32_t type, std::uint32_t level)
    {
        const std::uint32_t segment = segments_++;
        if (style.forward)
            add_edge(a, b, true, style, segment, type, level);
        if (style.backward)
            add_edge(b, a, false, style, segment, type, level);
    }

    // The outer ring, one way round, stored in its driving direction.
    void add_ring()
    {
        line_style ring;
        ring.map_oid = next_carrier();
        ring.road_class = ring_class;
        ring.backward = false;
        const std::uint32_t top = net_.rows - 1, right = net_.columns - 1;
        for (std::uint32_t c = 0; c < right; ++c)
            add_segment(junction(c, top), junction(c + 1, top), ring, circle_type, 0);
        for (std::uint32_t r = top; r > 0; --r)
            add_segment(junction(right, r), junction(right, r - 1), ring, circle_type, 0);
        for (std::uint32_t c = right; c > 0; --c)
            add_segment(junction(c, 0), junction(c - 1, 0), ring, circle_type, 0);
        for (std::uint32_t r = 0; r < top; ++r)
            add_segment(junction(0, r), junction(0, r + 1), ring, circle_type, 0);
    }

    // An inner street line: the next street of the plan, one-way ones driven `along` their geometry.
    line_style inner_line(bool one_way, bool along, bool main)
    {
        line_style style;
        style.map_oid = next_carrier();
        style.street = 1 + street_lines_++ % std::max<std::uint32_t>(plan_.streets, 1);
        style.road_class = one_way ? one_way_class : main ? main_class : local_class;
        style.forward = !one_way || along;
        style.backward = !one_way || !along;
        return style;
    }

    // A west-east street; every third one is one-way, their directions alternating. Its first
    // and last segments are links to the ring; some segments run in tunnels.
    void add_row(std::uint32_t r)
    {
        const line_style style = inner_line(r % 3 == 1, (r / 3) % 2 == 0, r % 3 == 0);
        for (std::uint32_t c = 0; c + 1 < net_.columns; ++c) {
            const bool link = c == 0 || c + 2 == net_.columns;
            const bool tunnel = !link && (c * 3 + r) % 11 == 0;
            add_segment(junction(c, r), junction(c + 1, r), style, link ? link_type : no_type,
                        tunnel ? tunnel_level : 0);
        }
    }

    // A south-north street; every fourth one is one-way. Links at both ends, some bridges.
    void add_column(std::uint32_t c)
    {
        const line_style style = inner_line(c % 4 == 2, (c / 4) % 2 == 0, c % 4 == 0);
        for (std::uint32_t r = 0; r + 1 < net_.rows; ++r) {
            const bool link = r == 0 || r + 2 == net_.rows;
            const bool bridge = !link && (c + 2 * r) % 5 == 0;
            add_segment(junction(c, r), junction(c, r + 1), style, link ? link_type : bridge ? bridge_type : no_type,
                        bridge ? bridge_level : 0);
        }
    }

    // Every other edge turns to its straight continuation, where there is one.
    void link_turns()
    {
        for (std::size_t i = 0; i < net_.edges.size(); i += 2) {
            road_edge& edge = net_.edges[i];
            const std::int64_t step = std::int64_t(edge.to) - std::int64_t(edge.from);
            const std::int64_t next = std::int64_t(edge.to) + step;
            const bool same_line = step == 1 || step == -1 ? next / net_.columns == edge.to / net_.columns
                                                            : next >= 0 && next < std::int64_t(net_.junctions.size());
            if (!same_line || next < 0)
                continue;
            const auto found = edges_by_ends_.find({edge.to, std::uint32_t(next)});
            if (found != edges_by_ends_.end())
                edge.turn_to = found->second + 1;
        }
    }

    const wchar_t* turn_text(const road_edge& in, const road_edge& out, bool russian) const
    {
        const road_junction &a = net_.junctions[in.from], &b = net_.junctions[in.to], &c = net_.junctions[out.to];
        const std::int64_t cross =
            std::int64_t(b.x - a.x) * (c.y - b.y) - std::int64_t(b.y - a.y) * (c.x - b.x);
        if (cross > 0)
            return russian ? L"\u041f\u043e\u0432\u0435\u0440\u043d\u0438\u0442\u0435 \u043d\u0430\u043b\u0435\u0432\u043e"
                           : L"Turn left";
        if (cross < 0)
            return russian ? L"\u041f\u043e\u0432\u0435\u0440\u043d\u0438\u0442\u0435 \u043d\u0430\u043f\u0440\u0430\u0432\u043e"
                           : L"Turn right";
        return russian ? L"\u041f\u0440\u044f\u043c\u043e" : L"Go straight on";
    }

    // Every fifth edge: a catch-all text, then a text for each edge arriving at its start
    // (U-turns left out), the arriving edges ascending.
    void add_maneuvers()
    {
        std::vector<std::vector<std::uint32_t>> arriving(net_.junctions.size());
        for (std::uint32_t i = 0; i < net_.edges.size(); ++i)
            arriving[net_.edges[i].to].push_back(i);
        for (std::uint32_t i = 4; i < net_.edges.size(); i += 5) {
            const road_edge& out = net_.edges[i];
            const bool russian = i % 2 == 0;
            net_.maneuvers.push_back(
                {0, i + 1, russian ? L"\u0414\u0435\u0440\u0436\u0438\u0442\u0435\u0441\u044c \u043f\u0440\u0430\u0432\u0435\u0435"
                                   : L"Keep right"});
            for (const std::uint32_t in : arriving[out.from])
                if (net_.edges[in].from != out.to)
                    net_.maneuvers.push_back({in + 1, i + 1, turn_text(net_.edges[in], out, russian)});
        }
    }

    const city_plan& plan_;
    const std::vector<std::uint32_t> roads_, streets_;
    road_network net_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> edges_by_ends_;
    std::uint32_t lines_ = 0, street_lines_ = 0, segments_ = 0;
};

db::table name_code_table(const std::vector<name_and_code>& rows)
{
    db::table table;
    table.column(demo_column("name", wide, separate)).column(demo_column("code", wide, separate));
    for (const name_and_code& row : rows)
        table.row({std::wstring(row.name), std::wstring(row.code)});
    return table;
}

} // namespace

const std::vector<name_and_code>& demo_edge_types()
{
    static const std::vector<name_and_code> types = {
        {L"\u041a\u043e\u043b\u044c\u0446\u0435\u0432\u0430\u044f \u0434\u043e\u0440\u043e\u0433\u0430", L"Circle"},
        {L"\u0421\u044a\u0435\u0437\u0434", L"Link"},
        {L"Bridge", L"Bridge"},
    };
    return types;
}

const std::vector<name_and_code>& demo_road_classes()
{
    static const std::vector<name_and_code> classes = {
        {L"\u0410\u0432\u0442\u043e\u043c\u0430\u0433\u0438\u0441\u0442\u0440\u0430\u043b\u044c", L"7"},
        {L"\u0421\u044a\u0435\u0437\u0434\u044b \u0438 \u0440\u0430\u0437\u0432\u044f\u0437\u043a\u0438", L"6"},
        {L"Main street", L"5"},
        {L"\u041e\u0434\u043d\u043e\u0441\u0442\u043e\u0440\u043e\u043d\u043d\u044f\u044f \u0443\u043b\u0438\u0446\u0430", L"4"},
        {L"Local street", L"3"},
        {L"\u041f\u0440\u043e\u0435\u0437\u0434", L"2"},
        {L"Service road", L"1"},
        {L"\u041f\u0435\u0448\u0435\u0445\u043e\u0434\u043d\u0430\u044f \u0437\u043e\u043d\u0430", L"0"},
    };
    return classes;
}

road_network make_road_network(const city_plan& plan, const city_tables& tables)
{
    return network_builder(plan, tables).build();
}

void add_road_tables(const city_plan& plan, city_tables& tables)
{
    const road_network net = make_road_network(plan, tables);
    db::table edges;
    edges.column(demo_column("map_oid", u32, separate))
        .column(demo_column("class", u32, grouped))
        .column(demo_column("direct", flag, separate))
        .column(demo_column("street", u32, separate))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("turn_to", u32, separate))
        .column(demo_column("graph_id", u32, separate))
        .column(demo_column("zlevel_from", u32, separate))
        .column(demo_column("zlevel_to", u32, separate))
        .column(demo_column("subclass", u32, separate));
    for (const road_edge& e : net.edges)
        edges.row({e.map_oid, e.road_class, e.direct, e.street, e.type, e.turn_to, e.graph_id, e.zlevel_from,
                   e.zlevel_to, e.subclass});
    db::table maneuvers;
    maneuvers.column(demo_column("route_edge_to", u32, separate, true))
        .column(demo_column("route_edge_from", u32, separate))
        .column(demo_column("description", wide, separate));
    for (const road_maneuver& m : net.maneuvers)
        maneuvers.row({m.to_edge, m.from_edge, m.description});
    tables.add("route_edge", edges);
    tables.add("route_edge_type", name_code_table(demo_edge_types()));
    tables.add("route_road_class", name_code_table(demo_road_classes()));
    tables.add("route_maneuver_desc", maneuvers);
}

} // namespace demo_city
