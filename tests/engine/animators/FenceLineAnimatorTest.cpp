#include "engine/animators/FenceLineAnimator.h"

#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

namespace {

using animator_test::drawnVertices;
using animator_test::FakeMorphNode;

TEST(FenceLineAnimator, RectanglesWithOutlinesHandedOutLastFirst)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}, {0, 5}, {10, 5}}, true);
    node.addRange(3, 0, 2); // 4 dashes
    node.addRange(4, 0, 3); // a fill: nothing
    node.addRange(1, 2, 2); // 4 dashes
    tme::FenceLineAnimator animator(0.2f, 2, 1);
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{2});
    ASSERT_NE(node.morph, nullptr);
    EXPECT_EQ(node.morph->count, 32u);
    EXPECT_NEAR(node.morphPoint(0).y, -0.1f, 1e-6f); // first corner: right of the segment
    EXPECT_NEAR(node.morphPoint(16).y, 4.9f, 1e-6f); // the second line's dashes
    ASSERT_EQ(node.pulled.size(), 4u);
    // last created first: the second line's outline, its triangles, then the first line's
    EXPECT_EQ(node.pulled[0]->mode, 1);
    EXPECT_EQ(drawnVertices(*node.pulled[0]).front(), 16u);
    EXPECT_EQ(node.pulled[1]->mode, 4);
    EXPECT_EQ(drawnVertices(*node.pulled[1]),
              (std::vector<std::uint32_t>{16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 22, 23, 24, 25, 26, 24, 26, 27,
                                          28, 29, 30, 28, 30, 31}));
    EXPECT_EQ(node.pulled[3]->mode, 4);
    EXPECT_EQ(drawnVertices(*node.pulled[3]).front(), 0u);
    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
}

TEST(FenceLineAnimator, ZeroWidthGivesLinePieces)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}});
    node.addIndexed(3, {0, 1});
    node.addIndexed(3, {0, 5}); // passes the vertex count: skipped
    tme::FenceLineAnimator animator(0, 2, 1);
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 1u);
    EXPECT_EQ(node.pulled[0]->mode, 1);
    EXPECT_EQ(node.pulled[0]->indexKind, 0);
    EXPECT_EQ(node.pulled[0]->count, 8u);
    EXPECT_EQ(node.morph->count, 8u);
}

// Dashes far too small for the line used to stall the walk; they stop at the 16-bit budget.
TEST(FenceLineAnimator, TinyDashesStopAtTheBudget)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {100000, 0}});
    node.addRange(3, 0, 2);
    node.addRange(3, 0, 2);
    tme::FenceLineAnimator animator(0.5f, 1e-4f, 1e-4f);
    animator.attach(&node);
    EXPECT_LE(node.morph->count, 65536u);
    EXPECT_TRUE(animator_test::pulledWithinMorphVertices(node));
}

} // namespace
