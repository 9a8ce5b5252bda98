#include "tests/data/tables/map/MapTestTables.h"

#include "data/tables/roads/tbl_route_edge.h"
#include "data/tables/roads/tbl_route_edge_type.h"
#include "data/tables/roads/tbl_route_maneuver_desc.h"
#include "data/tables/roads/tbl_route_road_class.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace map_test;
using VortData::tbl_route_edge;

namespace {

using column = std::pair<db::column_spec, std::vector<db::cell>>;

// Three edges with every column; "class" and "type" in runs.
std::vector<column> full_edges()
{
    return {
        {col("map_oid"), {101u, 102u, 103u}},
        {col("class", u32, grouped), {4u, 4u, 2u}},
        {col("direct", flag), {true, false, true}},
        {col("street"), {7u, 0u, 9u}},
        {col("type", u32, grouped), {0u, 1u, 1u}},
        {col("turn_to"), {2u, 3u, 0u}},
        {col("graph_id"), {900u, 901u, 902u}},
        {col("zlevel_from"), {0u, 3u, 4u}},
        {col("zlevel_to"), {2u, 5u, 1u}},
        {col("subclass"), {1u, 0u, 6u}},
    };
}

// The table with only the mandatory columns, `rows` edges.
db::table mandatory_edges(std::uint32_t rows)
{
    db::table table;
    table.column(col("map_oid")).column(col("class", u32, grouped)).column(col("direct", flag));
    for (std::uint32_t r = 1; r <= rows; ++r)
        table.row({100 + r, r % 3 + 1, r % 2 == 0});
    return table;
}

std::unique_ptr<VortData::database> edge_database(const db::table& edges)
{
    demo_city::city_tables tables;
    tables.add("route_edge", edges);
    return open_database(tables);
}

db::table full_table()
{
    return without(full_edges(), "");
}

// The values of one edge as the scan and the info query give them.
struct edge_values
{
    std::uint32_t map_oid, road_class;
    bool direct;
    std::uint32_t street, type, turn_to, graph_id, zlevel_from, zlevel_to, subclass;
};

bool operator==(const edge_values& a, const edge_values& b)
{
    return a.map_oid == b.map_oid && a.road_class == b.road_class && a.direct == b.direct && a.street == b.street &&
           a.type == b.type && a.turn_to == b.turn_to && a.graph_id == b.graph_id &&
           a.zlevel_from == b.zlevel_from && a.zlevel_to == b.zlevel_to && a.subclass == b.subclass;
}

edge_values info_of(tbl_route_edge::i_query_info& q, std::uint32_t row)
{
    return {q.map_oid(row), q.road_class(row), q.direct(row),     q.street(row),    q.type(row),
            q.turn_to(row), q.graph_id(row),  q.zlevel_from(row), q.zlevel_to(row), q.subclass(row)};
}

std::vector<edge_values> walk(tbl_route_edge::i_query_scan_edges& q, std::vector<std::uint32_t>& rows)
{
    std::vector<edge_values> out;
    for (bool more = q.first(); more; more = q.next()) {
        rows.push_back(q.current_row());
        out.push_back({q.map_oid(), q.road_class(), q.direct(), q.street(), q.type(), q.turn_to(), q.graph_id(),
                       q.zlevel_from(), q.zlevel_to(), q.subclass()});
    }
    return out;
}

} // namespace

TEST(RouteEdge, EveryQueryReadsTheStoredColumns)
{
    auto db = edge_database(full_table());
    const tbl_route_edge* table = db->get_table<tbl_route_edge>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 3u);
    const edge_values expected[] = {
        {101, 4, true, 7, 0, 2, 900, 0, 2, 1},
        {102, 4, false, 0, 1, 3, 901, 3, 5, 0},
        {103, 2, true, 9, 1, 0, 902, 4, 1, 6},
    };

    std::vector<std::uint32_t> rows;
    auto scan = table->get_scan_edges_query();
    const std::vector<edge_values> walked = walk(*scan, rows);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{1, 2, 3}));
    ASSERT_EQ(walked.size(), 3u);
    auto info = table->get_info_query();
    auto edge = table->get_route_edge_query();
    auto road_class = tbl_route_edge::get_route_edge_class_query(table);
    auto street = table->get_route_edge_street_query();
    auto turn = table->get_route_edge_turn_query();
    // Backwards, so that the readers jump as the car router's random reads do.
    for (std::uint32_t row = 3; row >= 1; --row) {
        const edge_values& e = expected[row - 1];
        SCOPED_TRACE(row);
        EXPECT_TRUE(walked[row - 1] == e);
        EXPECT_TRUE(info_of(*info, row) == e);
        ASSERT_TRUE(edge->seek(row));
        EXPECT_EQ(edge->map_oid(), e.map_oid);
        EXPECT_EQ(edge->direct(), e.direct);
        EXPECT_EQ(edge->type(), e.type);
        EXPECT_EQ(edge->graph_id(), e.graph_id);
        EXPECT_EQ(edge->zlevel_from(), e.zlevel_from);
        EXPECT_EQ(edge->zlevel_to(), e.zlevel_to);
        EXPECT_EQ(edge->subclass(), e.subclass);
        ASSERT_TRUE(road_class->seek(row));
        EXPECT_EQ(road_class->road_class(), e.road_class);
        ASSERT_TRUE(street->seek(row));
        EXPECT_EQ(street->street(), e.street);
        ASSERT_TRUE(turn->seek(row));
        EXPECT_EQ(turn->turn_to(), e.turn_to);
    }
}

TEST(RouteEdge, RowsOutsideTheTableAnswerNothing)
{
    auto db = edge_database(full_table());
    const tbl_route_edge* table = db->get_table<tbl_route_edge>();
    ASSERT_NE(table, nullptr);
    auto info = table->get_info_query();
    const edge_values none = {0, 0, false, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint32_t row : {0u, 4u, 1000u, UINT_MAX}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(info_of(*info, row) == none);
        EXPECT_FALSE(table->get_route_edge_query()->seek(row));
        EXPECT_FALSE(tbl_route_edge::get_route_edge_class_query(table)->seek(row));
        EXPECT_FALSE(table->get_route_edge_street_query()->seek(row));
    }
    auto scan = table->get_scan_edges_query();
    ASSERT_TRUE(scan->first());
    EXPECT_TRUE(scan->next());
    EXPECT_TRUE(scan->next());
    EXPECT_FALSE(scan->next());
}

TEST(RouteEdge, WithoutOptionalColumnsTheQueriesAnswerTheirDefaults)
{
    auto db = edge_database(mandatory_edges(5));
    const tbl_route_edge* table = db->get_table<tbl_route_edge>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 5u);

    std::vector<std::uint32_t> rows;
    auto scan = table->get_scan_edges_query();
    const std::vector<edge_values> walked = walk(*scan, rows);
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    auto info = table->get_info_query();
    auto edge = table->get_route_edge_query();
    for (std::uint32_t row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const edge_values stored = {100 + row, row % 3 + 1, row % 2 == 0, 0, 0, 0, 0, 0, 0, 0};
        edge_values scanned = stored;
        scanned.subclass = tbl_route_edge::default_subclass;
        EXPECT_TRUE(walked[row - 1] == scanned);
        EXPECT_TRUE(info_of(*info, row) == stored);
        ASSERT_TRUE(edge->seek(row));
        EXPECT_EQ(edge->subclass(), 2u);
        EXPECT_EQ(edge->type(), 0u);
    }
    // Queries over an absent column have nothing to move: any row is reached, the value is 0.
    for (std::uint32_t row : {1u, 3u, 99u}) {
        auto street = table->get_route_edge_street_query();
        auto turn = table->get_route_edge_turn_query();
        EXPECT_TRUE(street->seek(row));
        EXPECT_EQ(street->street(), 0u);
        EXPECT_TRUE(turn->seek(row));
        EXPECT_EQ(turn->turn_to(), 0u);
    }
    auto no_table = tbl_route_edge::get_route_edge_class_query(nullptr);
    EXPECT_TRUE(no_table->seek(7));
    EXPECT_EQ(no_table->road_class(), 0u);
}

TEST(RouteEdge, AnEmptyTableHasNoFirstEdge)
{
    auto db = edge_database(mandatory_edges(0));
    const tbl_route_edge* table = db->get_table<tbl_route_edge>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->row_count(), 0u);
    EXPECT_FALSE(table->get_scan_edges_query()->first());
    EXPECT_FALSE(table->get_info_query()->direct(1));
}

TEST(RouteEdge, AMissingMandatoryColumnMakesTheTableAbsent)
{
    for (const char* drop : {"map_oid", "class", "direct"}) {
        SCOPED_TRACE(drop);
        auto db = edge_database(without(full_edges(), drop));
        EXPECT_EQ(db->get_table<tbl_route_edge>(), nullptr);
    }
    EXPECT_NE(edge_database(without(full_edges(), "street"))->get_table<tbl_route_edge>(), nullptr);
}

TEST(RouteEdge, ZLevelCodes)
{
    const std::pair<std::uint32_t, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, -1}, {4, 2}, {5, -2}, {41, -20}};
    for (const auto& c : cases)
        EXPECT_EQ(tbl_route_edge::decode_zlevel(c.first), c.second) << c.first;
}

// ---- edge types, road classes and manoeuvre descriptions

namespace {

db::table name_code(const std::vector<std::pair<const wchar_t*, const wchar_t*>>& rows)
{
    db::table table;
    table.column(col("name", wide)).column(col("code", wide));
    for (const auto& row : rows)
        table.row({std::wstring(row.first), std::wstring(row.second)});
    return table;
}

std::unique_ptr<VortData::database> kinds_database()
{
    db::table maneuvers;
    maneuvers.column(col("route_edge_to", u32, separate, true)).column(col("route_edge_from")).column(col("description", wide));
    maneuvers.row({4u, 0u, L"any"}).row({8u, 0u, L"\u043b\u044e\u0431\u043e\u0439"}).row({8u, 5u, L"from 5"})
        .row({8u, 9u, L"from 9"}).row({11u, 2u, L"only 2"});
    demo_city::city_tables tables;
    tables.add("route_edge_type", name_code({{L"\u041a\u043e\u043b\u044c\u0446\u043e", L"Circle"}, {L"Link road", L"LINK"}}));
    tables.add("route_road_class", name_code({{L"Main", L"7"}, {L"\u041f\u0440\u043e\u0435\u0437\u0434", L"x1"}, {L"Local", L" 12abc"}}));
    tables.add("route_maneuver_desc", maneuvers);
    return open_database(tables);
}

} // namespace

TEST(RouteEdgeKinds, ManoeuvreDescriptionPrefersTheExactFromEdge)
{
    auto db = kinds_database();
    auto* table = db->get_table<VortData::tbl_route_maneuver_desc>();
    ASSERT_NE(table, nullptr);
    auto desc = table->get_route_maneuver_desc_query();
    const struct
    {
        std::uint32_t from, to;
        const wchar_t* expected;
    } cases[] = {
        {5, 8, L"from 5"}, {9, 8, L"from 9"}, {7, 8, L"\u043b\u044e\u0431\u043e\u0439"},
        {3, 8, L"\u043b\u044e\u0431\u043e\u0439"}, {12, 8, L"\u043b\u044e\u0431\u043e\u0439"}, {0, 8, L"\u043b\u044e\u0431\u043e\u0439"},
        {1, 4, L"any"}, {2, 11, L"only 2"}, {3, 11, L""}, {1, 5, L""}, {1, 99, L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desc->describe(c.from, c.to), c.expected) << c.from << " -> " << c.to;

    auto rows = table->get_route_maneuver_query();
    std::vector<std::uint32_t> from;
    for (bool more = rows->find(8); more; more = rows->next())
        from.push_back(rows->route_edge_from());
    EXPECT_EQ(from, (std::vector<std::uint32_t>{0, 5, 9}));
    EXPECT_FALSE(rows->find(6));
    EXPECT_FALSE(rows->find(12));
}

TEST(RouteEdgeKinds, EdgeTypesAndRoadClassesReadByRowAndByWalk)
{
    auto db = kinds_database();
    auto* types = db->get_table<VortData::tbl_route_edge_type>();
    auto* classes = db->get_table<VortData::tbl_route_road_class>();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(classes, nullptr);

    auto type = types->get_route_edge_type_query();
    ASSERT_TRUE(type->seek(2));
    EXPECT_EQ(type->code(), L"LINK");
    EXPECT_EQ(type->name(), L"Link road");
    EXPECT_FALSE(type->seek(3));
    ASSERT_TRUE(type->first());
    EXPECT_EQ(type->code(), L"Circle");
    EXPECT_TRUE(type->next());
    EXPECT_FALSE(type->next());

    EXPECT_EQ(classes->row_count(), 3u);
    auto by_row = classes->get_road_class_query();
    EXPECT_EQ(by_row->name(2), L"\u041f\u0440\u043e\u0435\u0437\u0434");
    EXPECT_STREQ(by_row->code_text(1), L"7");
    for (std::uint32_t beyond : {0u, 4u}) {
        EXPECT_EQ(by_row->name(beyond), L"");
        ASSERT_NE(by_row->name_text(beyond), nullptr);
        EXPECT_STREQ(by_row->name_text(beyond), L"");
        EXPECT_STREQ(by_row->code_text(beyond), L"");
    }
    auto walk = classes->get_scan_road_classes_query();
    std::vector<std::uint32_t> rows;
    for (bool more = walk->first(); more; more = walk->next())
        rows.push_back(walk->current_row());
    EXPECT_EQ(rows, (std::vector<std::uint32_t>{1, 2, 3}));
}

TEST(RouteEdgeKinds, RoadClassCodesAreCheckedByClass)
{
    auto db = kinds_database();
    const auto codes = VortData::road_class_codes::read(db->get_table<VortData::tbl_route_road_class>());
    EXPECT_EQ(codes.codes(), (std::vector<int>{7, 0, 12}));
    const std::pair<std::uint32_t, std::optional<int>> by_class[] = {
        {0, std::nullopt}, {1, 7}, {2, 0}, {3, 12}, {4, std::nullopt}, {UINT_MAX, std::nullopt}};
    for (const auto& c : by_class)
        EXPECT_EQ(codes.code_of(c.first), c.second) << c.first;
    EXPECT_TRUE(VortData::road_class_codes::read(nullptr).codes().empty());
    EXPECT_EQ(VortData::road_class_codes().code_of(1), std::nullopt);

    const std::pair<const wchar_t*, int> texts[] = {
        {L"5", 5}, {L"12abc", 12}, {L"abc", 0}, {L"", 0}, {L" \t-3", -3}, {L"+4", 4}, {L"- 4", 0},
        {L"99999999999999", INT_MAX}, {L"-99999999999999", INT_MIN}, {L"\u0661", 0}};
    for (const auto& t : texts)
        EXPECT_EQ(VortData::road_class_codes::parse_code(t.first), t.second);
}

TEST(RouteEdgeKinds, EmptyTablesAndMissingColumns)
{
    demo_city::city_tables tables;
    tables.add("route_edge_type", name_code({}));
    tables.add("route_road_class", name_code({}));
    db::table no_description;
    no_description.column(col("route_edge_to", u32, separate, true)).column(col("route_edge_from"));
    no_description.row({1u, 0u});
    tables.add("route_maneuver_desc", no_description);
    auto db = open_database(tables);
    ASSERT_NE(db->get_table<VortData::tbl_route_edge_type>(), nullptr);
    EXPECT_FALSE(db->get_table<VortData::tbl_route_edge_type>()->get_route_edge_type_query()->first());
    auto* classes = db->get_table<VortData::tbl_route_road_class>();
    ASSERT_NE(classes, nullptr);
    EXPECT_FALSE(classes->get_scan_road_classes_query()->first());
    EXPECT_EQ(classes->row_count(), 0u);
    EXPECT_EQ(db->get_table<VortData::tbl_route_maneuver_desc>(), nullptr);
}
