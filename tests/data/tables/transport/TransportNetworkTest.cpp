#include "tests/data/tables/transport/TransportFixture.h"

#include "data/tables/transport/tbl_ctr_keystop.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_route_alias.h"
#include "data/tables/transport/tbl_ctr_route_trip.h"
#include "data/tables/transport/tbl_ctr_rt_stop.h"
#include "data/tables/transport/tbl_ctr_segment.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"
#include "data/tables/transport/tbl_ctr_station.h"
#include "data/tables/transport/tbl_ctr_station_alias.h"
#include "data/tables/transport/tbl_station_alias.h"
#include "data/tables/transport/tbl_station_name.h"
#include "data/tables/transport/tbl_tr_route.h"

#include <boost/function/function_base.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace transport_fixture;
using VortData::tbl_tr_route;

namespace {

// Routes 1 "A1" .. 4 "B4"; station 1 has bays 101 and 102 (sharing route 2), station 2 bay 103
// that no route serves, station 3 no bays; bay 104 (of no station) serves route 4.
demo_city::city_tables route_network(bool with_station_names, bool with_indexes)
{
    db::table route;
    route.column(spec("name", wide, grouped))
        .column(spec("type", u32, grouped))
        .column(spec("first", u32, separate))
        .column(spec("last", u32, separate));
    route.row({L"A1", 1u, 1u, 3u}).row({L"A2", 2u, 2u, 1u}).row({L"B3", 3u, 3u, 2u}).row({L"B4", 5u, 1u, 0u});
    demo_city::city_tables tables;
    tables.add("tr_route", route);
    if (with_station_names) {
        db::table station;
        station.column(spec("name", wide, separate)).column(spec("is_metro", flag, grouped)).column(spec("av_weight", u32, separate));
        station.row({L"North", false, 1u}).row({L"\u042e\u0433", false, 2u}).row({L"East", true, 3u});
        tables.add("station_name", station);
    }
    if (with_indexes) {
        db::index_spec station_to_map, mapbay_to_route;
        station_to_map.groups = {{1, {101, 102}}, {2, {103}}};
        mapbay_to_route.groups = {{101, {2, 3}}, {102, {1, 2}}, {104, {4, 4}}};
        tables.add("station_to_map", station_to_map);
        tables.add("mapbay_to_route", mapbay_to_route);
    }
    return tables;
}

struct route_visit
{
    std::uint32_t row;
    std::wstring name;
    std::uint32_t type;
    bool operator==(const route_visit& o) const { return row == o.row && name == o.name && type == o.type; }
};

// The routes a walk delivers, stopping after `stop_at`; checks the count it returns.
template <class Walk>
std::vector<route_visit> walked(Walk walk, std::uint32_t stop_at = 0)
{
    std::vector<route_visit> seen;
    const std::uint32_t count = walk([&](std::uint32_t row, const wchar_t* name, std::uint32_t type) {
        seen.push_back({row, name, type});
        return row != stop_at;
    });
    EXPECT_EQ(count, seen.size());
    return seen;
}

std::vector<unsigned int> list_of(const tbl_tr_route::route_list& list)
{
    return list ? *list : std::vector<unsigned int>{999};
}

} // namespace

TEST(TransportTrRoute, RouteListsOfBaysAndStations)
{
    auto db = open_database(route_network(true, true));
    const auto& routes = *db->get_table<tbl_tr_route>();
    const std::vector<unsigned int> null_list{999};
    const struct
    {
        std::uint32_t station;
        std::vector<unsigned int> routes;
    } stations[] = {{1, {1, 2, 3}}, {2, {}}, {3, null_list}, {9, null_list}};
    for (const auto& s : stations) {
        SCOPED_TRACE(s.station);
        EXPECT_EQ(list_of(routes.routes_of_station(s.station)), s.routes);
        EXPECT_EQ(routes.station_route_count(s.station), s.routes == null_list ? 0u : s.routes.size());
    }
    const struct
    {
        std::uint32_t bay;
        std::vector<unsigned int> routes;
    } bays[] = {{101, {2, 3}}, {104, {4}}, {103, null_list}, {1, null_list}};
    for (const auto& b : bays) {
        SCOPED_TRACE(b.bay);
        EXPECT_EQ(list_of(routes.routes_of_mapbay(b.bay)), b.routes);
        EXPECT_EQ(routes.mapbay_route_count(b.bay), b.routes == null_list ? 0u : b.routes.size());
    }
    EXPECT_EQ(walked([&](auto cb) { return routes.get_station_routes(cb, 1); }),
              (std::vector<route_visit>{{1, L"A1", 1}, {2, L"A2", 2}, {3, L"B3", 3}}));
    EXPECT_EQ(walked([&](auto cb) { return routes.get_station_routes(cb, 1); }, 1), (std::vector<route_visit>{{1, L"A1", 1}}));
    EXPECT_EQ(walked([&](auto cb) { return routes.get_mapbay_routes(cb, 103); }), std::vector<route_visit>{});
    EXPECT_THROW(routes.get_mapbay_routes({}, 101), boost::bad_function_call);
    EXPECT_EQ(routes.get_mapbay_routes({}, 103), 0u);
}

TEST(TransportTrRoute, WalksByNameAndRow)
{
    auto db = open_database(route_network(false, false));
    const auto& routes = *db->get_table<tbl_tr_route>();
    const struct
    {
        const wchar_t* name;
        std::uint32_t stop_at;
        std::vector<route_visit> seen;
    } cases[] = {
        {L"b", 0, {{3, L"B3", 3}, {4, L"B4", 5}}},
        {nullptr, 0, {{1, L"A1", 1}, {2, L"A2", 2}, {3, L"B3", 3}, {4, L"B4", 5}}},
        {L"", 1, {{1, L"A1", 1}}},
        {L"zz", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(walked([&](auto cb) { return routes.get_routes(cb, c.name); }, c.stop_at), c.seen);
    EXPECT_EQ(walked([&](auto cb) { return routes.get_route(cb, 2); }), (std::vector<route_visit>{{2, L"A2", 2}}));
    EXPECT_EQ(walked([&](auto cb) { return routes.get_route(cb, 5); }), std::vector<route_visit>{});
    EXPECT_EQ(walked([&](auto cb) { return routes.get_route(cb, 0); }), std::vector<route_visit>{});
    // Without the indexes every list is null.
    EXPECT_EQ(routes.routes_of_station(1), nullptr);
    EXPECT_EQ(routes.routes_of_mapbay(101), nullptr);
    EXPECT_EQ(routes.row_count(), 4u);
}

TEST(TransportTrRoute, InfoAndScanQueries)
{
    for (const bool with_station_names : {true, false}) {
        SCOPED_TRACE(with_station_names);
        auto db = open_database(route_network(with_station_names, false));
        const auto& routes = *db->get_table<tbl_tr_route>();
        auto info = routes.get_route_info_query();
        ASSERT_TRUE(info->select(2));
        EXPECT_EQ(std::wstring(info->name()), L"A2");
        EXPECT_EQ(info->type(), 2u);
        EXPECT_EQ(info->first(), 2u);
        EXPECT_EQ(info->last(), 1u);
        EXPECT_EQ(info->first_name(), with_station_names ? L"\u042e\u0433" : L"");
        EXPECT_EQ(info->last_name(), with_station_names ? L"North" : L"");
        ASSERT_TRUE(info->select(4));
        EXPECT_EQ(info->last(), 0u);
        EXPECT_EQ(info->last_name(), L"");
        EXPECT_FALSE(info->select(5));

        auto scan = routes.get_scan_tr_query();
        std::vector<std::wstring> seen;
        for (bool more = scan->reset(); more; more = scan->next())
            seen.push_back(std::to_wstring(scan->row()) + scan->name() + std::to_wstring(scan->type()) +
                           std::to_wstring(scan->first()) + std::to_wstring(scan->last()));
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"1A1113", L"2A2221", L"3B3332", L"4B4510"}));
    }
}

// The demo city: every table opens, and the network is coherent across them.
TEST(TransportDemoCity, TablesAgree)
{
    auto db = open_database(demo_data(3));
    auto* routes = db->get_table<VortData::tbl_ctr_route>();
    auto* trips = db->get_table<VortData::tbl_ctr_route_trip>();
    auto* stops = db->get_table<VortData::tbl_ctr_rt_stop>();
    auto* segments = db->get_table<VortData::tbl_ctr_segment>();
    auto* platforms = db->get_table<VortData::tbl_ctr_st_stop>();
    auto* stations = db->get_table<VortData::tbl_ctr_station>();
    auto* keystops = db->get_table<VortData::tbl_ctr_keystop>();
    auto* tr_routes = db->get_table<tbl_tr_route>();
    auto* names = db->get_table<VortData::tbl_station_name>();
    ASSERT_TRUE(routes && trips && stops && segments && platforms && stations && keystops && tr_routes && names);
    EXPECT_NE(db->get_table<VortData::tbl_ctr_route_alias>(), nullptr);
    EXPECT_NE(db->get_table<VortData::tbl_ctr_station_alias>(), nullptr);
    EXPECT_NE(db->get_table<VortData::tbl_station_alias>(), nullptr);
    EXPECT_TRUE(routes->has_route_of_type(5));

    auto trip_query = trips->get_info_query();
    auto stop_query = stops->get_info_query();
    auto segment_query = segments->get_info_query();
    auto platform_query = platforms->get_info_query();
    auto key_query = keystops->get_info_query();
    auto tr_query = tr_routes->get_route_info_query();
    std::uint32_t stops_seen = 0;
    for (std::uint32_t route = 1; route <= routes->row_count(); ++route) {
        SCOPED_TRACE(route);
        // The route's stations: its key stops hold the first and the last.
        std::set<std::uint32_t> key_stations;
        const auto keys = key_query->rows(route);
        for (std::uint32_t row = keys.first; row < keys.first + keys.count; ++row)
            key_stations.insert(key_query->station(row));
        ASSERT_TRUE(tr_query->select(route));
        EXPECT_EQ(key_stations.count(tr_query->first()), 1u);
        EXPECT_EQ(key_stations.count(tr_query->last()), 1u);
        const auto route_trips = trip_query->get_trips_of_route(route);
        for (std::uint32_t trip = route_trips.first; trip < route_trips.first + route_trips.count; ++trip) {
            const std::uint32_t first = stop_query->get_trip_first(trip), last = stop_query->get_trip_last(trip);
            ASSERT_NE(first, 0u);
            const std::uint32_t first_station = platform_query->get_station(stop_query->get_st_stop(first));
            const std::uint32_t last_station = platform_query->get_station(stop_query->get_st_stop(last));
            EXPECT_EQ(std::set<std::uint32_t>({first_station, last_station}),
                      std::set<std::uint32_t>({tr_query->first(), tr_query->last()}));
            for (std::uint32_t stop = first; stop <= last; ++stop, ++stops_seen) {
                const std::uint32_t station = platform_query->get_station(stop_query->get_st_stop(stop));
                const auto served = tr_routes->routes_of_station(station);
                ASSERT_NE(served, nullptr);
                EXPECT_EQ(std::count(served->begin(), served->end(), route), 1);
                EXPECT_NE(segment_query->get_segments_of_rt_stop(stop).count, 0u);
                if (stop > first)
                    EXPECT_GT(stop_query->get_weight(stop), stop_query->get_weight(stop - 1));
            }
        }
    }
    EXPECT_GT(stops_seen, 0u);
    EXPECT_EQ(names->size(), stations->row_count());
}
