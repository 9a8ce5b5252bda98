#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryFactories.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Points = std::vector<Carto::Point2d<int>>;

struct CleaningCase
{
    Points in;
    Points out;
};

TEST(GeometryFactories, PolylineCleaningKeepsTurnsAndStretchEnds)
{
    const std::vector<CleaningCase> cases{
        {{{0, 0}, {0, 0}, {1, 1}}, {{0, 0}, {1, 1}}},
        {{{0, 0}, {1, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        {{{0, 0}, {1, 1}, {2, 0}}, {{0, 0}, {1, 1}, {2, 0}}},
        {{{0, 0}, {5, 0}, {5, 5}, {5, 2}, {9, 2}}, {{0, 0}, {5, 0}, {5, 5}, {5, 2}, {9, 2}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {{{0, 0}, {2, 0}, {1, 0}, {3, 0}}, {{0, 0}, {3, 0}}},
        {{{0, 0}, {10, 0}, {3, 0}, {3, 5}}, {{0, 0}, {10, 0}, {3, 0}, {3, 5}}},
        {{{0, 0}, {2, 0}, {1, 0}}, {{0, 0}, {2, 0}, {1, 0}}},
        {{{0, 0}, {5, 0}, {0, 0}, {5, 0}}, {{0, 0}, {5, 0}}},
        {{}, {}},
        {{{7, 7}}, {{7, 7}}},
    };
    for (const auto& c : cases) {
        const auto geometry = Carto::create_polyline_geometry(c.in);
        ASSERT_EQ(geometry->type(), Carto::GeometryType::Polyline);
        const auto& polyline = static_cast<const Carto::PolylineGeometry&>(*geometry);
        EXPECT_EQ(polyline.points, c.out) << "case of " << c.in.size() << " points";
        EXPECT_FALSE(polyline.height);
        EXPECT_FALSE(polyline.level);
    }
}

TEST(GeometryFactories, PointsPolygonsAndRectangles)
{
    const auto text = Carto::create_point_with_text_geometry({1, 2, 3}, -4, 5, 6, 7, L"Main Street");
    const auto& t = static_cast<const Carto::PointWithTextGeometry&>(*text);
    EXPECT_EQ(t.type(), Carto::GeometryType::PointWithText);
    EXPECT_EQ(t.priority, -4);
    EXPECT_EQ(t.icon_param, 5);
    EXPECT_EQ(t.raster_key, 6);
    EXPECT_EQ(t.text_priority, 7);
    EXPECT_EQ(t.text, L"Main Street");
    const auto icon = Carto::create_point_with_priority_geometry({1, 2, 3}, 9, 11);
    EXPECT_EQ(icon->type(), Carto::GeometryType::PointWithPriority);
    EXPECT_EQ(Carto::create_point_geometry({1, 2, 3})->bounding_box(), (Carto::Box<int>{1, 2, 3, 1, 2, 3}));

    // The ring as given, even repeated points; the rectangle counter-clockwise.
    const Points ring{{0, 0}, {0, 0}, {4, 0}, {4, 3}};
    EXPECT_EQ(static_cast<const Carto::PolygonGeometry&>(*Carto::create_polygon_geometry(ring)).points, ring);
    const auto rect = Carto::create_rect_polygon_geometry({0, 0, 4, 3});
    EXPECT_EQ(static_cast<const Carto::PolygonGeometry&>(*rect).points, (Points{{4, 3}, {0, 3}, {0, 0}, {4, 0}}));
    EXPECT_EQ(rect->area(), 12);
}

TEST(GeometryFactories, CompoundOfOnePartIsThatPart)
{
    const auto line = Carto::create_polyline_geometry({{0, 0}, {1, 1}});
    EXPECT_EQ(Carto::create_complex_geometry({line}), line);
    const auto inner = Carto::create_complex_geometry(
        {Carto::create_rect_polygon_geometry({0, 0, 1, 1}), Carto::create_rect_polygon_geometry({2, 2, 3, 3})});
    const auto outer = Carto::create_complex_geometry({Carto::create_point_geometry({0, 0, 0}), inner});
    const auto& compound = static_cast<const Carto::ComplexGeometry&>(*outer);
    EXPECT_EQ(compound.points.size(), 1u);
    EXPECT_EQ(compound.polygons.size(), 2u);
}

} // namespace
