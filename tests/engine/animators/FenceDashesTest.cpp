#include "engine/animators/FenceLineAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using tmmath::vector2r;

std::vector<vector2r> fenceDashes(const std::vector<tme::PointSegment>& segments, float width, float dash,
                                  float space, std::size_t limit = 65536)
{
    std::vector<vector2r> vertices;
    tme::appendFenceDashes(segments, width, dash, space, vertices, limit);
    return vertices;
}

TEST(FenceDashes, StretchedPatternStartsAndEndsInTheMiddleOfADash)
{
    const std::vector<vector2r> v = fenceDashes({{{0, 0}, {10, 0}}}, 0, 2, 1);
    const float expected[] = {0, 10.f / 9, 20.f / 9, 40.f / 9, 50.f / 9, 70.f / 9, 80.f / 9, 10};
    ASSERT_EQ(v.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(v[i].x, expected[i], 1e-4f) << i;
        EXPECT_EQ(v[i].y, 0.0f);
    }
}

TEST(FenceDashes, ShortLinesAndZeroPeriodsAreOneDashPerSegment)
{
    const std::vector<tme::PointSegment> bent{{{0, 0}, {0.5f, 0}}, {{0.5f, 0}, {0.5f, 0.4f}}};
    EXPECT_EQ(fenceDashes(bent, 0, 2, 1).size(), 4u); // shorter than half a period
    EXPECT_EQ(fenceDashes({{{0, 0}, {10, 0}}}, 0, 0, 0).size(), 2u);
}

TEST(FenceDashes, RectanglesFollowTheirOwnSegment)
{
    // A dash crossing the corner becomes two rectangles, each aligned with its segment.
    const std::vector<tme::PointSegment> corner{{{0, 0}, {3, 0}}, {{3, 0}, {3, 3}}};
    const std::vector<vector2r> v = fenceDashes(corner, 0.2f, 2, 1);
    ASSERT_EQ(v.size() % 4, 0u);
    ASSERT_GE(v.size(), 8u);
    for (std::size_t r = 0; r < v.size(); r += 4) {
        const bool horizontal = v[r].y != v[r + 1].y;
        for (int i = 0; i < 4; ++i) {
            if (horizontal)
                EXPECT_NEAR(std::fabs(v[r + i].y), 0.1f, 1e-6f);
            else
                EXPECT_NEAR(std::fabs(v[r + i].x - 3), 0.1f, 1e-6f);
        }
    }
}

// Vanishing or countless dashes stop at the vertex budget instead of running on.
TEST(FenceDashes, StopsAtTheVertexBudget)
{
    const std::vector<tme::PointSegment> longLine{{{0, 0}, {1000, 0}}};
    const std::vector<vector2r> many = fenceDashes(longLine, 0.1f, 1e-3f, 1e-3f, 4000);
    EXPECT_LE(many.size(), 4000u);
    EXPECT_GT(many.size(), 3000u);
    EXPECT_LE(fenceDashes(longLine, 0, 1e-30f, 0, 65536).size(), 65536u);
    EXPECT_LE(fenceDashes(longLine, 1, 1e-30f, 1e-30f, 65536).size(), 65536u);
    std::vector<vector2r> full(65534);
    tme::appendFenceDashes(longLine, 1, 2, 1, full, 65536);
    EXPECT_EQ(full.size(), 65534u); // no room for a whole rectangle
}

} // namespace
