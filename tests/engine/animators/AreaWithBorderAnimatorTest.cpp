#include "engine/animators/AreaWithBorderAnimator.h"

#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animator_test::drawnVertices;
using animator_test::FakeMorphNode;

// The area-with-border symbol's quantiser arguments: every scale gives 100, so k = width / 100.
tme::AreaWithBorderAnimator borderAnimator(float width = 200)
{
    return tme::AreaWithBorderAnimator(width, 0, 100, 100, 1);
}

void squareNode(FakeMorphNode& node, bool withZ = false)
{
    node.setPoints({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, withZ);
    node.addRange(4, 0, 3, 0);
    node.addRange(2, 0, 4, 0); // outline loop
    node.addRange(4, 1, 3, 0);
}

TEST(AreaWithBorderAnimator, FillsFirstThenRibbonAndOutline)
{
    FakeMorphNode node;
    squareNode(node, true);
    node.addRange(0, 0, 4); // points vanish
    auto animator = borderAnimator();
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{2});
    ASSERT_EQ(node.pulled.size(), 4u);
    EXPECT_EQ(node.pulled[0]->mode, 4);
    EXPECT_EQ(node.pulled[0]->data, 1u); // fills in reverse order of visiting
    EXPECT_EQ(node.pulled[0]->colorIndex, 0);
    EXPECT_EQ(node.pulled[2]->mode, 5);
    EXPECT_EQ(node.pulled[2]->colorIndex, 1);
    EXPECT_EQ(node.pulled[2]->flags, 1u);
    EXPECT_EQ(node.pulled[2]->data, 4u); // after the source vertices
    EXPECT_EQ(node.pulled[3]->mode, 3);
    const std::vector<std::uint32_t> outline = drawnVertices(*node.pulled[3]);
    EXPECT_EQ(outline.front(), outline.back());

    const auto& info = *animator.records[&node];
    ASSERT_EQ(info.offsets.size(), node.pulled[2]->count);
    for (std::uint16_t s : info.sourceIndices)
        EXPECT_LT(s, 4); // the closing point refers to source point 0
    // Before any scale the border has no width; the source positions are copied at their stride.
    ASSERT_EQ(node.morph->count, 4u + info.offsets.size());
    EXPECT_EQ(node.morphPoint(2), (tmmath::vector2r{10, 10}));
    EXPECT_EQ(node.morphPoint(4), node.morphPoint(4 + 1));

    animator.setScale({0, 0, 0}, 12345); // quantised to 100: k = 2
    bool widened = false;
    for (std::uint32_t j = 0; j < info.offsets.size(); ++j) {
        const tmmath::vector2r p = node.morphPoint(4 + j);
        const tmmath::vector2r s = node.morphPoint(info.sourceIndices[j]);
        EXPECT_NEAR(p.x, s.x + 2 * info.offsets[j].x, 1e-4f);
        widened = widened || std::fabs(p.x - s.x) > 0.9f;
    }
    EXPECT_TRUE(widened);
    const int changes = node.dataChanges;
    animator.setScale({0, 0, 0}, 99999); // still 100: nothing happens
    EXPECT_EQ(node.dataChanges, changes);

    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
    EXPECT_TRUE(animator.records.empty());
}

TEST(AreaWithBorderAnimator, OddLinePrimitives)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}, {10, 10}});
    node.addIndexed32(3, {0, 1, 2});  // an empty ribbon, base 0
    node.addIndexed(3, {0, 7});       // names a vertex the node lacks: passed over
    node.addRange(3, 2, 5);           // passes the vertex count: passed over
    node.addIndexed(3, {0, 1, 2});
    auto animator = borderAnimator();
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 4u);
    EXPECT_EQ(node.pulled[2]->count, 0u); // the 32-bit one: empty ribbon
    EXPECT_EQ(node.pulled[0]->data, 3u);
    EXPECT_GT(node.pulled[0]->count, 0u);
    for (std::uint16_t s : animator.records[&node]->sourceIndices)
        EXPECT_LT(s, 3);
}

TEST(AreaWithBorderAnimator, AreaWithoutLinesKeepsItsFills)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}, {10, 10}});
    node.addRange(4, 0, 3, 5);
    auto animator = borderAnimator();
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 1u);
    EXPECT_EQ(node.pulled[0]->colorIndex, 0);
    EXPECT_EQ(node.morph->count, 3u);
    EXPECT_TRUE(animator.records[&node]->offsets.empty());
}

// Ribbons that would pass the 16-bit vertex numbers are left out; later, smaller ones still fit.
TEST(AreaWithBorderAnimator, RibbonsStopAtTheVertexBudget)
{
    FakeMorphNode node;
    node.setPoints(animator_test::zigzagPoints(20000, 1));
    node.addRange(3, 0, 20000); // about 4 vertices per segment: too many
    node.addRange(3, 0, 3);
    auto animator = borderAnimator();
    animator.attach(&node);
    ASSERT_EQ(node.pulled.size(), 2u);
    EXPECT_EQ(node.pulled[0]->data, 20000u);
    EXPECT_LE(node.morph->count, 65536u);
    EXPECT_TRUE(animator_test::pulledWithinMorphVertices(node));
}

// Attaching a node again rebuilds its record instead of keeping the stale one.
TEST(AreaWithBorderAnimator, ReattachReplacesTheRecord)
{
    FakeMorphNode node;
    squareNode(node);
    auto animator = borderAnimator();
    animator.attach(&node);
    EXPECT_FALSE(animator.records[&node]->offsets.empty());
    delete node.own[1];
    node.own.erase(node.own.begin() + 1);
    animator.attach(&node);
    EXPECT_TRUE(animator.records[&node]->offsets.empty());
    animator.forget(&node);
    EXPECT_TRUE(animator.records.empty());
    EXPECT_EQ(node.ended, 0);
}

} // namespace
