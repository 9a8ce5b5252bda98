#include "engine/labels/ConvexOutline.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tme::tmrender::labeling;
using tmmath::vector2r;

namespace {

// An axis-aligned rectangle, corners clockwise with y up.
SQuadRegion box(float x0, float y0, float x1, float y1)
{
    SQuadRegion q;
    q.build({x0, y1}, {x1, y1}, {x1, y0}, {x0, y0});
    return q;
}

bool meet(const SQuadRegion& a, const SQuadRegion& b)
{
    SConvexOutline oa, ob;
    oa.viewOf(a);
    ob.viewOf(b);
    return intersects(oa, ob);
}

} // namespace

TEST(ConvexOutlineTest, IntersectionCases)
{
    struct Case
    {
        const char* name;
        SQuadRegion a, b;
        bool expected;
    } cases[] = {
        {"shared edge", box(0, 0, 10, 10), box(10, 0, 20, 10), true},
        {"shared corner", box(0, 0, 10, 10), box(10, 10, 20, 20), true},
        {"small inside large", box(0, 0, 100, 100), box(40, 40, 60, 60), true},
        {"large around small", box(40, 40, 60, 60), box(0, 0, 100, 100), true},
        {"thin cross, no corner inside", box(0, 45, 100, 55), box(45, 0, 55, 100), true},
        {"apart", box(0, 0, 10, 10), box(11, 0, 20, 10), false},
        {"apart vertically", box(0, 0, 10, 10), box(0, 10.5f, 10, 20), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(meet(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(meet(c.b, c.a), c.expected) << c.name << " (swapped)";
    }

    // Overlapping bounds but separate shapes: two diamonds on a diagonal.
    SQuadRegion left, right;
    left.build({0, 10}, {10, 0}, {0, -10}, {-10, 0});
    right.build({15, 25}, {25, 15}, {15, 5}, {5, 15});
    EXPECT_FALSE(meet(left, right));
    right.build({9, 19}, {19, 9}, {9, -1}, {-1, 9});
    EXPECT_TRUE(meet(left, right));
}

TEST(ConvexOutlineTest, ClearedOutlinesMeetNothing)
{
    SConvexOutline empty, region;
    const SQuadRegion q = box(0, 0, 10, 10);
    region.viewOf(q);
    EXPECT_FALSE(intersects(region, empty));
    EXPECT_FALSE(intersects(empty, region));
    EXPECT_FALSE(contains(region, empty));
}

TEST(ConvexOutlineTest, ParallelEdgesNeverCross)
{
    const SOutlineEdge a = SOutlineEdge::between({0, 0}, {10, 0});
    const SOutlineEdge b = SOutlineEdge::between({5, 0}, {15, 0});
    EXPECT_FALSE(segmentsCross(a, b, nullptr));
    const SOutlineEdge c = SOutlineEdge::between({5, -5}, {5, 5});
    vector2r at{};
    ASSERT_TRUE(segmentsCross(a, c, &at));
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    // Touching at an end point counts.
    EXPECT_TRUE(segmentsCross(a, SOutlineEdge::between({10, 0}, {10, 5}), nullptr));
    EXPECT_FALSE(segmentsCross(a, SOutlineEdge::between({10.5f, -1}, {10.5f, 5}), nullptr));
}

TEST(ConvexOutlineTest, QuadrantsHalveTheRegionAroundItsCentre)
{
    const SQuadRegion q = box(0, 0, 20, 10);
    EXPECT_FLOAT_EQ(q.size().x, 20.0f);
    EXPECT_FLOAT_EQ(q.size().y, 10.0f);
    const float expected[4][4] = {{0, 5, 10, 10}, {10, 5, 20, 10}, {10, 0, 20, 5}, {0, 0, 10, 5}};
    for (int k = 0; k < 4; ++k) {
        vector2r corners[4];
        q.quadrant(k, corners);
        SQuadRegion child;
        child.build(corners[0], corners[1], corners[2], corners[3]);
        EXPECT_EQ(child.bounds, (tmmath::rect2r{expected[k][0], expected[k][1], expected[k][2], expected[k][3]}))
            << "quadrant " << k;
        EXPECT_FLOAT_EQ(child.size().x, 10.0f);
        EXPECT_FLOAT_EQ(child.size().y, 5.0f);
        // The corner order is kept: the child's own centre is inside it.
        SConvexOutline o;
        o.viewOf(child);
        EXPECT_TRUE(pointInside(o, child.centre)) << k;
        EXPECT_TRUE(pointInside(o, q.centre)) << k; // shared corner
    }
    SQuadRegion point;
    point.build({3, 3}, {3, 3}, {3, 3}, {3, 3});
    EXPECT_EQ(point.size(), (vector2r{0, 0}));
}

TEST(ConvexOutlineTest, ContainsNeedsEveryPointInside)
{
    SConvexOutline big, small, straddling;
    const SQuadRegion a = box(0, 0, 10, 10), b = box(2, 2, 8, 8), c = box(5, 5, 15, 8);
    big.viewOf(a);
    small.viewOf(b);
    straddling.viewOf(c);
    EXPECT_TRUE(contains(big, small));
    EXPECT_TRUE(contains(big, big));
    EXPECT_FALSE(contains(small, big));
    EXPECT_FALSE(contains(big, straddling));
}

TEST(ConvexOutlineTest, ClippingMovesEndsOntoTheBoundary)
{
    SConvexOutline area;
    const SQuadRegion q = box(0, 0, 10, 10);
    area.viewOf(q);

    vector2r p{-5, 5};
    clipSegmentStart(area, p, {5, 5});
    EXPECT_EQ(p, (vector2r{0, 5}));
    vector2r inside{2, 2};
    clipSegmentStart(area, inside, {5, 5});
    EXPECT_EQ(inside, (vector2r{2, 2}));

    vector2r a{-5, 5}, b{15, 5};
    ASSERT_TRUE(clipSegment(area, a, b));
    EXPECT_EQ(a, (vector2r{0, 5}));
    EXPECT_EQ(b, (vector2r{10, 5}));

    vector2r c{-5, 20}, d{15, 20};
    EXPECT_FALSE(clipSegment(area, c, d));
    EXPECT_EQ(c, (vector2r{-5, 20}));
    EXPECT_EQ(d, (vector2r{15, 20}));
}

TEST(ConvexOutlineTest, OwnedCopiesOutliveTheirSource)
{
    SConvexOutline copy;
    {
        const SQuadRegion q = box(0, 0, 10, 10);
        SConvexOutline view;
        view.viewOf(q);
        copy.copyFrom(view);
    }
    ASSERT_EQ(copy.pointCount, 4u);
    ASSERT_EQ(copy.edgeCount, 4u);
    EXPECT_EQ(*copy.bounds, (tmmath::rect2r{0, 0, 10, 10}));
    EXPECT_TRUE(pointInside(copy, {5, 5}));
    EXPECT_FALSE(pointInside(copy, {11, 5}));
    // A second copy of the same size reuses the arrays.
    const vector2r* before = copy.points;
    const SQuadRegion other = box(20, 20, 30, 30);
    SConvexOutline view;
    view.viewOf(other);
    copy.copyFrom(view);
    EXPECT_EQ(copy.points, before);
    EXPECT_TRUE(pointInside(copy, {25, 25}));
    copy.release();
    EXPECT_EQ(copy.points, nullptr);
    EXPECT_EQ(copy.pointCount, 0u);
}
