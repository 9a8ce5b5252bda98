#include "engine/animators/FootLineAnimator.h"

#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animator_test::drawnVertices;
using animator_test::FakeMorphNode;

tme::FootLineAnimator footAnimator(float peak = 0.1f)
{
    // width 1, arrow width 1, arrow length 2, gaps 1, minimum length 5 (at scale 1)
    return tme::FootLineAnimator(peak, 1, 1, 2, 1, 1, 5);
}

TEST(FootLineAnimator, OneArrowPerLongSegment)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {20, 0}, {20, 5}, {40, 5}});
    node.addRange(3, 0, 4); // segments of 20, 5 (not longer than the minimum) and 20
    auto animator = footAnimator();
    animator.setScale({0, 0, 0}, 1);
    animator.attach(&node);
    ASSERT_NE(node.morph, nullptr);
    EXPECT_EQ(node.morph->count, 2 * tme::FootArrowBuilder::arrowVertices);
    ASSERT_EQ(node.pulled.size(), 12u);
    // last created first: the second arrow's second wing strip, then its outline ...
    EXPECT_EQ(node.pulled[0]->mode, 5);
    EXPECT_EQ(node.pulled[1]->mode, 3);
    EXPECT_EQ(node.pulled[1]->count, 2u * 8u + 1u);
    EXPECT_EQ(drawnVertices(*node.pulled[11]).front(), 0u); // the first body's outline
    EXPECT_EQ(node.pulled[10]->count, 32u);                  // the first body's strip
    // The body starts a gap after the segment start (the curve's speed there is |D + N|).
    const tmmath::vector2r start = node.morphPoint(0);
    EXPECT_GT(start.x, 0.5f);
    EXPECT_LT(start.x, 1.5f);
}

TEST(FootLineAnimator, NoArrowHidesTheOwnPrimitives)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {5, 0}, {10, 0}});
    node.addRange(3, 0, 3, 2);
    auto animator = footAnimator();
    animator.setScale({0, 0, 0}, 1);
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 1u);
    EXPECT_EQ(node.pulled[0]->flags & 2u, 2u);
    EXPECT_EQ(node.morph->count, 3u);
    EXPECT_NE(node.morph.get(), node.source.get());
}

TEST(FootLineAnimator, RebuildsOnScaleChangesOnly)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {20, 0}});
    node.addRange(3, 0, 2);
    auto animator = footAnimator();
    animator.attach(&node); // scale 0: zero widths, arrows anyway
    EXPECT_EQ(node.primitiveSets, 1);
    EXPECT_EQ(node.morph->count, tme::FootArrowBuilder::arrowVertices);
    EXPECT_EQ(node.morphPoint(0), node.morphPoint(1));
    animator.setScale({0, 0, 0}, 0);
    EXPECT_EQ(node.primitiveSets, 1);
    animator.setScale({0, 0, 0}, 4);
    EXPECT_EQ(node.primitiveSets, 2);
    animator.detach(&node);
    animator.setScale({0, 0, 0}, 9);
    EXPECT_EQ(node.primitiveSets, 2);
    EXPECT_EQ(node.ended, 1);
}

TEST(FootLineAnimator, StopsAtTheVertexBudget)
{
    FakeMorphNode node;
    node.setPoints(animator_test::zigzagPoints(1100, 10));
    node.addRange(3, 0, 1100);
    auto animator = footAnimator(0);
    animator.setScale({0, 0, 0}, 1);
    animator.attach(&node);
    EXPECT_LE(node.morph->count, 65536u);
    EXPECT_EQ(node.morph->count, 65536u / tme::FootArrowBuilder::arrowVertices * tme::FootArrowBuilder::arrowVertices);
    EXPECT_TRUE(animator_test::pulledWithinMorphVertices(node));
}

} // namespace
