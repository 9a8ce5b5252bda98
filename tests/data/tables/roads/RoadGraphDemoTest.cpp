#include "tests/data/tables/base/DatabaseFixture.h"

#include "data/tables/index/idx_edge_to_road_name.h"
#include "data/tables/index/idx_map_to_edge.h"
#include "data/tables/roads/tbl_route_edge.h"
#include "data/tables/roads/tbl_route_edge_type.h"
#include "data/tables/roads/tbl_route_maneuver_desc.h"
#include "data/tables/roads/tbl_route_road_class.h"
#include "tools/demo_city/road_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <functional>

using VortData::tbl_route_edge;

namespace {

// The junctions reached from junction 0 along the edges (against them when `backwards`).
std::vector<bool> reached(const demo_city::road_network& net, const std::vector<demo_city::road_edge>& edges,
                          bool backwards)
{
    std::vector<std::vector<std::uint32_t>> out(net.junctions.size());
    for (const demo_city::road_edge& e : edges)
        backwards ? out[e.to].push_back(e.from) : out[e.from].push_back(e.to);
    std::vector<bool> seen(net.junctions.size(), false);
    std::deque<std::uint32_t> queue{0};
    seen[0] = true;
    while (!queue.empty()) {
        const std::uint32_t at = queue.front();
        queue.pop_front();
        for (const std::uint32_t next : out[at])
            if (!seen[next]) {
                seen[next] = true;
                queue.push_back(next);
            }
    }
    return seen;
}

class RoadGraphDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::small);
        tables_ = new demo_city::city_tables(demo_city::generate_tables(plan));
        net_ = new demo_city::road_network(demo_city::make_road_network(plan, *tables_));
    }
    static void TearDownTestSuite()
    {
        delete net_;
        delete tables_;
    }
    void SetUp() override { db_ = open_database(*tables_); }

    // The edges as the table gives them, each placed between the junctions of its network edge.
    std::vector<demo_city::road_edge> read_edges()
    {
        std::vector<demo_city::road_edge> read;
        auto scan = db_->get_table<tbl_route_edge>()->get_scan_edges_query();
        for (bool more = scan->first(); more; more = scan->next()) {
            demo_city::road_edge e = net_->edges.at(scan->current_row() - 1);
            e.map_oid = scan->map_oid();
            e.direct = scan->direct();
            e.road_class = scan->road_class();
            e.street = scan->street();
            e.type = scan->type();
            e.turn_to = scan->turn_to();
            e.graph_id = scan->graph_id();
            e.zlevel_from = scan->zlevel_from();
            e.zlevel_to = scan->zlevel_to();
            e.subclass = scan->subclass();
            read.push_back(e);
        }
        return read;
    }

    static demo_city::city_tables* tables_;
    static demo_city::road_network* net_;
    std::unique_ptr<VortData::database> db_;
};

demo_city::city_tables* RoadGraphDemo::tables_ = nullptr;
demo_city::road_network* RoadGraphDemo::net_ = nullptr;

TEST_F(RoadGraphDemo, TheTableHoldsEveryEdgeOfTheNetwork)
{
    const std::vector<demo_city::road_edge> read = read_edges();
    ASSERT_EQ(read.size(), net_->edges.size());
    EXPECT_EQ(db_->get_table<tbl_route_edge>()->row_count(), read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const demo_city::road_edge &a = read[i], &b = net_->edges[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(a.map_oid, b.map_oid);
        EXPECT_EQ(a.direct, b.direct);
        EXPECT_EQ(a.road_class, b.road_class);
        EXPECT_EQ(a.street, b.street);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.turn_to, b.turn_to);
        EXPECT_EQ(a.graph_id, b.graph_id);
        EXPECT_EQ(a.zlevel_from, b.zlevel_from);
        EXPECT_EQ(a.subclass, b.subclass);
    }
}

TEST_F(RoadGraphDemo, EveryJunctionReachesAndIsReachedFromEveryOther)
{
    const std::vector<demo_city::road_edge> read = read_edges();
    for (const bool backwards : {false, true}) {
        const std::vector<bool> seen = reached(*net_, read, backwards);
        for (std::size_t j = 0; j < seen.size(); ++j)
            EXPECT_TRUE(seen[j]) << "junction " << j << (backwards ? " cannot reach junction 0" : " unreachable");
    }
    // One-way streets exist: some street segments carry a single edge.
    std::set<std::uint32_t> segments;
    for (const demo_city::road_edge& e : read)
        segments.insert((e.graph_id - 1) / 2);
    EXPECT_LT(read.size(), 2 * segments.size());
    EXPECT_GT(read.size(), segments.size());
}

TEST(RoadGraphLargeDemo, TheLargeNetworkIsStronglyConnected)
{
    const demo_city::city_plan plan = demo_city::make_plan(1, demo_city::city_size::large);
    const demo_city::road_network net = demo_city::make_road_network(plan, demo_city::city_tables());
    for (const bool backwards : {false, true}) {
        const std::vector<bool> seen = reached(net, net.edges, backwards);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << (backwards ? "backwards" : "forwards");
    }
    // Every edge number that the interchange tables may name exists.
    EXPECT_GT(net.edges.size(), 8000u);
}

TEST_F(RoadGraphDemo, EdgesReferToRowsThatExist)
{
    const auto codes = VortData::road_class_codes::read(db_->get_table<VortData::tbl_route_road_class>());
    auto types = db_->get_table<VortData::tbl_route_edge_type>()->get_route_edge_type_query();
    const std::uint32_t edges = std::uint32_t(net_->edges.size());
    std::set<std::wstring> kinds;
    for (const demo_city::road_edge& e : read_edges()) {
        ASSERT_TRUE(codes.code_of(e.road_class).has_value()) << e.road_class;
        if (e.type != 0) {
            ASSERT_TRUE(types->seek(e.type));
            kinds.insert(types->code());
        }
        if (e.turn_to != 0) {
            ASSERT_LE(e.turn_to, edges);
            EXPECT_EQ(net_->edges[e.turn_to - 1].from, e.to);
        }
        EXPECT_NE(e.map_oid, 0u);
    }
    EXPECT_EQ(kinds, (std::set<std::wstring>{L"Circle", L"Link", L"Bridge"}));
}

TEST_F(RoadGraphDemo, ManoeuvresDescribeTurnsFromArrivingEdges)
{
    auto desc = db_->get_table<VortData::tbl_route_maneuver_desc>()->get_route_maneuver_desc_query();
    ASSERT_FALSE(net_->maneuvers.empty());
    for (const demo_city::road_maneuver& m : net_->maneuvers) {
        if (m.from_edge != 0)
            EXPECT_EQ(net_->edges[m.from_edge - 1].to, net_->edges[m.to_edge - 1].from);
        EXPECT_EQ(desc->describe(m.from_edge, m.to_edge), m.description) << m.from_edge << " -> " << m.to_edge;
    }
}

TEST_F(RoadGraphDemo, EdgeIndexesOpenOverTheEdgeTable)
{
    EXPECT_NE(db_->get_table<VortData::idx_map_to_edge>(), nullptr);
    EXPECT_NE(db_->get_table<VortData::idx_edge_to_road_name>(), nullptr);
    auto* by_map = db_->get_table<VortData::idx_map_to_edge>();
    if (by_map == nullptr)
        return;
    // Edge 1 lies on the ring road, a named road.
    const auto rows = by_map->lookup_all(net_->edges.front().map_oid);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->front(), 1u);
    auto* names = db_->get_table<VortData::idx_edge_to_road_name>();
    ASSERT_NE(names, nullptr);
    EXPECT_NE(names->lookup_all(1), nullptr);
}

} // namespace
