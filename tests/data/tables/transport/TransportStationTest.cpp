#include "tests/data/tables/transport/TransportFixture.h"

#include "data/tables/transport/tbl_ctr_station.h"
#include "data/tables/transport/tbl_station_name.h"

#include <boost/function/function_base.hpp>
#include <gtest/gtest.h>

#include <vector>

using namespace transport_fixture;

namespace {

// Stations: 1 "Oak" (type 1, no city), 2 "Лесная" (type 2, default city), 3 "Oak Hill" (type 2,
// "Town"), 4 "River" (type 1, "Town"). Aliases: station 1 two, station 3 one.
demo_city::city_tables ctr_stations(bool with_importance, bool with_aliases)
{
    db::table station;
    station.column(spec("name", wide, separate))
        .column(spec("av_weight", u32, separate))
        .column(spec("type", u32, grouped))
        .column(spec("city", u32, grouped))
        .column(spec("importance", u32, grouped));
    station.row({L"Oak", 10u, 1u, 0u, 5u})
        .row({L"\u041b\u0435\u0441\u043d\u0430\u044f", 20u, 2u, 1u, 0u})
        .row({L"Oak Hill", 30u, 2u, 2u, 7u})
        .row({L"River", 40u, 1u, 2u, 1u});
    demo_city::city_tables tables;
    tables.add("city", two_cities());
    tables.add("ctr_station", with_importance ? station : without(station, {"importance"}));
    if (with_aliases) {
        db::table alias;
        alias.column(spec("station", u32, grouped, true)).column(spec("alias", wide, separate));
        alias.row({1u, L"Oak One"}).row({1u, L"\u0414\u0443\u0431"}).row({3u, L"Hill"});
        tables.add("ctr_station_alias", alias);
    }
    return tables;
}

struct visit
{
    std::uint32_t row;
    std::wstring name;
    bool operator==(const visit& o) const { return row == o.row && name == o.name; }
};

// The (row, name) visits of a station scan, stopping after `stop_at`; checks the count.
template <class Scan>
std::vector<visit> visits(Scan scan, std::uint32_t stop_at = 0)
{
    std::vector<visit> seen;
    const auto calls = scan([&](std::uint32_t row, const wchar_t* name) {
        seen.push_back({row, name});
        return row != stop_at;
    });
    EXPECT_EQ(std::size_t(calls), seen.size());
    return seen;
}

// Every (row, name, importance, aliases) that a fill query delivers.
template <class Query, class Alias>
std::vector<std::wstring> fill(Query& query, Alias alias)
{
    std::vector<std::wstring> out;
    for (bool more = query.first(); more; more = query.next()) {
        std::wstring line = std::to_wstring(query.row()) + L":" + query.name() + L":" + std::to_wstring(query.importance());
        for (bool a = query.first_alias(); a; a = query.next_alias())
            line += L"|" + std::to_wstring(query.alias_row()) + L"=" + alias(query);
        out.push_back(line);
    }
    return out;
}

} // namespace

TEST(TransportStation, PerRowQuery)
{
    for (const bool with_importance : {true, false}) {
        SCOPED_TRACE(with_importance);
        auto db = open_database(ctr_stations(with_importance, false));
        auto* stations = db->get_table<VortData::tbl_ctr_station>();
        ASSERT_NE(stations, nullptr);
        auto query = stations->get_station_query();
        const struct
        {
            std::uint32_t row;
            const wchar_t* name;
            std::wstring full_name;
            std::uint32_t type, av_weight, importance;
        } cases[] = {
            {1, L"Oak", L"Oak", 1, 10, 5},
            {2, L"\u041b\u0435\u0441\u043d\u0430\u044f", L"\u041b\u0435\u0441\u043d\u0430\u044f", 2, 20, 0},
            {3, L"Oak Hill", L"Oak Hill (Town)", 2, 30, 7},
            {4, L"River", L"River (Town)", 1, 40, 1},
            {5, nullptr, L"", 0, 0, 0},
            {0, nullptr, L"", 0, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.row);
            const wchar_t* name = query->get_name(c.row);
            if (c.name == nullptr)
                EXPECT_EQ(name, nullptr);
            else
                EXPECT_EQ(std::wstring(name), c.name);
            const auto& info = query->get_info(c.row);
            EXPECT_EQ(info.row, std::int32_t(c.row));
            EXPECT_EQ(VortData::tbl_ctr_station::full_name(info), c.full_name);
            EXPECT_EQ(query->get_type(c.row), c.type);
            EXPECT_EQ(query->is_type_1(c.row), c.type == 1);
            EXPECT_EQ(query->get_av_weight(c.row), c.av_weight);
            EXPECT_EQ(query->get_importance(c.row), with_importance ? c.importance : 0u);
        }
    }
}

TEST(TransportStation, ScansAndFill)
{
    const struct
    {
        bool with_importance, with_aliases;
        std::vector<std::wstring> lines;
    } cases[] = {
        {true, true, {L"1:Oak:5|1=Oak One|2=\u0414\u0443\u0431", L"2:\u041b\u0435\u0441\u043d\u0430\u044f:0",
                      L"3:Oak Hill:7|3=Hill", L"4:River:1"}},
        {false, false, {L"1:Oak:0", L"2:\u041b\u0435\u0441\u043d\u0430\u044f:0", L"3:Oak Hill:0", L"4:River:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.with_aliases);
        auto db = open_database(ctr_stations(c.with_importance, c.with_aliases));
        const auto& stations = *db->get_table<VortData::tbl_ctr_station>();
        auto query = stations.get_unisearch_fill_query();
        EXPECT_EQ(fill(*query, [](auto& q) { return std::wstring(q.alias()); }), c.lines);

        auto scan = stations.get_scan_tr_query();
        std::vector<std::uint32_t> weights;
        for (bool more = scan->first(); more; more = scan->next())
            weights.push_back(scan->av_weight() + (std::wstring(scan->name()).empty() ? 1000 : 0));
        EXPECT_EQ(weights, (std::vector<std::uint32_t>{10, 20, 30, 40}));
    }
}

TEST(TransportStation, ScanByTypeAndName)
{
    auto db = open_database(ctr_stations(true, false));
    const auto& stations = *db->get_table<VortData::tbl_ctr_station>();
    const struct
    {
        int type;
        const wchar_t* text;
        std::uint32_t stop_at;
        std::vector<visit> seen;
    } cases[] = {
        {2, L"", 0, {{2, L"\u041b\u0435\u0441\u043d\u0430\u044f"}, {3, L"Oak Hill"}}},
        {2, nullptr, 2, {{2, L"\u041b\u0435\u0441\u043d\u0430\u044f"}}},
        {1, L"oak", 0, {{1, L"Oak"}}},
        {2, L"OAK", 0, {{3, L"Oak Hill"}}},
        {1, L"\u043b\u0435\u0441", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const auto seen = visits(
            [&](const VortData::tbl_ctr_station::station_callback& callback) {
                return c.type == 1 ? stations.scan_type_1_by_name(callback, c.text)
                                   : stations.scan_type_2_by_name(callback, c.text);
            },
            c.stop_at);
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_THROW(stations.scan_type_1_by_name({}, nullptr), boost::bad_function_call);
}

namespace {

// The route network's stations: 1 "Park" (metro), 2 "Парк Горького" (metro), 3 "Bridge".
demo_city::city_tables station_names(bool with_importance, bool with_aliases)
{
    db::table station;
    station.column(spec("name", wide, separate))
        .column(spec("is_metro", flag, grouped))
        .column(spec("av_weight", u32, separate))
        .column(spec("importance", u32, grouped));
    station.row({L"Park", true, 5u, 3u})
        .row({L"\u041f\u0430\u0440\u043a \u0413\u043e\u0440\u044c\u043a\u043e\u0433\u043e", true, 6u, 0u})
        .row({L"Bridge", false, 7u, 9u});
    demo_city::city_tables tables;
    tables.add("station_name", with_importance ? station : without(station, {"importance"}));
    if (with_aliases) {
        db::table alias;
        alias.column(spec("station", u32, grouped, true)).column(spec("alias", wide, separate));
        alias.row({3u, L"Old Bridge"});
        tables.add("station_alias", alias);
    }
    return tables;
}

// The fill query with the cursor names of the other station table.
template <class Query>
struct reset_as_first
{
    Query& q;
    bool first() { return q.reset(); }
    bool next() { return q.next(); }
    std::uint32_t row() { return q.row(); }
    const wchar_t* name() { return q.name(); }
    std::uint32_t importance() { return q.importance(); }
    bool first_alias() { return q.first_alias(); }
    bool next_alias() { return q.next_alias(); }
    std::uint32_t alias_row() { return q.alias_row(); }
    const wchar_t* alias_name() { return q.alias_name(); }
};

} // namespace

TEST(TransportStationName, QueriesWithAndWithoutOptionalParts)
{
    const struct
    {
        bool with_importance, with_aliases;
        std::vector<std::wstring> lines;
    } cases[] = {
        {true, true,
         {L"1:Park:3", L"2:\u041f\u0430\u0440\u043a \u0413\u043e\u0440\u044c\u043a\u043e\u0433\u043e:0",
          L"3:Bridge:9|1=Old Bridge"}},
        {false, false,
         {L"1:Park:0", L"2:\u041f\u0430\u0440\u043a \u0413\u043e\u0440\u044c\u043a\u043e\u0433\u043e:0", L"3:Bridge:0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.with_aliases);
        auto db = open_database(station_names(c.with_importance, c.with_aliases));
        const auto& stations = *db->get_table<VortData::tbl_station_name>();
        EXPECT_EQ(stations.size(), 3u);
        auto filler = stations.get_unisearch_fill_query();
        reset_as_first<VortData::tbl_station_name::i_query_unisearch_fill> adapted{*filler};
        EXPECT_EQ(fill(adapted, [](auto& q) { return std::wstring(q.alias_name()); }), c.lines);

        auto query = stations.get_station_query();
        EXPECT_EQ(std::wstring(query->name(3)), L"Bridge");
        EXPECT_FALSE(query->is_metro(3));
        EXPECT_TRUE(query->is_metro(1));
        EXPECT_EQ(query->av_weight(2), 6u);
        EXPECT_EQ(query->importance(3), c.with_importance ? 9u : 0u);
        for (const std::uint32_t beyond : {0u, 4u}) {
            EXPECT_EQ(std::wstring(query->name(beyond)), L"");
            EXPECT_FALSE(query->is_metro(beyond));
            EXPECT_EQ(query->av_weight(beyond), 0u);
            EXPECT_EQ(query->importance(beyond), 0u);
        }
        auto scan = stations.get_scan_tr_query();
        ASSERT_TRUE(scan->reset());
        EXPECT_EQ(scan->row(), 1u);
        EXPECT_EQ(scan->av_weight(), 5u);
        EXPECT_TRUE(scan->next());
        EXPECT_TRUE(scan->next());
        EXPECT_EQ(std::wstring(scan->name()), L"Bridge");
        EXPECT_FALSE(scan->next());
    }
}

TEST(TransportStationName, MetroScan)
{
    auto db = open_database(station_names(true, false));
    const auto& stations = *db->get_table<VortData::tbl_station_name>();
    const std::wstring gorky = L"\u041f\u0430\u0440\u043a \u0413\u043e\u0440\u044c\u043a\u043e\u0433\u043e";
    const struct
    {
        const wchar_t* text;
        std::uint32_t stop_at;
        std::vector<visit> seen;
    } cases[] = {
        {L"", 0, {{1, L"Park"}, {2, gorky}}}, {nullptr, 1, {{1, L"Park"}}}, {L"\u043f\u0410\u0440", 0, {{2, gorky}}},
        {L"bridge", 0, {}},
    };
    for (const auto& c : cases) {
        const auto seen = visits(
            [&](const VortData::tbl_station_name::station_callback& callback) {
                return stations.scan_metro_stations(callback, c.text);
            },
            c.stop_at);
        EXPECT_EQ(seen, c.seen);
    }
    EXPECT_THROW(stations.scan_metro_stations({}, L""), boost::bad_function_call);
}

TEST(TransportStationName, EmptyTable)
{
    db::table station;
    station.column(spec("name", wide, separate)).column(spec("is_metro", flag, grouped)).column(spec("av_weight", u32, separate));
    demo_city::city_tables tables;
    tables.add("station_name", station);
    auto db = open_database(tables);
    const auto* stations = db->get_table<VortData::tbl_station_name>();
    ASSERT_NE(stations, nullptr);
    EXPECT_FALSE(stations->get_scan_tr_query()->reset());
    EXPECT_FALSE(stations->get_unisearch_fill_query()->reset());
    EXPECT_EQ(stations->size(), 0u);
}
