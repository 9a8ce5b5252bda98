#include "carto/geometry/converter/Converter.h"
#include "carto/geometry/converter/PolygonFromRings.h"

#include "carto/geometry/ComplexGeometry.h"

#include <boost/geometry.hpp>
#include <boost/polygon/polygon.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

namespace bp = boost::polygon;
using namespace boost::polygon::operators;
using MapGeometryConverter::Area;
using BoostPolygon = bp::polygon_data<long long>;
using BoostSet = bp::polygon_set_data<long long>;

BoostPolygon boost_polygon(const Area& ring)
{
    std::vector<bp::point_data<long long>> points;
    for (const auto& p : ring)
        points.emplace_back(p.x, p.y);
    BoostPolygon polygon;
    polygon.set(points.begin(), points.end());
    return polygon;
}

// Twice the signed area, exactly.
long long doubled_area(const Area& ring)
{
    long long s = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % ring.size()];
        s += (long long)a.x * b.y - (long long)a.y * b.x;
    }
    return s;
}

// Stars with square holes in their core (holes may overlap each other) and soups of rectangles:
// every crossing lies on integer coordinates, so the even-odd region is exact.
std::vector<Area> random_rings(std::mt19937& random, int kind)
{
    std::uniform_int_distribution<int> coord(-200, 200);
    std::vector<Area> rings;
    if (kind == 0) {
        const int spikes = std::uniform_int_distribution<int>(3, 9)(random);
        Area star;
        for (int i = 0; i < 2 * spikes; ++i) {
            const double angle = M_PI * i / spikes;
            const double radius = i % 2 == 0 ? 300 : 120;
            star.push_back({int(std::lround(radius * std::cos(angle))), int(std::lround(radius * std::sin(angle)))});
        }
        rings.push_back(star);
        const int holes = std::uniform_int_distribution<int>(0, 4)(random);
        for (int h = 0; h < holes; ++h) {
            const int x = coord(random) / 10, y = coord(random) / 10, size = 5 + std::abs(coord(random)) / 14;
            Area hole{{x, y}, {x, y + size}, {x + size, y + size}, {x + size, y}};
            rings.push_back(hole);
        }
    } else {
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int r = 0; r < count; ++r) {
            const int x = coord(random), y = coord(random);
            const int w = 5 + std::abs(coord(random)), h = 5 + std::abs(coord(random));
            rings.push_back({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
        }
    }
    return rings;
}

TEST(ConverterCrossCheck, PiecesAreConvexAndCoverTheEvenOddRegion)
{
    std::mt19937 random(20261218);
    int converted = 0;
    for (int round = 0; round < 200; ++round) {
        const std::vector<Area> rings = random_rings(random, round % 2);
        BoostSet expected;
        for (const Area& ring : rings)
            expected ^= boost_polygon(ring);

        Carto::GeometryPtr result;
        try {
            result = Carto::create_polygon_geometry_from_rings(rings);
        } catch (const MapGeometryConverter::GeometryCheckError& e) {
            // Rings the converter refuses must be ones it has a reason to: report them.
            ADD_FAILURE() << "round " << round << ": " << std::string(e.message().begin(), e.message().end());
            continue;
        }
        ++converted;
        std::vector<Area> pieces;
        if (result) {
            result->visit([&pieces](const Carto::IGeometry& g) {
                pieces.push_back(static_cast<const Carto::PolygonGeometry&>(g).points);
            });
        }
        BoostSet covered;
        long long sum = 0;
        for (const Area& piece : pieces) {
            EXPECT_TRUE(MapGeometryConverter::is_convex(piece)) << "round " << round;
            EXPECT_GT(doubled_area(piece), 0) << "round " << round;
            sum += doubled_area(piece);
            covered |= boost_polygon(piece);
        }
        // No two pieces overlap, and together they are the even-odd region of the rings.
        EXPECT_EQ(double(sum), 2 * bp::area(covered)) << "round " << round;
        BoostSet difference = covered;
        difference ^= expected;
        EXPECT_EQ(bp::area(difference), 0) << "round " << round;
    }
    EXPECT_EQ(converted, 200);
}

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<long long>;
using BgPolygon = bg::model::polygon<BgPoint, false>; // counter-clockwise exteriors

BgPolygon bg_polygon(const MapGeometryConverter::Polygon& polygon)
{
    BgPolygon result;
    for (std::size_t k = 0; k < polygon.size(); ++k) {
        auto& ring = k == 0 ? result.outer() : (result.inners().emplace_back(), result.inners().back());
        for (const auto& p : polygon[k])
            ring.push_back(BgPoint(p.x, p.y));
        ring.push_back(BgPoint(polygon[k][0].x, polygon[k][0].y));
    }
    return result;
}

TEST(ConverterCrossCheck, StrictValidationAgreesWithBoostGeometry)
{
    using MapGeometryConverter::Polygon;
    const Area square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Polygon> cases{
        {square},
        {square, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}},                    // a hole inside
        {square, {{2, 2}, {2, 4}, {4, 4}, {4, 2}}, {{6, 6}, {6, 8}, {8, 8}, {8, 6}}},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}},                             // bow tie
        {square, {{8, 2}, {8, 4}, {12, 4}, {12, 2}}},                  // a hole crossing the exterior
        {square, {{12, 2}, {12, 4}, {14, 4}, {14, 2}}},                // a hole outside
        {square, {{2, 2}, {2, 6}, {6, 6}, {6, 2}}, {{3, 3}, {3, 4}, {4, 4}, {4, 3}}}, // hole in a hole
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},    // hole counter-clockwise
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        bool ours = true;
        try {
            MapGeometryConverter::validate_polygon_strict(cases[i]);
        } catch (const MapGeometryConverter::GeometryCheckError&) {
            ours = false;
        }
        EXPECT_EQ(ours, bg::is_valid(bg_polygon(cases[i]))) << "case " << i;
    }
}

} // namespace
