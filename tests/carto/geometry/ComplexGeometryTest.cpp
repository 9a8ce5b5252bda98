#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/OverlapAreaSweep.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using Carto::ComplexGeometry;
using Carto::Point2d;
using Carto::Point3d;
using Carto::PointGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;

boost::shared_ptr<const PointGeometry> member_point(int x, int y, int z = 0)
{
    return boost::make_shared<const PointGeometry>(Point3d<int>{x, y, z});
}

boost::shared_ptr<const PolygonGeometry> member_square(int x, int y, int size)
{
    return boost::make_shared<const PolygonGeometry>(
        std::vector<Point2d<int>>{{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

TEST(CartoComplexGeometry, AreaBoundsAndVisit)
{
    const auto cw = boost::make_shared<const PolygonGeometry>(std::vector<Point2d<int>>{{0, 0}, {0, 2}, {20, 2}, {20, 0}});
    const ComplexGeometry c({member_point(50, 50, 7)}, {}, {member_square(0, 0, 10), cw});
    EXPECT_EQ(c.area(), 100 - 40);
    EXPECT_EQ(c.bounding_rect(), (Carto::Rect<int>{0, 0, 50, 50}));
    EXPECT_EQ(c.bounding_box(), (Carto::Box<int>{0, 0, 0, 50, 50, 7}));
    EXPECT_EQ(ComplexGeometry(ComplexGeometry::Points{}).bounding_rect(), Carto::empty_rect());

    std::vector<const Carto::IGeometry*> seen;
    c.visit([&](const Carto::IGeometry& g) { seen.push_back(&g); });
    EXPECT_EQ(seen, (std::vector<const Carto::IGeometry*>{c.points[0].get(), c.polygons[0].get(), c.polygons[1].get()}));
}

TEST(CartoComplexGeometry, Centre)
{
    const struct
    {
        const char* what;
        ComplexGeometry::Points points;
        ComplexGeometry::Polygons polygons;
        Point3d<int> centre;
    } cases[] = {
        {"tie: the first member wins", {member_point(0, 0), member_point(2, 0)}, {}, {0, 0, 0}},
        {"centroid 1.5 rounds to 2", {member_point(0, 0), member_point(3, 0)}, {}, {3, 0, 0}},
        {"a heavy polygon beats a far point", {member_point(1000, 1000)}, {member_square(0, 0, 10)}, {5, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ComplexGeometry(c.points, {}, c.polygons).center(), c.centre);
    }
}

TEST(CartoComplexGeometry, RelationsOverMembers)
{
    const auto road = boost::make_shared<const PolylineGeometry>(std::vector<Point2d<int>>{{0, 20}, {10, 20}});
    const ComplexGeometry c({member_point(30, 30)}, {road}, {member_square(0, 0, 10)});
    const PointGeometry onRoad({5, 20, 0}), inside({5, 5, 0}), away({40, 30, 0});
    EXPECT_EQ(c.squared_distance(onRoad), 0);
    EXPECT_TRUE(c.contains(inside));
    EXPECT_TRUE(c.intersects(onRoad));
    EXPECT_FALSE(c.contains(away));
    EXPECT_EQ(c.squared_distance(away), 100);
    EXPECT_EQ(away.squared_distance(c), 100);
    EXPECT_EQ(c.nearest_point(away).point, (Point2d<int>{30, 30}));

    // Equal distances: the member first in order answers.
    const ComplexGeometry twin({member_point(0, 0)}, {}, {member_square(4, -1, 2)});
    const PointGeometry between({2, 0, 0});
    EXPECT_EQ(twin.nearest_point(between).point, (Point2d<int>{0, 0}));

    // A compound argument is contained only when all its members are.
    const ComplexGeometry pair({member_point(5, 5), member_point(50, 50)});
    EXPECT_FALSE(c.contains(pair));
    EXPECT_TRUE(c.contains(ComplexGeometry({member_point(5, 5), member_point(30, 30)})));

    // All points at one place lie within it, whatever their height; a polyline spoils that.
    const PointGeometry here({1, 1, 0});
    const ComplexGeometry stack({member_point(1, 1, 1), member_point(1, 1, 2), member_point(1, 1, 3)});
    EXPECT_TRUE(stack.within_point(here));
    EXPECT_TRUE(here.contains(stack));
    EXPECT_FALSE(ComplexGeometry(stack.points, {road}, {}).within_point(here));
}

TEST(CartoComplexGeometry, Factory)
{
    EXPECT_FALSE(Carto::create_complex_geometry({}));
    const Carto::GeometryPtr one = member_point(1, 1);
    EXPECT_EQ(Carto::create_complex_geometry({one}), one);
    const Carto::GeometryPtr nested = Carto::create_complex_geometry({one, member_square(0, 0, 1)});
    const Carto::GeometryPtr flat = Carto::create_complex_geometry({nested, member_point(2, 2)});
    ASSERT_EQ(flat->type(), Carto::GeometryType::Complex);
    const auto& c = static_cast<const ComplexGeometry&>(*flat);
    EXPECT_EQ(c.points.size(), 2u);
    EXPECT_EQ(c.polygons.size(), 1u);
}

TEST(CartoComplexGeometry, OverlapAreaOfMembers)
{
    Carto::OverlapAreaSweep sweep;
    const PolygonGeometry window({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    EXPECT_EQ(sweep.overlap_area(ComplexGeometry({member_square(0, 0, 100), member_square(100, 100, 100)}), window), 5000);
    EXPECT_EQ(sweep.overlap_area(ComplexGeometry({member_point(60, 60)}), window), 0);
}

} // namespace
