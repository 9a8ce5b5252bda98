#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryNodes.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

TEST(CartoGeometryNodes, PremultipliedColours)
{
    const struct
    {
        std::uint32_t colour, premultiplied;
    } cases[] = {
        {0x80FFFFFFu, 0x80808080u}, // alpha 128 counts as 129
        {0x7FFFFFFFu, 0x7F7F7F7Fu},
        {0xFF123456u, 0xFF123456u},
        {0x00FFFFFFu, 0x00000000u},
        {0x80FF0040u, 0x80800020u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::premultiply_color(Carto::Color(c.colour)).value_or(1), c.premultiplied) << std::hex << c.colour;
    EXPECT_FALSE(Carto::premultiply_color(boost::none));
}

TEST(CartoGeometryNodes, TextStyleTables)
{
    const int a[] = {0, 0, 0, 0, 1, 2, 2};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(Carto::text_style_a(code), a[code]) << code;
    EXPECT_EQ(Carto::text_style_a(9), 1);
    EXPECT_EQ(Carto::text_style_a(-1), 1);
    for (int code = 0; code < 3; ++code)
        EXPECT_EQ(Carto::text_style_b(code), code);
    EXPECT_EQ(Carto::text_style_b(5), 0);
}

TEST(CartoGeometryNodes, OutlineSegmentsLeaveSharedEdgesOut)
{
    using Ring = std::vector<Carto::Point2d<int>>;
    using S = Carto::Segment2d<int>;
    const auto first = boost::make_shared<const Carto::PolygonGeometry>(Ring{{0, 0}, {10, 0}, {0, 10}});
    const auto second = boost::make_shared<const Carto::PolygonGeometry>(Ring{{10, 0}, {10, 10}, {0, 10}});
    const Carto::ComplexGeometry compound(Carto::ComplexGeometry::Polygons{first, second});
    const Carto::SegmentSet set = Carto::outline_segment_set(compound);
    const std::vector<S> expected{{{0, 0}, {0, 10}}, {{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}, {{10, 0}, {10, 10}}};
    ASSERT_EQ(set.size(), expected.size());
    std::size_t i = 0;
    for (const S& s : set) {
        EXPECT_EQ(s.a, expected[i].a) << i;
        EXPECT_EQ(s.b, expected[i].b) << i;
        ++i;
    }
    // A lone polygon's outline is its whole ring; a point has none.
    EXPECT_EQ(Carto::outline_segment_set(*first).size(), 3u);
    EXPECT_TRUE(Carto::outline_segment_set(Carto::PointGeometry({1, 2, 3})).empty());
}

} // namespace
