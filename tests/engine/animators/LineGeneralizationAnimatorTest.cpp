#include "engine/animators/LineGeneralizationAnimator.h"

#include "engine/data/RenderObjectArena.h"
#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

namespace {

using animator_test::drawnVertices;
using animator_test::FakeMorphNode;

// Points 0..4: a wiggle (kept), points 5..9: a straight run (thinned).
void fillGeneralizationNode(FakeMorphNode& node)
{
    node.setPoints({{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}});
    node.addRange(3, 0, 5, 4);   // first: kept as is
    node.addRange(3, 5, 5, 5);   // second: straight, thinned to its ends
    node.addRange(3, 8, 2, 6);   // third: two points, passed through
}

TEST(LineGeneralizationAnimator, ReplacesLinesInReverseOrderWithTheirColours)
{
    FakeMorphNode node;
    fillGeneralizationNode(node);
    tme::LineGeneralizationAnimator animator(0.5f, 0.0f);
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{2});
    EXPECT_EQ(node.saves, 1);
    EXPECT_EQ(node.restores, 1);
    EXPECT_EQ(node.boundsInvalidations, 1);
    EXPECT_FALSE(node.sizeHinted);
    EXPECT_EQ(node.morph, nullptr); // the node's own vertices stay in use
    ASSERT_EQ(node.pulled.size(), 3u);
    EXPECT_EQ(drawnVertices(*node.pulled[0]), (std::vector<std::uint32_t>{8, 9}));
    EXPECT_EQ(node.pulled[0]->indexKind, 0);
    EXPECT_EQ(node.pulled[0]->colorIndex, 6);
    EXPECT_EQ(drawnVertices(*node.pulled[1]), (std::vector<std::uint32_t>{5, 9}));
    EXPECT_EQ(node.pulled[1]->colorIndex, 5);
    EXPECT_EQ(drawnVertices(*node.pulled[2]), (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(node.pulled[2]->mode, 3);

    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
    EXPECT_EQ(animator.flags(), 0x11u);
    EXPECT_FALSE(animator.isTimed());
    EXPECT_EQ(animator.getState(&node).status, tme::tmrender::AnimationState::NoAnimation);
}

// Lines given with 16-bit indices used to vanish; they now pass through unchanged. 32-bit
// indexed ones are still left out, and neither changes another primitive's colour.
TEST(LineGeneralizationAnimator, IndexedLinesPassThroughUnchanged)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    node.addIndexed(3, {0, 1, 2, 3}, 2);
    node.addIndexed32(3, {0, 1, 2});
    node.addRange(3, 0, 4, 7);
    tme::LineGeneralizationAnimator animator(0.5f, 0.0f);
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 2u);
    EXPECT_EQ(drawnVertices(*node.pulled[0]), (std::vector<std::uint32_t>{0, 3}));
    EXPECT_EQ(node.pulled[0]->colorIndex, 7);
    EXPECT_EQ(node.pulled[1]->indexKind, 2);
    EXPECT_EQ(drawnVertices(*node.pulled[1]), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(node.pulled[1]->colorIndex, 2);
}

TEST(LineGeneralizationAnimator, PrimitivesPastTheStreamAreLeftOut)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {1, 0}, {2, 0}});
    node.addRange(3, 1, 5);
    node.addIndexed(3, {0, 3});
    node.addRange(3, 0, 3);
    tme::LineGeneralizationAnimator animator(0.5f, 0.0f);
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 1u);
    EXPECT_EQ(drawnVertices(*node.pulled[0]), (std::vector<std::uint32_t>{0, 2}));
}

TEST(LineGeneralizationAnimator, BuildsInTheArenaWhenGivenOne)
{
    tme::tmrender::RenderObjectArena* arena = nullptr;
    tme::tmrender::RenderObjectArena::create(arena);
    {
        FakeMorphNode node;
        fillGeneralizationNode(node);
        tme::LineGeneralizationAnimator animator(0.5f, 0.0f);
        animator.attachWithAllocator(&node, arena);
        ASSERT_EQ(node.pulled.size(), 3u);
        EXPECT_EQ(drawnVertices(*node.pulled[1]), (std::vector<std::uint32_t>{5, 9}));
        EXPECT_FALSE(arena->chunks().empty());
    }
    tme::tmrender::RenderObjectArena::destroy(arena);
}

} // namespace
