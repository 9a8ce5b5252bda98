// Random integer shapes against Boost.Geometry on the same values: meeting agrees exactly,
// squared distances within the rounding of ours.
#include "carto/geometry/Geometry.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <random>

namespace {

namespace bg = boost::geometry;
using CheckPoint = bg::model::d2::point_xy<double>;
using CheckLine = bg::model::linestring<CheckPoint>;
using CheckPolygon = bg::model::polygon<CheckPoint, false>;
using Chain = std::vector<Carto::Point2d<int>>;

Chain random_chain(std::mt19937& random, int points, int spread)
{
    std::uniform_int_distribution<int> d(-spread, spread);
    Chain chain;
    for (int i = 0; i < points; ++i)
        chain.push_back({d(random), d(random)});
    return chain;
}

// A convex counter-clockwise ring about (cx, cy).
Chain random_convex(std::mt19937& random, int points, int radius)
{
    std::uniform_int_distribution<int> centre(-radius, radius);
    const int cx = centre(random), cy = centre(random);
    Chain ring;
    for (int i = 0; i < points; ++i) {
        const double angle = 2 * M_PI * i / points;
        ring.push_back({cx + int(std::lround(radius * std::cos(angle))), cy + int(std::lround(radius * std::sin(angle)))});
    }
    return ring;
}

CheckLine check_line(const Chain& chain)
{
    CheckLine line;
    for (const auto& p : chain)
        line.push_back(CheckPoint(p.x, p.y));
    return line;
}

CheckPolygon check_polygon(const Chain& ring)
{
    CheckPolygon polygon;
    for (const auto& p : ring)
        bg::append(polygon.outer(), CheckPoint(p.x, p.y));
    bg::correct(polygon);
    return polygon;
}

void expect_close(long long ours, double theirs)
{
    EXPECT_LE(std::fabs(double(ours) - theirs), 1.0) << ours << " against " << theirs;
}

TEST(CartoGeometryCrossCheck, AgreesWithBoostGeometry)
{
    std::mt19937 random(17);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const Chain a = random_chain(random, 2 + round % 6, 1000), b = random_chain(random, 2 + round % 4, 1000);
        const Chain ring = random_convex(random, 3 + round % 9, 400), ring2 = random_convex(random, 3 + round % 5, 300);
        const Carto::PolylineGeometry la(a), lb(b);
        const Carto::PolygonGeometry g(ring), g2(ring2);
        const Carto::PointGeometry p({b[0].x, b[0].y, 0});
        const CheckLine ca = check_line(a), cb = check_line(b);
        const CheckPolygon cg = check_polygon(ring), cg2 = check_polygon(ring2);
        const CheckPoint cp(b[0].x, b[0].y);

        EXPECT_EQ(la.intersects(lb), bg::intersects(ca, cb));
        EXPECT_EQ(g.intersects(la), bg::intersects(cg, ca));
        expect_close(la.squared_distance(p), bg::comparable_distance(cp, ca));
        expect_close(la.squared_distance(lb), bg::comparable_distance(ca, cb));
        expect_close(g.squared_distance(la), bg::comparable_distance(cg, ca));
        expect_close(g.squared_distance(p), bg::comparable_distance(cp, cg));
        EXPECT_EQ(g.intersects(g2), bg::intersects(cg, cg2));
        expect_close(g.squared_distance(g2), bg::comparable_distance(cg, cg2));
    }
}

} // namespace
