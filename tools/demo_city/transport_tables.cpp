#include "tools/demo_city/demo_columns.h"
#include "tools/demo_city/table_groups.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace demo_city {

namespace {

namespace db = datafile_builder;

using namespace column_kinds;

// The "uid_gtk" of each table's rows, so that uids of different tables never meet.
constexpr std::uint32_t ctr_route_gtk = 0x7401, ctr_station_gtk = 0x7402, ctr_st_stop_gtk = 0x7403,
                        tr_route_gtk = 0x7404, station_name_gtk = 0x7405;
// Map layers (rows of "map_layer"): platforms are drawn on the stopping-platform layer with its
// hash multiplier and addend; route segments run along roads.
constexpr std::uint32_t platform_layer = 6, road_layer = 2;
constexpr std::uint32_t platform_mul = 17, platform_add = 2;
constexpr std::uint32_t road_mul = std::uint32_t(-2000003), road_add = 11;
// Route type of the metro.
constexpr std::uint32_t metro_type = 5;

// The network every table below describes: stations with their platforms, routes with the
// stations they serve in order, trips running a route forwards or backwards.
struct network
{
    std::vector<std::wstring> station_names;            // [station - 1]
    std::vector<std::uint32_t> station_city;            // [station - 1]
    std::vector<std::uint32_t> first_platform, platform_count; // [station - 1]
    std::vector<std::vector<std::uint32_t>> route_stations;   // [route - 1]
    std::vector<std::uint32_t> route_type;               // [route - 1]
    std::vector<std::uint32_t> trip_route;               // [trip - 1], ascending
    std::vector<bool> trip_backwards;                    // [trip - 1]
};

network draw_network(const city_plan& plan, std::mt19937& rng)
{
    network net;
    const std::uint32_t stations = plan.stations;
    for (std::uint32_t s = 1; s <= stations; ++s) {
        net.station_names.push_back(pick_name(rng, s % 2 == 1) + L" " + std::to_wstring(s));
        // Three quarters in the default city 1, the rest spread over the others.
        net.station_city.push_back(plan.cities < 2 || s <= stations * 3 / 4 ? 1 : 2 + s % (plan.cities - 1));
    }
    // Every station gets at least one platform; the rest go to stations drawn at random.
    std::vector<std::uint32_t> counts(stations, stations != 0 && plan.platforms >= stations ? 1 : 0);
    for (std::uint32_t p = stations; p < plan.platforms && stations != 0; ++p)
        ++counts[draw_between(rng, 0, stations - 1)];
    std::uint32_t next = 1;
    for (std::uint32_t s = 0; s < stations; ++s) {
        net.first_platform.push_back(next);
        net.platform_count.push_back(counts[s]);
        next += counts[s];
    }
    for (std::uint32_t r = 1; r <= plan.routes && stations >= 2; ++r) {
        const std::uint32_t length = std::min<std::uint32_t>(stations, draw_between(rng, 2, 6));
        std::set<std::uint32_t> chosen;
        std::vector<std::uint32_t> order;
        while (order.size() < length) {
            const std::uint32_t s = draw_between(rng, 1, stations);
            if (chosen.insert(s).second)
                order.push_back(s);
        }
        net.route_stations.push_back(order);
        net.route_type.push_back(r == 1 ? metro_type : 1 + r % 4);
    }
    const std::uint32_t routes = std::uint32_t(net.route_stations.size());
    for (std::uint32_t t = 0; t < plan.trips && routes != 0; ++t) {
        const std::uint32_t route = std::uint32_t(std::uint64_t(t) * routes / plan.trips) + 1;
        net.trip_backwards.push_back(!net.trip_route.empty() && net.trip_route.back() == route &&
                                     !net.trip_backwards.back());
        net.trip_route.push_back(route);
    }
    return net;
}

// A station's platform that a trip stops at: the first one forwards, the last backwards.
std::uint32_t platform_of(const network& net, std::uint32_t station, bool backwards)
{
    return net.first_platform[station - 1] + (backwards ? net.platform_count[station - 1] - 1 : 0);
}

// A map object after the buildings for a route to run along (the first one when there is none).
std::uint32_t draw_road_object(const city_plan& plan, std::mt19937& rng)
{
    return draw_between(rng, plan.buildings + 1, std::max(plan.buildings + 1, plan.map_objects));
}

void add_stations(const city_plan& plan, const network& net, std::mt19937& rng, city_tables& tables)
{
    std::set<std::uint32_t> metro_stations;
    for (std::size_t r = 0; r < net.route_stations.size(); ++r)
        if (net.route_type[r] == metro_type)
            metro_stations.insert(net.route_stations[r].begin(), net.route_stations[r].end());
    db::table ctr_station = uid_table(), station_name = uid_table();
    db::table ctr_alias = alias_table("station"), alias = alias_table("station");
    ctr_station.column(demo_column("name", wide, separate))
        .column(demo_column("av_weight", u32, separate))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("city", u32, grouped))
        .column(demo_column("importance", u32, grouped));
    station_name.column(demo_column("name", wide, separate))
        .column(demo_column("is_metro", flag, grouped))
        .column(demo_column("av_weight", u32, separate))
        .column(demo_column("importance", u32, grouped));
    for (std::uint32_t s = 1; s <= plan.stations; ++s) {
        const bool metro = metro_stations.count(s) != 0;
        const std::uint32_t weight = draw_between(rng, 30, 600), importance = draw_between(rng, 0, 9);
        ctr_station.row({ctr_station_gtk, s, net.station_names[s - 1], weight, metro ? 1u : 2u,
                         net.station_city[s - 1], importance});
        station_name.row({station_name_gtk, s, net.station_names[s - 1], metro, weight, importance});
        for (std::uint32_t a = 0; a < s % 3; ++a) {
            const std::wstring text = pick_name(rng, a == 0) + L" \u2116" + std::to_wstring(s);
            ctr_alias.row({s, text});
            alias.row({s, text});
        }
    }
    tables.add("ctr_station", ctr_station);
    tables.add("ctr_station_alias", ctr_alias);
    tables.add("station_name", station_name);
    tables.add("station_alias", alias);

    db::table platforms = uid_table();
    platforms.column(demo_column("station", u32, grouped, true))
        .column(demo_column("layer", u32, grouped))
        .column(demo_column("oid", u32, separate))
        .column(demo_column("elevated", flag, grouped))
        .column(demo_column("map_hash", u32, separate));
    db::index_spec station_to_map = demo_index();
    for (std::uint32_t s = 1; s <= plan.stations; ++s) {
        std::vector<std::uint32_t> bays;
        for (std::uint32_t p = net.first_platform[s - 1]; p < net.first_platform[s - 1] + net.platform_count[s - 1]; ++p) {
            platforms.row({ctr_st_stop_gtk, p, s, platform_layer, p, p % 5 == 0, p * platform_mul + platform_add});
            bays.push_back(p);
        }
        if (!bays.empty())
            station_to_map.groups.emplace_back(s, bays);
    }
    tables.add("ctr_st_stop", platforms);
    tables.add("station_to_map", station_to_map);
}

void add_routes(const city_plan& plan, const network& net, std::mt19937& rng, city_tables& tables)
{
    static const wchar_t* const kColors[] = {L"#D32F2F", L"#1976D2", L"#388E3C", L"#FBC02D"};
    db::table ctr_route = uid_table(), tr_route = uid_table(), alias = alias_table("ctr_route"), keystop;
    ctr_route.column(demo_column("city", u32, grouped))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("name", wide, grouped))
        .column(demo_column("entr_info_icon", u32, grouped))
        .column(demo_column("color_code", wide, grouped))
        .column(demo_column("interval", u32, separate))
        .column(demo_column("map_hash", u32, separate));
    tr_route.column(demo_column("name", wide, grouped))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("first", u32, separate))
        .column(demo_column("last", u32, separate));
    keystop.column(demo_column("route", u32, grouped, true))
        .column(demo_column("station", u32, separate))
        .column(demo_column("bold", flag, separate));
    for (std::uint32_t r = 1; r <= net.route_stations.size(); ++r) {
        const std::vector<std::uint32_t>& stations = net.route_stations[r - 1];
        const std::uint32_t type = net.route_type[r - 1];
        const std::wstring name = std::to_wstring(r) + L" " + pick_name(rng, r % 2 == 1);
        // The route runs in the city of its first station.
        const std::uint32_t city = net.station_city[stations.front() - 1];
        const std::uint32_t road = draw_road_object(plan, rng);
        ctr_route.row({ctr_route_gtk, r, city, type, name, r % 3, kColors[r % 4], draw_between(rng, 3, 30),
                       road * road_mul + road_add});
        tr_route.row({tr_route_gtk, r, name, type, stations.front(), stations.back()});
        if (r % 2 == 0)
            alias.row({r, L"\u043c\u0430\u0440\u0448\u0440\u0443\u0442 " + std::to_wstring(r)});
        for (std::size_t i = 0; i < stations.size(); ++i)
            if (i == 0 || i + 1 == stations.size() || i % 2 == 1)
                keystop.row({r, stations[i], i == 0 || i + 1 == stations.size()});
    }
    tables.add("ctr_route", ctr_route);
    tables.add("ctr_route_alias", alias);
    tables.add("tr_route", tr_route);
    tables.add("ctr_keystop", keystop);
}

void add_trips(const city_plan& plan, const network& net, std::mt19937& rng, city_tables& tables)
{
    db::table trips, stops, segments;
    trips.column(demo_column("route", u32, grouped, true))
        .column(demo_column("type", u32, grouped))
        .column(demo_column("name", wide, grouped));
    stops.column(demo_column("rt_trip", u32, grouped, true))
        .column(demo_column("st_stop", u32, separate))
        .column(demo_column("weight", u32, separate))
        .column(demo_column("distance", u32, separate));
    segments.column(demo_column("rt_stop", u32, grouped, true))
        .column(demo_column("layer", u32, grouped))
        .column(demo_column("oid", u32, separate));
    std::map<std::uint32_t, std::set<std::uint32_t>> routes_of_bay;
    std::uint32_t stop_row = 0;
    for (std::uint32_t t = 1; t <= net.trip_route.size(); ++t) {
        const std::uint32_t route = net.trip_route[t - 1];
        const bool backwards = net.trip_backwards[t - 1];
        std::vector<std::uint32_t> stations = net.route_stations[route - 1];
        if (backwards)
            std::reverse(stations.begin(), stations.end());
        const std::wstring& last_name = net.station_names[stations.back() - 1];
        trips.row({route, backwards ? 2u : 1u, t % 4 == 3 ? std::wstring() : L"\u2192 " + last_name});
        std::uint32_t weight = 0, distance = 0;
        for (const std::uint32_t station : stations) {
            if (net.platform_count[station - 1] == 0)
                continue;
            const std::uint32_t platform = platform_of(net, station, backwards);
            stops.row({t, platform, weight, distance});
            routes_of_bay[platform].insert(route);
            ++stop_row;
            for (std::uint32_t k = draw_between(rng, 1, 2); k > 0; --k)
                segments.row({stop_row, road_layer, draw_road_object(plan, rng)});
            weight += draw_between(rng, 60, 300);
            distance += draw_between(rng, 300, 2000);
        }
    }
    tables.add("ctr_route_trip", trips);
    tables.add("ctr_rt_stop", stops);
    tables.add("ctr_segment", segments);

    tables.add("mapbay_to_route", demo_index(routes_of_bay));
}

} // namespace

void add_transport_tables(const city_plan& plan, city_tables& tables)
{
    std::mt19937 rng = plan.rng("transport");
    const network net = draw_network(plan, rng);
    add_stations(plan, net, rng, tables);
    add_routes(plan, net, rng, tables);
    add_trips(plan, net, rng, tables);
}

} // namespace demo_city
