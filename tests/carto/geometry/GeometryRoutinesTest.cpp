#include "carto/geometry/GeometryRoutines.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Carto::Point2d;
using P = Point2d<int>;
using S = Carto::Segment2d<int>;

TEST(CartoGeometryRoutines, HugeArithmetic)
{
    const long long big = std::numeric_limits<long long>::max();
    EXPECT_EQ(Carto::Huge(big, big) / big, big);
    EXPECT_EQ(Carto::Huge(-3, 5) / 2, -7);
    EXPECT_EQ(Carto::Huge(-3, -5) / 2, 7);
    EXPECT_FALSE(Carto::Huge(0, -5).negative());
    Carto::Huge h(-10, 1);
    h += 15;
    EXPECT_EQ(h / 1, 5);
    h += Carto::Huge(-2, 10);
    EXPECT_EQ(h / 1, -15);
    EXPECT_EQ(h / 0, 0); // no crash on a zero divisor
    h.shift_left();
    EXPECT_EQ(h / 1, -30);
    const struct
    {
        long long n, d, rounded;
    } cases[] = {{3, 2, 2}, {-3, 2, -2}, {7, 5, 1}, {-7, 5, -1}, {3, -2, -2}, {0, 7, 0}, {5, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Carto::rounded_quotient(c.n, c.d), c.rounded) << c.n << "/" << c.d;
}

TEST(CartoGeometryRoutines, IntersectLines)
{
    EXPECT_EQ(Carto::intersect_lines({5, 7}, {0, 1}, {9, 11}, {1, 0}), (P{5, 11}));
    EXPECT_EQ(Carto::intersect_lines({5, 7}, {1, 0}, {9, 11}, {0, 1}), (P{9, 7}));
    EXPECT_EQ(Carto::intersect_lines({0, 1}, {1, 0}, {0, 0}, {3, 2}), (P{2, 1}));
    EXPECT_EQ(Carto::intersect_lines({0, 1}, {1, 0}, {0, 0}, {-3, 2}), (P{-2, 1}));
    EXPECT_EQ(Carto::intersect_lines({0, 0}, {1, 1}, {10, 0}, {-1, 1}), (P{5, 5}));
    EXPECT_EQ(Carto::intersect_lines({0, 0}, {3, 2}, {0, 1}, {1, 0}), (P{2, 1})); // axis-parallel second
    EXPECT_EQ(Carto::intersect_lines({1, 1}, {2, 2}, {5, 5}, {1, 1}), (P{1, 1}));   // parallel: no crash
}

TEST(CartoGeometryRoutines, NearestPointOnSegment)
{
    const S s{{0, 0}, {10, 0}};
    const struct
    {
        P p;
        P nearest;
        long long d2;
    } cases[] = {{{-3, 4}, {0, 0}, 25}, {{13, 4}, {10, 0}, 25}, {{5, 0}, {5, 0}, 0}, {{4, 3}, {4, 0}, 9}};
    for (const auto& c : cases) {
        const Carto::NearestPoint n = Carto::nearest_point_on_segment(s, c.p);
        EXPECT_EQ(n.point, c.nearest);
        EXPECT_EQ(n.squared_distance, c.d2);
    }
    const Carto::NearestPoint foot = Carto::nearest_point_on_segment({{0, 0}, {3, 1}}, {0, 1});
    EXPECT_EQ(foot.point, (P{0, 0}));
    EXPECT_EQ(foot.squared_distance, 1);
    EXPECT_EQ(Carto::nearest_point_on_segment({{2, 2}, {2, 2}}, {5, 6}).squared_distance, 25);
}

TEST(CartoGeometryRoutines, SegmentsIntersect)
{
    const struct
    {
        S a, b;
        bool meet;
    } cases[] = {
        {{{0, 0}, {10, 0}}, {{-5, 0}, {15, 0}}, true},
        {{{0, 0}, {10, 0}}, {{11, 0}, {20, 0}}, false},
        {{{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, true},
        {{{0, 0}, {10, 0}}, {{5, 1}, {5, 5}}, false},
        {{{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}, true},
        {{{3, 0}, {3, 0}}, {{0, 0}, {10, 0}}, true},
        {{{3, 1}, {3, 1}}, {{0, 0}, {10, 0}}, false},
        {{{3, 1}, {3, 1}}, {{3, 1}, {3, 1}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Carto::segments_intersect(c.a, c.b), c.meet);
        EXPECT_EQ(Carto::segments_intersect(c.b, c.a), c.meet);
    }
}

TEST(CartoGeometryRoutines, SegmentSplitPoints)
{
    const S s1{{0, 0}, {10, 0}};
    const struct
    {
        S s1, s2;
        std::vector<P> points;
    } cases[] = {
        {s1, {{3, -1}, {3, 1}}, {{3, 0}}},
        {s1, {{0, -1}, {0, 1}}, {}},
        {s1, {{2, 0}, {7, 0}}, {{2, 0}, {7, 0}}},
        {s1, {{7, 0}, {2, 0}}, {{2, 0}, {7, 0}}},
        {s1, {{-5, 0}, {15, 0}}, {}},
        {s1, {{0, 0}, {10, 0}}, {}},
        {s1, {{10, 0}, {0, 0}}, {}},
        {s1, {{4, 0}, {4, 0}}, {{4, 0}}},
        {s1, {{1, -1}, {2, 1}}, {{2, 0}}},
        {s1, {{20, 1}, {30, 1}}, {}},
        {{{2, 0}, {3, -2}}, {{2, 1}, {2, -1}}, {{2, -1}}},
        {{{4, 4}, {4, 4}}, s1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::segment_split_points(c.s1, c.s2), c.points);
}

} // namespace
