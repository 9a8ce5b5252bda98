#include "tests/data/tables/base/DamagedColumns.h"
#include "tests/data/tables/transport/TransportFixture.h"

#include "data/tables/transport/tbl_ctr_keystop.h"
#include "data/tables/transport/tbl_ctr_route.h"
#include "data/tables/transport/tbl_ctr_route_trip.h"
#include "data/tables/transport/tbl_ctr_rt_stop.h"
#include "data/tables/transport/tbl_ctr_segment.h"
#include "data/tables/transport/tbl_ctr_st_stop.h"

#include <boost/function/function_base.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace transport_fixture;
using VortData::row_range;

namespace {

// Routes: 1 "Alpha" without city, 2 "Beta" in the default city, 3 "Gamma" in "Town".
db::table three_routes(bool with_optional)
{
    db::table route;
    route.column(spec("city", u32, grouped)).column(spec("type", u32, grouped)).column(spec("name", wide, grouped));
    route.column(spec("entr_info_icon", u32, grouped))
        .column(spec("color_code", wide, grouped))
        .column(spec("interval", u32, separate));
    route.row({0u, 1u, L"Alpha", 7u, L"#FF0000", 12u})
        .row({1u, 2u, L"\u0411\u0435\u0442\u0430", 0u, L"", 0u})
        .row({2u, 3u, L"Gamma", 9u, L"#00FF00", 5u});
    return with_optional ? route : without(route, {"entr_info_icon", "color_code", "interval"});
}

std::vector<std::uint32_t> scanned(const VortData::tbl_ctr_route& table, const wchar_t* text, std::uint32_t stop_at = 0)
{
    std::vector<std::uint32_t> rows;
    const int calls = table.scan_by_name(
        [&](std::uint32_t row) {
            rows.push_back(row);
            return row != stop_at;
        },
        text);
    EXPECT_EQ(calls, int(rows.size()));
    return rows;
}

} // namespace

TEST(TransportRoute, InfoCityNamesAndOptionalColumns)
{
    for (const bool with_optional : {true, false}) {
        SCOPED_TRACE(with_optional);
        demo_city::city_tables tables;
        tables.add("city", two_cities());
        tables.add("ctr_route", three_routes(with_optional));
        auto db = open_database(tables);
        auto* routes = db->get_table<VortData::tbl_ctr_route>();
        ASSERT_NE(routes, nullptr);
        auto query = routes->get_info_query();
        const struct
        {
            std::uint32_t row;
            std::wstring name;
            std::uint32_t city;
            std::wstring full_name;
            std::uint32_t type, icon, interval;
            std::wstring color;
        } cases[] = {
            {1, L"Alpha", 0, L"Alpha", 1, 7, 12, L"#FF0000"},
            {2, L"\u0411\u0435\u0442\u0430", 1, L"\u0411\u0435\u0442\u0430", 2, 0, 0, L""},
            {3, L"Gamma", 2, L"Gamma (Town)", 3, 9, 5, L"#00FF00"},
            {0, L"", 0, L"", 0xFFFFFFFFu, 0, 0, L""},
            {4, L"", 0, L"", 0xFFFFFFFFu, 0, 0, L""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            const auto& info = query->get_info(c.row);
            EXPECT_EQ(info.row, std::int32_t(c.row));
            EXPECT_EQ(info.name, c.name);
            EXPECT_EQ(info.city, c.city);
            EXPECT_EQ(VortData::tbl_ctr_route::full_name(info), c.full_name);
            EXPECT_EQ(query->get_type(c.row), c.type);
            EXPECT_EQ(query->get_entr_info_icon(c.row), with_optional ? c.icon : 0u);
            EXPECT_EQ(query->get_interval(c.row), with_optional ? c.interval : 0u);
            EXPECT_EQ(std::wstring(query->get_color_code(c.row)), with_optional ? c.color : L"");
        }
        EXPECT_EQ(routes->row_count(), 3u);
        EXPECT_TRUE(routes->has_route_of_type(3));
        EXPECT_FALSE(routes->has_route_of_type(5));
    }
}

TEST(TransportRoute, WithoutCityTableNoCityIsShown)
{
    demo_city::city_tables tables;
    tables.add("ctr_route", three_routes(false));
    auto db = open_database(tables);
    auto query = db->get_table<VortData::tbl_ctr_route>()->get_info_query();
    EXPECT_EQ(VortData::tbl_ctr_route::full_name(query->get_info(3)), L"Gamma");
    EXPECT_EQ(query->get_info(3).city, 2u);
}

TEST(TransportRoute, ScanByName)
{
    demo_city::city_tables tables;
    tables.add("ctr_route", three_routes(false));
    auto db = open_database(tables);
    const auto& routes = *db->get_table<VortData::tbl_ctr_route>();
    const struct
    {
        const wchar_t* text;
        std::uint32_t stop_at;
        std::vector<std::uint32_t> rows;
    } cases[] = {
        {L"a", 0, {1, 3}},          {L"\u0431\u0415", 0, {2}}, {L"zzz", 0, {}},
        {L"", 0, {1, 2, 3}},        {nullptr, 0, {1, 2, 3}},  {nullptr, 1, {1}},
        {L"A", 3, {1, 3}},          {L"A", 1, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : L"(null)");
        EXPECT_EQ(scanned(routes, c.text, c.stop_at), c.rows);
    }
    EXPECT_THROW(routes.scan_by_name({}, L"a"), boost::bad_function_call);
}

TEST(TransportRoute, MissingMandatoryColumnLeavesTableAbsent)
{
    db::table route;
    route.column(spec("city", u32, grouped)).column(spec("name", wide, grouped));
    route.row({1u, L"x"});
    demo_city::city_tables tables;
    tables.add("ctr_route", route);
    EXPECT_EQ(open_database(tables)->get_table<VortData::tbl_ctr_route>(), nullptr);
}

namespace {

// Route 1: trips 1 and 2; route 2: none; route 3: trip 3; route 5: trip 4. Trip 1 has three
// stops, trip 2 one, trip 3 none, trip 4 two; stop 5 has no segments.
demo_city::city_tables trips_and_stops(bool with_optional)
{
    db::table trip, stop, segment;
    trip.column(spec("route", u32, grouped, true)).column(spec("type", u32, grouped)).column(spec("name", wide, grouped));
    trip.row({1u, 10u, L"one"}).row({1u, 11u, L"two"}).row({3u, 12u, L"three"}).row({5u, 13u, L"four"});
    stop.column(spec("rt_trip", u32, grouped, true)).column(spec("st_stop", u32, separate)).column(spec("weight", u32, separate));
    stop.column(spec("distance", u32, separate));
    stop.row({1u, 7u, 0u, 0u}).row({1u, 8u, 100u, 900u}).row({1u, 9u, 250u, 1800u});
    stop.row({2u, 4u, 0u, 0u}).row({4u, 5u, 0u, 0u}).row({4u, 6u, 80u, 400u});
    segment.column(spec("rt_stop", u32, grouped, true)).column(spec("layer", u32, grouped)).column(spec("oid", u32, separate));
    segment.row({1u, 2u, 501u}).row({1u, 2u, 502u}).row({2u, 2u, 503u}).row({6u, 3u, 504u});
    demo_city::city_tables tables;
    tables.add("ctr_route_trip", with_optional ? trip : without(trip, {"name"}));
    tables.add("ctr_rt_stop", with_optional ? stop : without(stop, {"distance"}));
    tables.add("ctr_segment", segment);
    return tables;
}

} // namespace

TEST(TransportTrips, RunsOfParents)
{
    auto db = open_database(trips_and_stops(true));
    auto trips = db->get_table<VortData::tbl_ctr_route_trip>()->get_info_query();
    auto segments = db->get_table<VortData::tbl_ctr_segment>()->get_info_query();
    const struct
    {
        std::uint32_t parent;
        row_range trips, segments;
    } cases[] = {
        {1, {1, 2}, {1, 2}}, {2, {1, 0}, {3, 1}}, {3, {3, 1}, {1, 0}}, {4, {1, 0}, {1, 0}},
        {5, {4, 1}, {1, 0}}, {6, {1, 0}, {4, 1}}, {0, {1, 0}, {1, 0}}, {99, {1, 0}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent);
        EXPECT_EQ(trips->get_trips_of_route(c.parent), c.trips);
        EXPECT_EQ(segments->get_segments_of_rt_stop(c.parent), c.segments);
    }
    EXPECT_EQ(db->get_table<VortData::tbl_ctr_route_trip>()->row_count(), 4u);
    const struct
    {
        std::uint32_t row, route, type;
        std::wstring name;
        std::uint32_t layer, oid;
    } rows[] = {{1, 1, 10, L"one", 2, 501}, {4, 5, 13, L"four", 3, 504}, {3, 3, 12, L"three", 2, 503},
                {0, 0, 0, L"", 0, 0},       {5, 0, 0, L"", 0, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(trips->get_route(r.row), r.route);
        EXPECT_EQ(trips->get_type(r.row), r.type);
        EXPECT_EQ(std::wstring(trips->get_name(r.row)), r.name);
        EXPECT_EQ(segments->get_layer(r.row), r.layer);
        EXPECT_EQ(segments->get_oid(r.row), r.oid);
    }
}

TEST(TransportTrips, StopsAgreeByRowAndByTrip)
{
    for (const bool with_optional : {true, false}) {
        SCOPED_TRACE(with_optional);
        auto db = open_database(trips_and_stops(with_optional));
        auto stops = db->get_table<VortData::tbl_ctr_rt_stop>()->get_info_query();
        auto trip_query = db->get_table<VortData::tbl_ctr_route_trip>()->get_info_query();
        EXPECT_EQ(std::wstring(trip_query->get_name(2)), with_optional ? L"two" : L"");
        const struct
        {
            std::uint32_t trip, first, last, length;
        } trips[] = {{1, 1, 3, 3}, {2, 4, 4, 1}, {3, 0, 0, 0}, {4, 5, 6, 2}, {0, 0, 0, 0}, {9, 0, 0, 0}};
        for (const auto& t : trips) {
            SCOPED_TRACE(t.trip);
            EXPECT_EQ(stops->get_trip_first(t.trip), t.first);
            EXPECT_EQ(stops->get_trip_last(t.trip), t.last);
            EXPECT_EQ(stops->get_trip_length(t.trip), t.length);
            for (std::uint32_t row = t.first; row != 0 && row <= t.last; ++row) {
                EXPECT_EQ(stops->get_trip(row), t.trip);
                EXPECT_EQ(stops->get_trip_first_at(row), t.first);
                EXPECT_EQ(stops->get_trip_last_at(row), t.last);
                EXPECT_EQ(stops->get_trip_length_at(row), t.length);
            }
        }
        const std::uint32_t st_stops[] = {7, 8, 9, 4, 5, 6}, weights[] = {0, 100, 250, 0, 0, 80}, distances[] = {0, 900, 1800, 0, 0, 400};
        for (std::uint32_t row = 1; row <= 6; ++row) {
            EXPECT_EQ(stops->get_st_stop(row), st_stops[row - 1]);
            EXPECT_EQ(stops->get_weight(row), weights[row - 1]);
            EXPECT_EQ(stops->get_distance(row), with_optional ? distances[row - 1] : 0u);
        }
        for (const std::uint32_t beyond : {0u, 7u}) {
            EXPECT_EQ(stops->get_trip(beyond), 0u);
            EXPECT_EQ(stops->get_trip_first_at(beyond), 0u);
            EXPECT_EQ(stops->get_trip_last_at(beyond), 0u);
            EXPECT_EQ(stops->get_trip_length_at(beyond), 0u);
            EXPECT_EQ(stops->get_st_stop(beyond), 0u);
            EXPECT_EQ(stops->get_weight(beyond), 0u);
        }
    }
}

namespace {

// Key stops: route 2 has four (stations 11, 12, 13, 14; the first and the last bold), route 4
// one (station 15). With `bold_byte` the stored bold bytes of 1 become that byte.
demo_city::city_tables key_stops(bool with_bold, unsigned char bold_byte = 1)
{
    db::table keystop;
    keystop.column(spec("route", u32, grouped, true)).column(spec("station", u32, separate)).column(spec("bold", flag, separate));
    keystop.row({2u, 11u, true}).row({2u, 12u, false}).row({2u, 13u, false}).row({2u, 14u, true}).row({4u, 15u, false});
    db::directory block;
    const char* names[] = {"route", "station", "bold"};
    for (std::size_t c = 0; c < (with_bold ? 3u : 2u); ++c) {
        db::column_blocks column = keystop.column_blocks_of(c);
        if (c == 2)
            for (unsigned char& byte : column.data)
                byte = byte == 1 ? bold_byte : byte;
        block.add(names[c], column.to_directory());
    }
    demo_city::city_tables tables;
    tables.add("ctr_keystop", block);
    return tables;
}

} // namespace

TEST(TransportKeyStops, RowsStationsAndBold)
{
    const struct
    {
        const char* what;
        bool with_bold;
        unsigned char bold_byte;
        bool bold_of_row_1;
    } variants[] = {{"with bold", true, 1, true}, {"stored byte 2", true, 2, true}, {"without bold", false, 1, false}};
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        auto db = open_database(key_stops(v.with_bold, v.bold_byte));
        auto query = db->get_table<VortData::tbl_ctr_keystop>()->get_info_query();
        const struct
        {
            std::uint32_t route;
            row_range rows;
        } routes[] = {{2, {1, 4}}, {4, {5, 1}}, {1, {1, 0}}, {3, {1, 0}}, {9, {1, 0}}, {0, {1, 0}}};
        for (const auto& r : routes)
            EXPECT_EQ(query->rows(r.route), r.rows) << r.route;
        const row_range run = query->rows(2);
        for (std::uint32_t row = run.first; row < run.first + run.count; ++row)
            EXPECT_EQ(query->station(row), 10 + row);
        EXPECT_EQ(query->bold(1), v.bold_of_row_1);
        EXPECT_FALSE(query->bold(2));
        EXPECT_EQ(query->bold(4), v.bold_of_row_1);
        EXPECT_EQ(query->station(6), 0u);
        EXPECT_FALSE(query->bold(6));
    }
}

namespace {

// Platforms: station 2 has rows 1-2, station 4 rows 3-5, station 7 row 6.
db::table platforms(bool with_elevated, bool with_layer = true)
{
    db::table table;
    table.column(spec("station", u32, grouped, true))
        .column(spec("layer", u32, grouped))
        .column(spec("oid", u32, separate))
        .column(spec("elevated", flag, grouped));
    const std::uint32_t stations[] = {2, 2, 4, 4, 4, 7};
    for (std::uint32_t row = 1; row <= 6; ++row)
        table.row({stations[row - 1], 6u, 100 + row, row % 2 == 0});
    std::set<std::string> dropped;
    if (!with_elevated)
        dropped.insert("elevated");
    if (!with_layer)
        dropped.insert("layer");
    return without(table, dropped);
}

} // namespace

TEST(TransportPlatforms, StationRunsAndRows)
{
    for (const bool with_elevated : {true, false}) {
        SCOPED_TRACE(with_elevated);
        demo_city::city_tables tables;
        tables.add("ctr_st_stop", platforms(with_elevated));
        auto db = open_database(tables);
        auto query = db->get_table<VortData::tbl_ctr_st_stop>()->get_info_query();
        const struct
        {
            std::uint32_t station;
            row_range rows;
        } stations[] = {{2, {1, 2}}, {4, {3, 3}}, {7, {6, 1}}, {1, {1, 0}}, {3, {3, 0}}, {5, {6, 0}}, {8, {0, 0}}};
        for (const auto& s : stations)
            EXPECT_EQ(query->get_station_rows(s.station), s.rows) << s.station;
        // Forward through the runs, then back, then one row twice.
        for (const std::uint32_t row : {1u, 2u, 3u, 4u, 5u, 6u, 2u, 5u, 5u}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(query->get_station(row), row <= 2 ? 2u : row <= 5 ? 4u : 7u);
            EXPECT_EQ(query->get_layer(row), 6u);
            EXPECT_EQ(query->get_oid(row), 100 + row);
            EXPECT_EQ(query->get_elevated(row), with_elevated ? row % 2 == 0 : true);
        }
        for (const std::uint32_t beyond : {0u, 7u}) {
            EXPECT_EQ(query->get_station(beyond), 0u);
            EXPECT_EQ(query->get_layer(beyond), 0u);
            EXPECT_EQ(query->get_oid(beyond), 0u);
            EXPECT_TRUE(query->get_elevated(beyond));
        }
    }
}

TEST(TransportPlatforms, WithoutLayerTheTableFailsToOpen)
{
    demo_city::city_tables tables;
    tables.add("ctr_st_stop", platforms(true, false));
    auto db = open_database(tables);
    EXPECT_EQ(db->get_table<VortData::tbl_ctr_st_stop>(), nullptr);
    const VortData::named_block_list blocks(db->directory().get("ctr_st_stop").view);
    try {
        VortData::tbl_ctr_st_stop table(blocks, *db);
        FAIL() << "opened without layer";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "unavailable part requested: layer");
    }
}

TEST(TransportTrips, DamagedColumnsAreRefusedOrReadWithinBounds)
{
    const demo_city::city_tables tables = trips_and_stops(true);
    const db::table& stops = *tables.find("ctr_rt_stop");
    auto db = open_database(demo_city::city_tables());
    for_each_damage(stops, {"rt_trip", "st_stop", "weight", "distance"}, [&](const VortData::named_block_list& blocks) {
        const VortData::tbl_ctr_rt_stop table(blocks, *db);
        auto query = table.get_info_query();
        for (std::uint32_t n = 0; n <= 8; ++n) {
            tolerate_errors([&] { query->get_trip_length(n); });
            tolerate_errors([&] { query->get_trip_last_at(n); });
            tolerate_errors([&] { query->get_st_stop(n); });
            tolerate_errors([&] { query->get_distance(n); });
        }
    });
    for_each_damage(platforms(true), {"station", "layer", "oid", "elevated"}, [&](const VortData::named_block_list& blocks) {
        const VortData::tbl_ctr_st_stop table(blocks, *db);
        auto query = table.get_info_query();
        for (std::uint32_t n = 0; n <= 8; ++n) {
            tolerate_errors([&] { query->get_station_rows(n); });
            tolerate_errors([&] { query->get_layer(n); });
            tolerate_errors([&] { query->get_oid(n); });
            tolerate_errors([&] { query->get_elevated(n); });
        }
    });
}
