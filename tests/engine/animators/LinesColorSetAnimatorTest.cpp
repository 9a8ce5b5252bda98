#include "engine/animators/LinesColorSetAnimator.h"
#include "tests/support/symbols/RecordingMorphNode.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tme::tmrender;
using SymbolTest::RecordingMorphNode;
using Indices = std::vector<std::int32_t>;

TEST(LinesColorSetAnimator, LinesTakeTheIndexWhileAttached)
{
    tme::LinesColorSetAnimator animator(1);
    RecordingMorphNode area({Triangles, Triangles, LineLoop});
    animator.attach(&area);
    EXPECT_EQ(area.modes, std::vector<int>{1});
    EXPECT_EQ(area.colorIndices(), (Indices{0, 0, 1}));

    animator.detach(&area);
    EXPECT_EQ(area.colorIndices(), (Indices{0, 0, 0}));
    EXPECT_EQ(area.mode(), 0);
    EXPECT_EQ(area.leaves, 1);
}

TEST(LinesColorSetAnimator, OnlyLinePrimitivesAreTouched)
{
    tme::LinesColorSetAnimator animator(3);
    RecordingMorphNode node({Points, Lines, LineLoop, LineStrip, Triangles, TriangleStrip, TriangleFan});
    node.primitives[0].colorIndex = 5;
    node.primitives[4].colorIndex = 6;
    animator.attach(&node);
    EXPECT_EQ(node.colorIndices(), (Indices{5, 3, 3, 3, 6, 0, 0}));
}

TEST(LinesColorSetAnimator, ARefusedModeLeavesTheLinesAlone)
{
    tme::LinesColorSetAnimator animator(1);
    RecordingMorphNode node({LineStrip});
    node.acceptedModes = {2};
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{1});
    EXPECT_EQ(node.colorIndices(), Indices{0});
    EXPECT_EQ(node.mode(), 0);
}

TEST(LinesColorSetAnimator, ServesManyNodesWithoutRecords)
{
    const auto animator = boost::make_shared<tme::LinesColorSetAnimator>(1);
    RecordingMorphNode first({Lines});
    RecordingMorphNode second({Lines, Triangles});
    animator->attach(&first);
    animator->attach(&second);
    animator->forget(&first);
    EXPECT_EQ(first.colorIndices(), Indices{1});
    EXPECT_EQ(second.colorIndices(), (Indices{1, 0}));
    EXPECT_EQ(first.leaves, 0);

    EXPECT_FALSE(animator->advance(100));
    EXPECT_FALSE(animator->isTimed());
    EXPECT_EQ(animator->flags(), 1u);
    const AnimationState state = animator->getState(&first);
    EXPECT_EQ(state.status, AnimationState::NoAnimation);
    EXPECT_EQ(state.lastTime + state.elapsed + state.remaining, 0);
}

TEST(LinesColorSetAnimator, InstalledThroughTheNode)
{
    const auto animator = boost::make_shared<tme::LinesColorSetAnimator>(1);
    RecordingMorphNode node({Triangles, Lines});
    node.setAnimator(animator);
    EXPECT_EQ(node.colorIndices(), (Indices{0, 1}));
    node.setAnimator(nullptr);
    EXPECT_EQ(node.colorIndices(), (Indices{0, 0}));
    EXPECT_EQ(node.mode(), 0);
}

} // namespace
