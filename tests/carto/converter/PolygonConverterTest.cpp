#include "carto/geometry/converter/Converter.h"
#include "carto/geometry/converter/PolygonFromRings.h"

#include "carto/geometry/ComplexGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace MapGeometryConverter;

const Area kSquare{{0, 0}, {4, 0}, {4, 4}, {0, 4}};

Area ring_square(int x, int y, int size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

Area turned(Area a)
{
    std::reverse(a.begin(), a.end());
    return a;
}

// The message and, when it has one, the point of the check error the call throws.
std::pair<std::wstring, Point> thrown(const std::function<void()>& call)
{
    try {
        call();
    } catch (const GeometryCheckError& e) {
        const auto* located = dynamic_cast<const ErrorPoint*>(&e);
        return {e.message(), located ? located->error_point : Point{-1, -1}};
    }
    return {L"nothing", Point{-1, -1}};
}

TEST(PolygonRebuild, EdgesCutCancelledAndTracedAgain)
{
    struct Case
    {
        std::vector<Area> in;
        std::list<Area> out;
    };
    const std::vector<Case> cases{
        {{kSquare}, {kSquare}},
        {{turned(kSquare)}, {kSquare}},
        {{kSquare, kSquare}, {}},
        {{ring_square(0, 0, 4), ring_square(4, 0, 4)}, {{{0, 0}, {8, 0}, {8, 4}, {0, 4}}}},
        {{{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}}, {kSquare}},
        {{{{0, 0}, {4, 0}}}, {}},
        {{}, {}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rebuild_areas(cases[i].in), cases[i].out) << "case " << i;
    // A bow tie is cut at its crossing into two triangles.
    EXPECT_EQ(rebuild_areas({{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}).size(), 2u);
}

TEST(PolygonChecks, EachFaultItsErrorAndPoint)
{
    const std::vector<std::tuple<Area, bool, std::wstring, Point>> cases{
        {{{0, 0}, {4, 0}}, false, L"Area is degenerate, at least 3 points required", {-1, -1}},
        {{{0, 0}, {0, 0}, {4, 0}, {0, 4}}, false, L"Some area edges length is zero", {0, 0}},
        {{{0, 0}, {4, 0}, {0, 4}, {0, 0}}, false, L"Some area edges length is zero", {0, 0}},
        {{{0, 0}, {4, 0}, {2, 0}}, false, L"Area is degenerate, square is zero", {-1, -1}},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, L"Area has self-intersection", {1, 1}},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, true, L"Area has self-intersection", {1, 1}},
        // Two triangles touching at (2,2): allowed unless strict.
        {{{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, false, L"nothing", {-1, -1}},
        {{{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, true, L"Area has self-intersection", {2, 2}},
    };
    for (const auto& c : cases) {
        const auto result = thrown([&] { check_area(std::get<0>(c), std::get<1>(c)); });
        EXPECT_EQ(result.first, std::get<2>(c));
        EXPECT_EQ(result.second, std::get<3>(c));
    }
    EXPECT_EQ(thrown([] { build_polygons({}); }).first, L"Areas is empty");
    EXPECT_EQ(thrown([] { build_polygons({ring_square(0, 0, 4), ring_square(2, 2, 4)}); }).first, L"Areas have intersection");
    EXPECT_EQ(thrown([] { build_polygons({kSquare, kSquare}); }).first, L"Some areas are equal");
}

TEST(PolygonChecks, NestingGroupsPolygonsAndRepairsOrientation)
{
    // A ⊃ B ⊃ C, all counter-clockwise: [A, B turned clockwise] and [C].
    const auto nested = build_polygons({ring_square(0, 0, 10), ring_square(2, 2, 6), ring_square(4, 4, 2)});
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_EQ(nested.front(), (Polygon{ring_square(0, 0, 10), turned(ring_square(2, 2, 6))}));
    EXPECT_EQ(nested.back(), (Polygon{ring_square(4, 4, 2)}));

    // A hole wholly outside starts a polygon of its own; one touching the exterior at a vertex
    // from inside stays a hole.
    EXPECT_EQ(build_polygons({ring_square(0, 0, 4), ring_square(10, 10, 2)}).size(), 2u);
    const auto touching = build_polygons({ring_square(0, 0, 10), {{0, 0}, {4, 2}, {2, 4}}});
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching.front().size(), 2u);

    // Validation throws what building repairs.
    const Polygon counterClockwiseHole{ring_square(0, 0, 10), ring_square(2, 2, 2)};
    EXPECT_EQ(thrown([&] { validate_polygon(counterClockwiseHole); }).first,
              L"Incorrect interior area orientation, should be clockwise");
    EXPECT_EQ(thrown([&] { validate_polygon({ring_square(0, 0, 4), turned(ring_square(10, 10, 2))}); }).first,
              L"Interior area is outside of exterior area");
    EXPECT_EQ(thrown([&] { validate_polygon_strict({ring_square(0, 0, 10), turned(ring_square(2, 2, 2))}); }).first,
              L"nothing");
    EXPECT_EQ(thrown([] { validate_polygon({}); }).first, L"Areas is empty");
}

TEST(PolygonChecks, Utilities)
{
    std::vector<Area> areas{{{0, 0}, {0, 0}, {4, 0}, {4, 4}, {0, 0}}};
    remove_repeated_points(areas);
    // The later of two equal points goes; across the closing edge that is point 0.
    EXPECT_EQ(areas[0], (Area{{4, 0}, {4, 4}, {0, 0}}));
    areas = {{{0, 0}, {1, 1}, {10, 0}, {11, 1}}};
    snap_points(areas, 2);
    EXPECT_EQ(areas[0], (Area{{0, 0}, {0, 0}, {10, 0}, {10, 0}}));
    areas = {{{0, 0}, {4, 0}, {2, 0}}, kSquare};
    clean_areas(areas);
    EXPECT_TRUE(areas[0].empty());
    EXPECT_EQ(areas[1], kSquare);
    Area run{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    reverse_chain(run, 3, 1); // points 3 and 0
    EXPECT_EQ(run, (Area{{3, 0}, {1, 0}, {2, 0}, {0, 0}}));
}

TEST(ConvexPartition, SquareLShapeAndBridge)
{
    EXPECT_EQ(polygon_split(kSquare), std::vector<Area>{kSquare});
    const auto l = polygon_split({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}});
    ASSERT_EQ(l.size(), 2u);
    for (const Area& piece : l) {
        EXPECT_TRUE(is_convex(piece));
        EXPECT_TRUE(has_orientation(piece, true));
    }
    const Area joined = join_interior_areas({ring_square(0, 0, 10), {{4, 4}, {4, 6}, {6, 6}, {6, 4}}});
    EXPECT_EQ(joined, (Area{{0, 0}, {4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(left_or_straight({1, 0}, {1, 0}));
    EXPECT_FALSE(left_or_straight({1, 0}, {-1, 0}));
    EXPECT_FALSE(is_convex({{0, 0}, {4, 0}, {2, 1}, {4, 4}, {0, 4}}));
}

TEST(PolygonsFromRings, TriangleHoleAndNothing)
{
    const auto triangle = Carto::create_polygon_geometry_from_rings({{{0, 0}, {4, 0}, {0, 4}}});
    ASSERT_TRUE(triangle);
    EXPECT_EQ(triangle->type(), Carto::GeometryType::Polygon);
    const auto framed = Carto::create_polygon_geometry_from_rings({ring_square(0, 0, 10), ring_square(4, 4, 2)});
    ASSERT_TRUE(framed);
    ASSERT_EQ(framed->type(), Carto::GeometryType::Complex);
    std::int64_t area = 0;
    for (const auto& piece : static_cast<const Carto::ComplexGeometry&>(*framed).polygons) {
        EXPECT_GT(piece->area(), 0);
        area += piece->area();
    }
    EXPECT_EQ(area, 100 - 4);
    EXPECT_FALSE(Carto::create_polygon_geometry_from_rings({{{0, 0}, {1, 1}}}));
}

} // namespace
