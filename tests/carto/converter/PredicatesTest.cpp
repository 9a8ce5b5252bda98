#include "carto/geometry/converter/Converter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace MapGeometryConverter;

TEST(ConverterPredicates, SegmentIntersectionExactAndComputed)
{
    SegmentIntersection r = intersect_segments({0, 0}, {4, 0}, {2, 0}, {2, 3});
    EXPECT_TRUE(r.hit && r.exact);
    EXPECT_EQ(exact_point(r), (Point{2, 0}));
    r = intersect_segments({0, 0}, {2, 2}, {2, 0}, {0, 2});
    EXPECT_TRUE(r.hit);
    EXPECT_FALSE(r.exact);
    EXPECT_DOUBLE_EQ(r.x, 1.0);
    EXPECT_DOUBLE_EQ(r.y, 1.0);
    EXPECT_THROW(exact_point(r), std::runtime_error);
    EXPECT_FALSE(intersect_segments({0, 0}, {4, 0}, {2, 0}, {6, 0}).hit); // collinear
    EXPECT_FALSE(intersect_segments({0, 0}, {1, 0}, {5, 5}, {6, 6}).hit);
    // Differences and products near the ends of the range wrap instead of overflowing.
    intersect_segments({INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN});
}

struct InsideCase
{
    Area area;
    Point p;
    bool inside;
};

TEST(ConverterPredicates, RayCastPairsVertexHits)
{
    const Area square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const std::vector<InsideCase> cases{
        {square, {2, 2}, true},
        {square, {5, 2}, false},
        {{{0, 0}, {4, 0}, {2, 4}}, {2, 1}, true},          // the ray passes through the apex
        {{{2, 0}, {4, 2}, {2, 4}, {0, 2}}, {0, -5}, false}, // it only touches a vertex
        {{{0, 0}, {4, 0}}, {1, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ray_cast_inside(c.area, c.p), c.inside) << c.p.x << "," << c.p.y;
    std::size_t edge = 99;
    EXPECT_TRUE(on_boundary(square, {4, 2}, edge));
    EXPECT_EQ(edge, 1u);
    EXPECT_TRUE(on_boundary(square, {4, 4}, edge));
    EXPECT_EQ(edge, 2u);
    EXPECT_TRUE(inside_or_on(square, {0, 3}));
    // A polygon's hole takes its points away, its boundary included.
    const Polygon withHole{square, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}};
    EXPECT_FALSE(inside_polygon(withHole, {2, 2}));
    EXPECT_FALSE(inside_polygon(withHole, {1, 2}));
    EXPECT_TRUE(inside_polygon(withHole, {0, 2}));
    EXPECT_TRUE(inside_polygon(Polygon(), {9, 9}));
}

TEST(ConverterPredicates, SectorsAndOrientation)
{
    EXPECT_TRUE(strictly_inside_sector({0, -1}, {-1, 0}, {1, 0}));
    EXPECT_FALSE(strictly_inside_sector({0, 1}, {-1, 0}, {1, 0}));
    EXPECT_FALSE(strictly_inside_sector({1, 0}, {-1, 0}, {1, 0}));
    // Both bounds on one side: the narrower turn decides.
    EXPECT_TRUE(strictly_inside_sector({1, 1}, {1, 0}, {0, 1}));
    EXPECT_FALSE(strictly_inside_sector({-1, 1}, {1, 0}, {0, 1}));

    const Area square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(has_orientation(square, true));
    EXPECT_FALSE(has_orientation(Area(square.rbegin(), square.rend()), true));
    // Collinear corners are skipped; a line has no orientation.
    EXPECT_TRUE(has_orientation({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, true));
    EXPECT_THROW(has_orientation({{0, 0}, {4, 0}, {2, 0}}, true), std::runtime_error);
}

TEST(ConverterPredicates, ChainsSpikesAndOverlaps)
{
    EXPECT_TRUE(extract_chain({{0, 0}, {4, 0}, {2, 0}}, 0, 0).empty());
    EXPECT_TRUE(is_degenerate({{0, 0}, {4, 0}, {2, 0}}));
    // A spike going out and back is removed; a vertex of the area on a chain edge is inserted.
    EXPECT_EQ(extract_chain({{0, 0}, {4, 0}, {6, 0}, {4, 0}, {4, 4}, {0, 4}}, 0, 0),
              (Area{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    Area chain{{0, 0}, {4, 0}, {0, 4}};
    insert_boundary_vertices(chain, {{2, 0}, {1, 0}, {9, 9}});
    EXPECT_EQ(chain, (Area{{0, 0}, {1, 0}, {2, 0}, {4, 0}, {0, 4}}));
    EXPECT_EQ(extract_chain({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1, 3), Area());
    EXPECT_EQ(cyclic_steps(3, 1, 4), 2u);
    EXPECT_EQ(cyclic_steps(2, 2, 4), 4u);

    Point at{0, 0};
    EXPECT_FALSE(has_no_spikes({{0, 0}, {4, 0}, {2, 0}, {2, 3}}, &at));
    EXPECT_EQ(at, (Point{4, 0}));
    EXPECT_TRUE(has_no_spikes({{0, 0}, {4, 0}, {4, 4}}, nullptr));
    EXPECT_FALSE(is_unique_vertex({{0, 0}, {1, 0}, {0, 0}}, 2));
    EXPECT_TRUE(is_unique_vertex({}, 0));

    OverlapTest o = collinear_overlap({0, 0}, {4, 0}, {2, 0}, {6, 0});
    EXPECT_TRUE(o.overlap && o.same_direction);
    o = collinear_overlap({0, 0}, {4, 0}, {6, 0}, {2, 0});
    EXPECT_TRUE(o.overlap && !o.same_direction);
    EXPECT_FALSE(collinear_overlap({0, 0}, {4, 0}, {4, 0}, {6, 0}).overlap); // one point only
    EXPECT_FALSE(collinear_overlap({0, 0}, {4, 0}, {0, 1}, {4, 1}).overlap);

    // Two identical squares: nothing crosses, but the side of their shared run is undecidable.
    const Area square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    EXPECT_TRUE(no_crossing(square, square, false, true, nullptr));
    bool ambiguous = false;
    EXPECT_TRUE(no_overlap_crossing(square, square, ambiguous, nullptr));
    EXPECT_TRUE(ambiguous);
    // Two squares overlapping in part cross.
    at = {0, 0};
    EXPECT_FALSE(no_crossing(square, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, false, true, &at));
    EXPECT_EQ(at, (Point{4, 2}));
}

} // namespace
