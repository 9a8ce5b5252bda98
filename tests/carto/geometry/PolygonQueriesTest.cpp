#include "carto/geometry/Geometry.h"
#include "tests/carto/geometry/NearestExpectation.h"

#include <gtest/gtest.h>

namespace {

using Carto::no_distance;
using Carto::PointGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;
using Ring = std::vector<Carto::Point2d<int>>;
using P = Carto::Point2d<int>;

const Ring tenSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Ring tenSquareClockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const Ring halfTriangleRing{{0, 0}, {2, 2}, {-2, 2}};

TEST(CartoPolygonQueries, CentreOfThePerimeter)
{
    const struct
    {
        Ring ring;
        boost::optional<int> height;
        Carto::Point3d<int> centre;
    } cases[] = {
        {tenSquare, {}, {5, 5, 0}},
        {tenSquare, 7, {5, 5, 7}},
        {{{0, 0}, {30, 0}, {0, 40}}, {}, {10, 15, 0}}, // not the centre of the area, (10, 13)
        {{{0, 0}, {1, 0}, {1, 1}}, {}, {1, 0, 0}},     // the diagonal counts as 1
        {{{0, 0}, {1, 0}}, {}, {1, 0, 0}},
        {{{0, 0}, {-1, 0}}, {}, {-1, 0, 0}},
        {{{4, 5}, {4, 5}, {4, 5}}, 3, {4, 5, 3}}, // no length: the first point
        {{}, 3, {0, 0, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PolygonGeometry(c.ring, c.height).center(), c.centre) << c.ring.size() << " points";
}

TEST(CartoPolygonQueries, PolygonAndPolyline)
{
    const struct
    {
        const char* what;
        Ring ring, line;
        bool intersects;
        long long distance2;
        NearestExpectation nearest;
    } cases[] = {
        {"a vertex inside", tenSquare, {{5, 5}, {20, 5}}, true, 0, {{5, 5}, 0}},
        {"crossing two edges", tenSquare, {{-5, 5}, {15, 5}}, true, 0, {{0, 5}, 0}},
        {"a vertex on the boundary", tenSquare, {{10, 10}, {20, 20}}, true, 0, {{10, 10}, 0}},
        {"on the line of an edge, past it", tenSquare, {{11, 0}, {20, 0}}, false, 1, {{10, 0}, 1}},
        {"apart", tenSquare, {{20, 5}, {30, 5}}, false, 100, {{10, 5}, 100}},
        {"the exact 62.5 rounds up", tenSquare, {{20, 5}, {15, 20}}, false, 63, {{10, 10}, 63}},
        {"a whole edge ties: the first candidate", tenSquare, {{20, -5}, {20, 15}}, false, 100, {{10, 0}, 100}},
        {"crossing two edges: the first edge's crossing", tenSquare, {{-5, 20}, {20, -5}}, true, 0, {{10, 5}, 0}},
        {"second vertex inside", tenSquare, {{12, 12}, {5, 5}, {20, 5}}, true, 0, {{5, 5}, 0}},
        {"a single point apart", tenSquare, {{20, 20}}, false, no_distance, {{0, 0}, no_distance}},
        {"no point", tenSquare, {}, false, no_distance, {{0, 0}, no_distance}},
        {"clockwise: nothing inside", tenSquareClockwise, {{5, 5}, {6, 6}}, false, 16, {{6, 10}, 16}},
        {"clockwise: crossing edges", tenSquareClockwise, {{-5, 5}, {15, 5}}, true, 0, {{0, 5}, 0}},
        {"an empty ring holds every point", {}, {{7, 7}}, true, 0, {{7, 7}, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PolygonGeometry ring(c.ring, 3);
        const PolylineGeometry line(c.line);
        EXPECT_EQ(ring.intersects(line), c.intersects);
        EXPECT_EQ(line.intersects(ring), c.intersects);
        EXPECT_EQ(ring.squared_distance_to_polyline(line), c.distance2);
        EXPECT_EQ(line.squared_distance(ring), c.distance2);
        expect_nearest(ring.nearest_point(line), c.nearest, 3);
    }
}

TEST(CartoPolygonQueries, PolygonAndPoint)
{
    const Ring slanted{{0, 0}, {10, 3}, {-3, 10}};
    const struct
    {
        const char* what;
        Ring ring;
        P point;
        NearestExpectation nearest;
    } cases[] = {
        {"beside an edge", tenSquare, {15, 5}, {{10, 5}, 25}},
        {"beside a corner", tenSquare, {15, 15}, {{10, 10}, 50}},
        {"below", tenSquare, {3, -7}, {{3, 0}, 49}},
        {"inside", tenSquare, {5, 5}, {{5, 5}, 0}},
        {"on an edge", tenSquare, {10, 5}, {{10, 5}, 0}},
        {"a foot rounds; the distance is not measured from it", slanted, {4, -8}, {{1, 0}, 78}},
        {"beyond a vertex", slanted, {12, -2}, {{10, 3}, 29}},
        {"ties keep the closing edge", halfTriangleRing, {1, 0}, {{0, 0}, 1}},
        {"a foot rounded away from zero", halfTriangleRing, {-1, 0}, {{-1, 1}, 1}},
        {"clockwise: the boundary is measured", tenSquareClockwise, {5, 5}, {{5, 0}, 25}},
        {"an empty ring holds every point", {}, {5, 5}, {{5, 5}, 0}},
        {"a one-point ring holds every point", {{1, 1}}, {5, 5}, {{5, 5}, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PolygonGeometry ring(c.ring, 2);
        const PointGeometry point({c.point.x, c.point.y, 9});
        EXPECT_EQ(ring.squared_distance(point), c.nearest.distance2);
        EXPECT_EQ(point.squared_distance(ring), c.nearest.distance2);
        expect_nearest(ring.nearest_point(point), c.nearest, 2);
        EXPECT_EQ(ring.intersects(point), c.nearest.distance2 == 0);
    }
}

TEST(CartoPolygonQueries, PolygonAndPolygon)
{
    const struct
    {
        const char* what;
        Ring ring, other;
        bool intersects;
        long long distance2;
        NearestExpectation nearest;
    } cases[] = {
        {"apart", tenSquare, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}, false, 100, {{10, 0}, 100}},
        {"a small one inside", tenSquare, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}, true, 0, {{4, 4}, 0}},
        {"wholly inside a large one: its first vertex", {{4, 4}, {6, 4}, {6, 6}, {4, 6}}, tenSquare, true, 0,
         {{4, 4}, 0}},
        {"wholly inside a large clockwise one: no area holds it", {{4, 4}, {6, 4}, {6, 6}, {4, 6}}, tenSquareClockwise,
         false, 16, {{4, 4}, 16}},
        {"the other's first vertex inside", {{0, 0}, {100, 0}, {100, 100}, {0, 100}},
         {{40, 40}, {60, 40}, {60, 60}, {40, 60}}, true, 0, {{40, 40}, 0}},
        {"a one-point ring", tenSquare, {{20, 20}}, false, 200, {{10, 10}, 200}},
        {"sharing a vertex", tenSquare, {{10, 10}, {20, 10}, {20, 20}}, true, 0, {{10, 10}, 0}},
        {"sharing an edge", tenSquare, {{10, 0}, {20, 0}, {20, 10}, {10, 10}}, true, 0, {{10, 0}, 0}},
        {"an empty other", tenSquare, {}, false, no_distance, {{0, 0}, no_distance}},
        {"empty against points", {}, tenSquare, false, no_distance, {{0, 0}, 0}},
        {"both empty", {}, {}, true, 0, {{0, 0}, no_distance}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PolygonGeometry ring(c.ring), other(c.other);
        EXPECT_EQ(ring.intersects(other), c.intersects);
        EXPECT_EQ(other.intersects(ring), c.intersects);
        EXPECT_EQ(ring.squared_distance_to_polygon(other), c.distance2);
        expect_nearest(ring.nearest_point(other), c.nearest, 0);
    }
}

} // namespace
