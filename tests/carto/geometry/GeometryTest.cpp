#include "carto/geometry/Geometry.h"
#include "carto/geometry/OverlapAreaSweep.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>

namespace {

using Carto::IGeometry;
using Carto::PointGeometry;
using Carto::PolygonGeometry;
using Carto::PolylineGeometry;
using Points = std::vector<Carto::Point2d<int>>;

boost::shared_ptr<PointGeometry> shape_point(int x, int y, int z = 0)
{
    return boost::make_shared<PointGeometry>(Carto::Point3d<int>{x, y, z});
}

boost::shared_ptr<PolylineGeometry> shape_line(Points points)
{
    return boost::make_shared<PolylineGeometry>(std::move(points));
}

boost::shared_ptr<PolygonGeometry> shape_polygon(Points ring, boost::optional<int> height = {})
{
    return boost::make_shared<PolygonGeometry>(std::move(ring), height);
}

boost::shared_ptr<PolygonGeometry> shape_square(int x, int y, int size)
{
    return shape_polygon({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

TEST(CartoGeometry, RelationsBetweenFamilies)
{
    const struct
    {
        const char* what;
        boost::shared_ptr<IGeometry> a, b;
        bool intersects, aContainsB;
        std::int64_t squaredDistance;
    } cases[] = {
        {"points differing only in height", shape_point(1, 2, 5), shape_point(1, 2, 9), true, true, 0},
        {"points 3 and 4 apart", shape_point(0, 0), shape_point(3, 4), false, false, 25},
        {"point holds no line, even its own point", shape_point(1, 1), shape_line({{1, 1}}), false, false, Carto::no_distance},
        {"point holds no polygon", shape_point(1, 1), shape_square(0, 0, 2), true, false, 0},
        {"line through a point", shape_line({{0, 0}, {4, 0}}), shape_point(2, 0), true, true, 0},
        {"line beside a point", shape_line({{0, 0}, {4, 0}}), shape_point(2, 3), false, false, 9},
        {"one-point line holds nothing", shape_line({{2, 0}}), shape_point(2, 0), false, false, Carto::no_distance},
        {"line on a longer line in two parts", shape_line({{0, 0}, {2, 0}, {6, 0}}), shape_line({{1, 0}, {5, 0}}), true, true, 0},
        {"line past the end of another", shape_line({{0, 0}, {4, 0}}), shape_line({{3, 0}, {5, 0}}), true, false, 0},
        {"crossing lines", shape_line({{0, 0}, {4, 4}}), shape_line({{0, 4}, {4, 0}}), true, false, 0},
        {"line holds no polygon", shape_line({{0, 0}, {4, 0}}), shape_square(0, 0, 1), true, false, 0},
        {"polygon holds an inner line", shape_square(0, 0, 4), shape_line({{1, 1}, {3, 3}}), true, true, 0},
        {"polygon holds its corner", shape_square(0, 0, 4), shape_point(4, 4), true, true, 0},
        {"polygon and a line leaving it", shape_square(0, 0, 4), shape_line({{1, 1}, {6, 1}}), true, false, 0},
        {"polygon holds a smaller one", shape_square(0, 0, 4), shape_square(1, 1, 2), true, true, 0},
        {"polygons apart", shape_square(0, 0, 1), shape_square(4, 5, 1), false, false, 25},
        {"polygons crossing without a corner inside",
         shape_polygon({{0, 1}, {3, 1}, {3, 2}, {0, 2}}), shape_polygon({{1, 0}, {2, 0}, {2, 3}, {1, 3}}), true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a->intersects(*c.b), c.intersects);
        EXPECT_EQ(c.b->intersects(*c.a), c.intersects);
        EXPECT_EQ(c.a->contains(*c.b), c.aContainsB);
        EXPECT_EQ(c.a->squared_distance(*c.b), c.squaredDistance);
        EXPECT_EQ(c.b->squared_distance(*c.a), c.squaredDistance);
    }
}

TEST(CartoGeometry, NearestPoints)
{
    const auto l = shape_line({{0, 0}, {10, 0}});
    const auto p = shape_point(4, 3, 7);
    // The point of the line nearest the point, and the point itself on the other side.
    const Carto::NearestPoint onLine = l->nearest_point(*p);
    EXPECT_EQ(onLine.point, (Carto::Point2d<int>{4, 0}));
    EXPECT_EQ(onLine.squared_distance, 9);
    const Carto::NearestPoint onPoint = p->nearest_point(*l);
    EXPECT_EQ(onPoint.point, (Carto::Point2d<int>{4, 3}));
    EXPECT_EQ(onPoint.z, 7);
    // The point of another point comes with that point's height.
    const Carto::NearestPoint other = shape_point(0, 0, 2)->nearest_point_on_point(*p);
    EXPECT_EQ(other.point, (Carto::Point2d<int>{4, 3}));
    EXPECT_EQ(other.z, 7);
    EXPECT_EQ(other.squared_distance, 25);
    // Crossing areas meet at a point of both.
    const auto a = shape_polygon({{0, 1}, {3, 1}, {3, 2}, {0, 2}});
    const auto b = shape_polygon({{1, 0}, {2, 0}, {2, 3}, {1, 3}});
    const Carto::NearestPoint meet = a->nearest_point(*b);
    EXPECT_EQ(meet.squared_distance, 0);
    EXPECT_TRUE(a->inside(meet.point));
    EXPECT_TRUE(b->inside(meet.point));
}

TEST(CartoGeometry, BoundsCentresAreasAndOutlines)
{
    const auto p = shape_point(3, 4, 5);
    EXPECT_EQ(p->bounding_rect(), (Carto::Rect<int>{3, 4, 3, 4}));
    EXPECT_EQ(p->bounding_box(), (Carto::Box<int>{3, 4, 5, 3, 4, 5}));
    EXPECT_EQ(p->center(), (Carto::Point3d<int>{3, 4, 5}));
    EXPECT_FALSE(p->outline());
    EXPECT_FALSE(p->outline_edges());

    const auto l = boost::make_shared<PolylineGeometry>(Points{{0, 0}, {3, 4}, {3, 10}}, 7);
    EXPECT_EQ(l->bounding_rect(), (Carto::Rect<int>{0, 0, 3, 10}));
    EXPECT_EQ(l->bounding_box(), (Carto::Box<int>{0, 0, 0, 3, 10, 7}));
    EXPECT_EQ(l->length(), 11);
    EXPECT_EQ(l->center(), (Carto::Point3d<int>{3, 5, 7}));
    EXPECT_EQ(shape_line({})->bounding_rect(), Carto::empty_rect());
    EXPECT_FALSE(l->outline());

    const auto g = shape_polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 3);
    EXPECT_EQ(g->area(), 8);
    EXPECT_EQ(shape_polygon({{0, 0}, {0, 2}, {4, 2}, {4, 0}})->area(), -8);
    EXPECT_EQ(g->center(), (Carto::Point3d<int>{2, 1, 3}));
    EXPECT_EQ(g->bounding_box(), (Carto::Box<int>{0, 0, 0, 4, 2, 3}));
    // A ring without length has no centre of its perimeter: its first point stands for it.
    EXPECT_EQ(shape_polygon({{7, 8}, {7, 8}}, 2)->center(), (Carto::Point3d<int>{7, 8, 2}));

    const auto outline = boost::dynamic_pointer_cast<const PolylineGeometry>(g->outline());
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->points, (Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}));
    EXPECT_TRUE(outline->height && *outline->height == 3);
    const auto edges = boost::dynamic_pointer_cast<const PolylineGeometry>(g->outline_edges());
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->points, outline->points);
}

TEST(CartoGeometry, KindsAndVisit)
{
    const Carto::PointWithTextGeometry text({1, 2, 3}, 4, 5, 6, 7, L"Café");
    EXPECT_EQ(text.type(), Carto::GeometryType::PointWithText);
    EXPECT_EQ(text.text, L"Café");
    EXPECT_EQ(Carto::PointWithPriorityGeometry({1, 2, 3}, 4, 5).type(), Carto::GeometryType::PointWithPriority);
    EXPECT_EQ(shape_line({})->type(), Carto::GeometryType::Polyline);
    EXPECT_EQ(shape_square(0, 0, 1)->type(), Carto::GeometryType::Polygon);

    int calls = 0;
    const IGeometry* seen = nullptr;
    text.visit([&](const IGeometry& g) { ++calls, seen = &g; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &text);
    EXPECT_THROW(text.visit({}), boost::bad_function_call);

    EXPECT_NE(QMetaType::type("Carto::GeometryList"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("Carto::Point2d<int>"), int(QMetaType::UnknownType));
}

TEST(CartoGeometry, OverlapAreaByGeometry)
{
    Carto::OverlapAreaSweep sweep;
    const auto window = shape_square(50, 50, 100);
    EXPECT_EQ(sweep.overlap_area(*shape_square(0, 0, 100), *window), 2500);
    EXPECT_EQ(sweep.overlap_area(*shape_line({{0, 0}, {100, 100}}), *window), 0);
    EXPECT_EQ(sweep.overlap_area(*shape_point(60, 60), *window), 0);
}

} // namespace

namespace {

TEST(CartoGeometry, ModelWorkedValues)
{
    // Areas: (S + 1) / 2 with halves rounded up, the sign following the direction.
    const struct
    {
        Points ring;
        std::int64_t area;
    } areas[] = {
        {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 12},
        {{{0, 0}, {0, 3}, {4, 3}, {4, 0}}, -12},
        {{{0, 0}, {1, 0}, {0, 3}}, 2},  // S = 3
        {{{0, 0}, {0, 3}, {1, 0}}, -1}, // S = -3
        {{{0, 0}, {0, 2}, {20, 2}, {20, 0}}, -40},
        {{}, 0},
    };
    for (const auto& a : areas)
        EXPECT_EQ(shape_polygon(a.ring)->area(), a.area) << a.ring.size() << " points";

    // Centres of polylines: the point at half the rounded length.
    EXPECT_EQ(shape_line({{0, 0}, {10, 0}})->center(), (Carto::Point3d<int>{5, 0, 0}));
    EXPECT_EQ(shape_line({{0, 0}, {3, 0}, {3, 4}})->center(), (Carto::Point3d<int>{3, 1, 0}));
    EXPECT_EQ(PolylineGeometry(Points{{0, 0}, {10, 0}}, 4).center(), (Carto::Point3d<int>{5, 0, 4}));
    EXPECT_EQ(shape_line({{6, 6}, {6, 6}})->center(), (Carto::Point3d<int>{6, 6, 0})); // no length
    EXPECT_EQ(shape_line({{6, 6}})->center(), (Carto::Point3d<int>{0, 0, 0}));

    // Points on a polyline: a one-point polyline holds none, a repeated point holds itself.
    EXPECT_FALSE(shape_line({{2, 2}})->intersects(*shape_point(2, 2)));
    EXPECT_TRUE(shape_line({{2, 2}, {2, 2}})->intersects(*shape_point(2, 2)));
    EXPECT_TRUE(shape_line({{2, 2}, {2, 2}, {5, 2}})->contains(*shape_point(4, 2)));

    // Points in a polygon: the boundary is inside, just outside an edge is not.
    const auto square = shape_square(0, 0, 10);
    for (const auto& inside : Points{{0, 0}, {10, 5}, {10, 10}, {5, 5}})
        EXPECT_TRUE(square->contains(*shape_point(inside.x, inside.y))) << inside.x << "," << inside.y;
    EXPECT_FALSE(square->contains(*shape_point(11, 5)));
    EXPECT_FALSE(square->contains(*shape_point(5, -1)));

    // Polygons sharing only a vertex or an edge meet; a point holds no polyline or polygon.
    EXPECT_TRUE(square->intersects(*shape_polygon({{10, 10}, {20, 10}, {20, 20}})));
    EXPECT_TRUE(square->intersects(*shape_square(10, 0, 10)));
    EXPECT_FALSE(square->intersects(*shape_square(11, 0, 10)));
    EXPECT_FALSE(shape_point(0, 0)->contains(*shape_line({{0, 0}, {0, 0}})));
    EXPECT_FALSE(shape_point(0, 0)->contains(*shape_polygon({{0, 0}})));
    EXPECT_TRUE(shape_polygon({{0, 0}})->contains(*shape_point(9, 9)));
}

TEST(CartoGeometry, PolylineHoldsPolyline)
{
    const struct
    {
        Points outer, inner;
        bool contains;
    } cases[] = {
        {{{0, 0}, {10, 0}}, {{2, 0}, {5, 0}}, true},
        {{{0, 0}, {10, 0}}, {{5, 0}, {2, 0}}, true},
        {{{0, 0}, {10, 0}}, {{3, 0}}, true},
        {{{0, 0}, {10, 0}}, {}, false},
        {{{0, 0}}, {{0, 0}}, false},
        {{{0, 0}, {10, 0}, {10, 10}}, {{10, 5}, {10, 0}, {5, 0}}, true}, // the reverse pass
        {{{0, 0}, {10, 0}, {10, 10}}, {{5, 0}, {10, 5}}, false},
        {{{0, 0}, {5, 0}, {10, 0}, {10, 10}}, {{2, 0}, {8, 0}}, true}, // one straight run
        {{{0, 0}, {10, 0}, {10, 10}}, {{2, 0}, {10, 0}, {10, 4}, {10, 8}}, true},
        {{{0, 0}, {10, 0}, {10, 10}}, {{2, 0}, {12, 0}}, false},
    };
    for (const auto& c : cases) {
        const auto outer = shape_line(c.outer), inner = shape_line(c.inner);
        EXPECT_EQ(outer->contains(*inner), c.contains) << c.outer.size() << " / " << c.inner.size();
        EXPECT_EQ(inner->within_polyline(*outer), c.contains);
    }
}

// Coordinates at the ends of the 32-bit range are outside the exact range: every question still
// answers without trapping (the sanitizers watch for overflow).
TEST(CartoGeometry, ExtremeCoordinatesDoNotTrap)
{
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    const std::vector<boost::shared_ptr<IGeometry>> shapes = {
        shape_point(lo, hi, lo),
        shape_line({{lo, lo}, {hi, hi}, {lo, hi}}),
        shape_line({{hi, lo}, {hi, lo}}),
        boost::make_shared<PolygonGeometry>(Points{{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}, hi),
        shape_polygon({{hi, hi}, {lo, lo}}),
        shape_polygon({{lo, 0}, {hi, 0}, {0, hi}}),
    };
    std::uint64_t sink = 0;
    const auto add = [&sink](long long v) { sink += std::uint64_t(v); };
    for (const auto& a : shapes) {
        add(a->area()), add(a->center().x), add(a->bounding_box().z2);
        for (const auto& b : shapes) {
            add(a->intersects(*b)), add(a->contains(*b)), add(a->squared_distance(*b));
            const Carto::NearestPoint n = a->nearest_point(*b);
            add(n.point.x), add(n.squared_distance);
        }
    }
    SUCCEED() << sink;
}

} // namespace
