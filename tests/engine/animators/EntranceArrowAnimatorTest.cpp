#include "engine/animators/EntranceArrowAnimator.h"

#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using animator_test::FakeMorphNode;

tme::EntranceArrowParameters entranceParameters(float border, float amplitude, std::uint32_t time,
                                                std::uint32_t delay)
{
    tme::EntranceArrowParameters p;
    p.width = 2 + border;
    p.borderWidth = border;
    p.tipHeightMultiplier = 1;
    p.wingWidthMultiplier = 1;
    p.wingHeightMultiplier = 0;
    p.tipMovementAmplitude = amplitude;
    p.tipMovementTime = time;
    p.tipMovementInitialDelay = delay;
    return p;
}

TEST(EntranceArrowAnimator, RenderNodesPerPrimitiveBorderBeforeFill)
{
    struct { float border; std::vector<std::pair<int, int>> typeAndColour; } cases[] = {
        {0, {{5, 0}, {3, 1}}},
        {1, {{5, 1}, {3, 1}, {5, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        FakeMorphNode node;
        node.setPoints({{0, 0}, {10, 0}});
        node.addRange(3, 0, 2);
        node.addIndexed32(3, {0, 1}); // contributes nothing
        tme::EntranceArrowAnimator animator(entranceParameters(c.border, 0, 0, 0), 1, 1, 1e6f);
        animator.attach(&node);
        ASSERT_EQ(node.pulled.size(), c.typeAndColour.size()) << c.border;
        for (std::size_t i = 0; i < node.pulled.size(); ++i) {
            EXPECT_EQ(node.pulled[i]->mode, c.typeAndColour[i].first) << c.border << " " << i;
            EXPECT_EQ(node.pulled[i]->colorIndex, c.typeAndColour[i].second) << c.border << " " << i;
        }
        EXPECT_EQ(node.pulled[0]->flags, c.border != 0 ? 1u : 0u);
        EXPECT_EQ(node.morph->count, animator.arrowInfos[&node]->offsets.size());
        EXPECT_EQ(animator.runningArrows.size(), 1u);
    }
}

TEST(EntranceArrowAnimator, TwoPointLineBouncesOntoItsRestPlace)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}});
    node.addRange(3, 0, 2);
    tme::EntranceArrowAnimator animator(entranceParameters(0, 4, 100, 50), 1, 1, 1e6f);
    animator.setScale({0, 0, 0}, 10000); // e = 1
    animator.attach(&node);
    EXPECT_TRUE(animator.isTimed());
    struct { std::int64_t clock; float x0; bool settled; } steps[] = {
        {1000, -6, false}, // pushed back by the amplitude: −d − L at the start, 2 half-widths, minus 4
        {1050, -6, false}, // still within the delay
        {1100, -2, false}, // the bounce is back at rest half way
        {1150, -2, true},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(animator.advance(s.clock));
        EXPECT_NEAR(node.morphPoint(0).x, s.x0, 1e-3f) << s.clock;
        EXPECT_NEAR(node.morphPoint(0).y, -2, 1e-5f) << s.clock;
        EXPECT_EQ(animator.settledArrows.count(&node), s.settled ? 1u : 0u) << s.clock;
    }
    EXPECT_FALSE(animator.advance(1200));
    animator.setScale({0, 0, 0}, 20000); // settled arrows follow the scale
    EXPECT_NEAR(node.morphPoint(0).x, -4, 1e-4f);
    EXPECT_EQ(animator.getState(&node).status, tme::tmrender::AnimationState::NoAnimation);
}

TEST(EntranceArrowAnimator, LongerLineGrowsAndSettles)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}, {10, 10}});
    node.addRange(3, 0, 3);
    tme::EntranceArrowAnimator animator(entranceParameters(0, 0, 0, 0), 1, 1, 1e6f);
    animator.setScale({0, 0, 0}, 10000);
    animator.attach(&node);
    EXPECT_TRUE(animator.advance(5)); // time 0: placed at full length at once
    EXPECT_EQ(animator.settledArrows.size(), 1u);
    EXPECT_TRUE(animator.runningArrows.empty());
    // The tip sits on the last point.
    const auto& info = *animator.arrowInfos[&node];
    bool tipOnEnd = false;
    for (std::uint32_t i = 0; i < info.offsets.size(); ++i)
        if (std::fabs(node.morphPoint(i).x - 10) < 1e-4f && std::fabs(node.morphPoint(i).y - 10) < 1e-4f)
            tipOnEnd = true;
    EXPECT_TRUE(tipOnEnd);

    animator.attach(&node); // attaching again restarts the movement
    EXPECT_EQ(animator.runningArrows.size(), 1u);
    animator.finishAll();
    EXPECT_TRUE(animator.runningArrows.empty());
    animator.detach(&node);
    EXPECT_TRUE(animator.arrowInfos.empty());
    EXPECT_TRUE(animator.settledArrows.empty());
    EXPECT_EQ(node.ended, 1);
}

// A node whose primitives give no geometry has nothing to place.
TEST(EntranceArrowAnimator, NothingToPlaceWithoutGeneratedVertices)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {10, 0}});
    node.addRange(3, 1, 1);      // one point
    node.addIndexed(3, {0, 9});  // past the vertex count
    tme::EntranceArrowAnimator animator(entranceParameters(1, 3, 10, 0), 1, 1, 1e6f);
    animator.setScale({0, 0, 0}, 10000);
    animator.attach(&node);
    EXPECT_TRUE(animator.arrowInfos[&node]->vertexBase.empty());
    EXPECT_TRUE(animator.advance(100));
    EXPECT_TRUE(animator.advance(200));
    animator.finishAll();
    animator.setScale({0, 0, 0}, 500);
    animator.forget(&node);
    animator.forget(&node);
    EXPECT_FALSE(animator.advance(300));
}

} // namespace
