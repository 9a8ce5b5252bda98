#include "carto/geometry/Geometry.h"
#include "tests/carto/geometry/NearestExpectation.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Carto::no_distance;
using Carto::PointGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;
using Chain = std::vector<Carto::Point2d<int>>;
using P = Carto::Point2d<int>;

TEST(CartoPolylineQueries, PointToPolyline)
{
    const struct
    {
        const char* what;
        Chain line;
        P point;
        NearestExpectation nearest;
    } cases[] = {
        {"exact half rounds up, the foot away from zero", {{0, 0}, {2, 2}}, {1, 0}, {{1, 1}, 1}},
        {"the same below zero", {{0, 0}, {-2, -2}}, {-1, 0}, {{-1, -1}, 1}},
        {"foot from the other side", {{0, 0}, {2, 2}}, {0, 1}, {{1, 1}, 1}},
        {"a distance below a half is 0 off the segment", {{0, 0}, {100, 1}}, {50, 1}, {{50, 1}, 0}},
        {"ties keep the first segment", {{0, 0}, {10, 0}, {10, 10}}, {5, 5}, {{5, 0}, 25}},
        {"ties keep the first segment, reversed", {{10, 10}, {10, 0}, {0, 0}}, {5, 5}, {{10, 5}, 25}},
        {"beyond an end", {{0, 0}, {10, 0}}, {13, 4}, {{10, 0}, 25}},
        {"a repeated point is a point", {{3, 3}, {3, 3}}, {0, -1}, {{3, 3}, 25}},
        {"one point measures nothing", {{3, 3}}, {3, 3}, {{0, 0}, no_distance}},
        {"no point measures nothing", {}, {3, 3}, {{0, 0}, no_distance}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const boost::optional<int> height : {boost::optional<int>(), boost::optional<int>(7)}) {
            const PolylineGeometry line(c.line, height);
            const PointGeometry point({c.point.x, c.point.y, 4});
            expect_nearest(line.nearest_point(point), c.nearest, height.value_or(0));
            EXPECT_EQ(line.squared_distance(point), c.nearest.distance2);
            EXPECT_EQ(point.squared_distance(line), c.nearest.distance2);
        }
    }
}

TEST(CartoPolylineQueries, PolylineToPolyline)
{
    const struct
    {
        const char* what;
        Chain line, other;
        bool intersects;
        long long distance2;
        NearestExpectation nearest;
    } cases[] = {
        {"repeated point on a segment", {{1, 1}, {1, 1}}, {{0, 0}, {2, 2}}, true, 0, {{1, 1}, 0}},
        {"two repeated points", {{1, 1}, {1, 1}}, {{3, 3}, {3, 3}}, false, 8, {{1, 1}, 8}},
        {"rounded to 0 without touching", {{0, 0}, {100, 1}}, {{50, 1}, {50, 2}}, false, 0, {{50, 1}, 0}},
        {"crossing", {{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true, 0, {{5, 5}, 0}},
        {"crossing at a half", {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}, true, 0, {{1, 1}, 0}},
        {"crossing at a half below zero", {{0, 0}, {-1, -1}}, {{0, -1}, {-1, 0}}, true, 0, {{-1, -1}, 0}},
        {"T-junction", {{0, 0}, {10, 0}}, {{5, 0}, {5, 5}}, true, 0, {{5, 0}, 0}},
        {"T-junction reversed", {{0, 0}, {10, 0}}, {{5, 5}, {5, 0}}, true, 0, {{5, 0}, 0}},
        {"T-junction from the stem", {{5, 0}, {5, 5}}, {{0, 0}, {10, 0}}, true, 0, {{5, 0}, 0}},
        {"overlap: the other's end first", {{5, 0}, {15, 0}}, {{0, 0}, {10, 0}}, true, 0, {{10, 0}, 0}},
        {"overlap: the other's start", {{0, 0}, {10, 0}}, {{6, 0}, {3, 0}}, true, 0, {{6, 0}, 0}},
        {"inside the other", {{3, 0}, {6, 0}}, {{0, 0}, {10, 0}}, true, 0, {{3, 0}, 0}},
        {"a crossing wins over a rounded foot", {{0, 0}, {100, 1}}, {{50, 1}, {60, -5}}, true, 0, {{51, 1}, 0}},
        {"without a crossing the candidate order decides", {{0, 0}, {100, 1}}, {{50, 1}, {-50, -1}}, true, 0, {{50, 1}, 0}},
        {"ties keep the first candidate", {{0, 0}, {10, 0}}, {{3, 5}, {7, 5}}, false, 25, {{3, 0}, 25}},
        {"ties keep the first candidate, reversed", {{0, 0}, {10, 0}}, {{7, 5}, {3, 5}}, false, 25, {{7, 0}, 25}},
        {"this of one point", {{1, 1}}, {{0, 0}, {2, 2}}, false, no_distance, {{0, 0}, no_distance}},
        {"this of no point", {}, {{0, 0}, {2, 2}}, false, no_distance, {{0, 0}, no_distance}},
        {"the other of one point", {{0, 0}, {2, 2}}, {{1, 1}}, false, no_distance, {{0, 0}, no_distance}},
        {"the other of no point", {{0, 0}, {2, 2}}, {}, false, no_distance, {{0, 0}, no_distance}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PolylineGeometry line(c.line, 7), other(c.other);
        EXPECT_EQ(line.intersects(other), c.intersects);
        EXPECT_EQ(other.intersects(line), c.intersects);
        EXPECT_EQ(line.squared_distance_to_polyline(other), c.distance2);
        expect_nearest(line.nearest_point(other), c.nearest, 7);
    }
}

TEST(CartoPolylineQueries, PolylineToPolygon)
{
    const Chain square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Chain clockwise{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const struct
    {
        const char* what;
        Chain ring, line;
        NearestExpectation nearest;
    } cases[] = {
        {"second vertex inside", square, {{-5, 5}, {5, 5}, {20, 5}}, {{5, 5}, 0}},
        {"the first vertex is never tested", square, {{5, 5}, {20, 5}}, {{10, 5}, 0}},
        {"apart", square, {{20, 20}, {30, 20}}, {{20, 20}, 200}},
        {"beside an edge", square, {{-3, 5}, {-1, 5}}, {{-1, 5}, 1}},
        {"clockwise: nothing inside, the closing edge first", clockwise, {{-5, 5}, {5, 5}, {20, 5}}, {{0, 5}, 0}},
        {"an empty ring holds the second vertex", {}, {{1, 2}, {3, 4}}, {{3, 4}, 0}},
        {"a one-point ring holds the second vertex", {{9, 9}}, {{1, 2}, {3, 4}}, {{3, 4}, 0}},
        {"one point measures nothing", square, {{20, 20}}, {{0, 0}, no_distance}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PolygonGeometry ring(c.ring);
        expect_nearest(PolylineGeometry(c.line).nearest_point(ring), c.nearest, 0);
        expect_nearest(PolylineGeometry(c.line, 7).nearest_point_to_polygon(ring), c.nearest, 7);
    }
}

} // namespace
