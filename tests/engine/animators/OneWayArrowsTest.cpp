#include "engine/animators/OneWayArrows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tmmath::vector2r;

tme::OneWayArrowLineAttributes oneWayAttributes(float step, float start, float delta, float length = 4)
{
    tme::OneWayArrowLineAttributes a;
    a.lineWidth = 1;
    a.arrowStep = step;
    a.arrowLength = length;
    a.arrowWidth = 1;
    a.arrowDelta = delta;
    a.arrowStart = start;
    return a;
}

std::vector<float> placedAlongX(const std::vector<vector2r>& line, const tme::OneWayArrowLineAttributes& a,
                                float scaleFactor = 1)
{
    std::vector<tme::ArrowPlacement> placements;
    tme::placeOneWayArrows(tme::measurePolyline(line), a, scaleFactor, placements);
    std::vector<float> xs;
    for (const tme::ArrowPlacement& p : placements)
        xs.push_back(p.x);
    return xs;
}

TEST(OneWayArrows, RegularDistancesAlongAStraightLine)
{
    const std::vector<vector2r> line{{0, 0}, {100, 0}};
    EXPECT_EQ(placedAlongX(line, oneWayAttributes(10, 5, 20)), (std::vector<float>{5, 25, 45, 65, 85}));
    // delta 0: length + step = 14, at least 1.25 × step
    EXPECT_EQ(placedAlongX(line, oneWayAttributes(10, 5, 0)), (std::vector<float>{5, 19, 33, 47, 61, 75}));
    // too short for one arrow between the margins, even with a negative capacity hint
    EXPECT_TRUE(placedAlongX({{0, 0}, {10, 0}}, oneWayAttributes(10, 40, 20)).empty());
}

TEST(OneWayArrows, CornersAndShortStretches)
{
    // A 90° corner 4 after the first arrow position: no bent arrow there; the next arrow starts
    // at the next segment's start.
    std::vector<tme::ArrowPlacement> placements;
    tme::placeOneWayArrows(tme::measurePolyline({{0, 0}, {9, 0}, {9, 100}}), oneWayAttributes(10, 5, 20), 1,
                           placements);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements[0].x, 9.0f);
    EXPECT_EQ(placements[0].y, 0.0f);
    EXPECT_EQ(placements[0].directionY, 1.0f);

    // A stretch between S and 1.25 S gives no arrow on that segment.
    placements.clear();
    tme::placeOneWayArrows(tme::measurePolyline({{0, 0}, {16, 0}, {16, 100}}), oneWayAttributes(10, 5, 20), 1,
                           placements);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements[0].x, 16.0f);

    // A bend of 20° inside an arrow's length gives a bent arrow along the chord.
    const float a = 20 * 3.14159265f / 180;
    placements.clear();
    tme::placeOneWayArrows(tme::measurePolyline({{0, 0}, {10, 0}, {10 + 100 * std::cos(a), 100 * std::sin(a)}}),
                           oneWayAttributes(10, 5, 20), 1, placements);
    ASSERT_FALSE(placements.empty());
    EXPECT_EQ(placements[0].x, 5.0f);
    EXPECT_LT(placements[0].chordRatio, 1.0f);
    EXPECT_GE(placements[0].chordRatio, 0.70710677f);
    EXPECT_GT(placements[0].directionY, 0.0f);
}

// With every length 0 the gap to the next arrow is 0; placing must stop on that line.
TEST(OneWayArrows, StopsWhenTheNextGapIsNotPositive)
{
    std::vector<tme::ArrowPlacement> placements;
    tme::placeOneWayArrows(tme::measurePolyline({{0, 0}, {100, 0}}), oneWayAttributes(0, 0, 0, 0), 0, placements);
    EXPECT_LE(placements.size(), 1u);
}

TEST(OneWayArrows, VisibilityAgainstTheViewTrapezium)
{
    // Corners in the viewport's order: near left, near right, far left, far right.
    const auto view = tmmath::make_trapezium({0, 0}, {100, 0}, {0, 100}, {100, 100});
    struct { const char* name; std::vector<vector2r> line; bool visible; } cases[] = {
        {"inside", {{10, 10}, {20, 20}}, true},
        {"crossing", {{-50, 50}, {150, 50}}, true},
        {"around the corner q0", {{-10, -10}, {10, 10}}, true},
        {"outside the bounds", {{200, 200}, {300, 300}}, false},
        {"touching the bounds' edge", {{100, 10}, {120, 20}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tme::polylineVisible(tme::measurePolyline(c.line), view), c.visible) << c.name;
    // A rotated view whose bounds overlap but whose area misses the line.
    const auto diamond = tmmath::make_trapezium({50, 0}, {100, 50}, {0, 50}, {50, 100});
    EXPECT_FALSE(tme::polylineVisible(tme::measurePolyline({{1, 1}, {5, 5}}), diamond));
    EXPECT_TRUE(tme::polylineVisible(tme::measurePolyline({{40, 40}, {60, 60}}), diamond));
}

TEST(OneWayArrows, GeometryPlacesTheShapeAtEveryArrow)
{
    const std::vector<tme::ArrowPlacement> placements{{5, 0, 1, 0, 1}, {50, 50, 0, 1, 1}};
    const tme::OneWayArrowGeometry g = tme::buildOneWayArrows(placements, oneWayAttributes(10, 5, 20), 1);
    ASSERT_EQ(g.vertices.size(), 14u); // body 4, tip, two wings
    EXPECT_EQ(g.vertices[0], (vector2r{5, -0.5f}));
    EXPECT_EQ(g.vertices[7], (vector2r{50.5f, 50}));        // rotated by the direction
    EXPECT_EQ(g.vertices[11], (vector2r{50, 64}));          // tip: step 10 plus head 4 ahead
    EXPECT_EQ(g.triangles.size(), 30u);
    EXPECT_EQ(g.triangles[15], g.triangles[0] + 7);
    EXPECT_EQ(g.outlines.size(), 2u * 2u * 8u);
    EXPECT_EQ(g.outlines[1], g.outlines[2]); // edges chain round each arrow
    EXPECT_TRUE(tme::buildOneWayArrows({}, oneWayAttributes(10, 5, 20), 1).vertices.empty());
    EXPECT_TRUE(tme::buildOneWayArrows(placements, oneWayAttributes(0, 5, 20), 0).vertices.empty());
}

TEST(OneWayArrows, ArrowsPastTheVertexBudgetAreLeftOut)
{
    const std::vector<tme::ArrowPlacement> placements(10000, tme::ArrowPlacement{0, 0, 1, 0, 1});
    const tme::OneWayArrowGeometry g = tme::buildOneWayArrows(placements, oneWayAttributes(10, 5, 20), 1);
    EXPECT_EQ(g.vertices.size(), 65536u / 7u * 7u);
    for (std::uint16_t i : g.triangles)
        EXPECT_LT(i, g.vertices.size());
}

} // namespace
