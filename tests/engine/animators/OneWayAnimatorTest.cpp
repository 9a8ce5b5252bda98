#include "engine/animators/OneWayAnimator.h"

#include "engine/scene/CSceneViewPort.h"
#include "tests/engine/animators/AreaViewPort.h"
#include "tests/engine/animators/FakeMorphNode.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using animator_test::FakeMorphNode;
using tme::tmrender::CSceneViewPort;

boost::shared_ptr<tme::OneWayAnimator> oneWayAnimator()
{
    auto a = boost::make_shared<tme::OneWayAnimator::ArrowLineAttributes>();
    a->lineWidth = 1;
    a->arrowStep = 10;
    a->arrowLength = 4;
    a->arrowWidth = 1;
    a->arrowDelta = 20;
    a->arrowStart = 5;
    a->scaleStepFactor = 1;
    a->minScale = 1;
    a->maxScale = 1e6f;
    return boost::make_shared<tme::OneWayAnimator>(a);
}

AreaViewPort viewOver(float minX, float minY, float maxX, float maxY)
{
    return AreaViewPort(minX, minY, maxX, maxY);
}

TEST(OneWayAnimator, BuildsOnceTheLinesAreInViewAndRebuildsOnScaleSteps)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {100, 0}}, true); // 12-byte vertices
    node.addRange(3, 0, 2);
    auto animator = oneWayAnimator();
    animator->setScale({0, 0, 0}, 10000); // scale factor 1
    animator->attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{2});
    EXPECT_EQ(node.primitiveSets, 0); // no view yet

    animator->updateView(viewOver(200, 200, 300, 300)); // elsewhere
    EXPECT_EQ(node.primitiveSets, 0);
    animator->updateView(viewOver(-10, -10, 50, 50));
    ASSERT_EQ(node.primitiveSets, 1);
    ASSERT_EQ(node.pulled.size(), 2u);
    EXPECT_EQ(node.pulled[0]->mode, 4);
    EXPECT_EQ(node.pulled[0]->colorIndex, 0);
    EXPECT_EQ(node.pulled[1]->mode, 1);
    EXPECT_EQ(node.pulled[1]->colorIndex, 1);
    ASSERT_NE(node.morph, nullptr);
    EXPECT_EQ(node.morph->count, 5u * 7u); // arrows at 5, 25, 45, 65, 85
    EXPECT_EQ(node.morphPoint(0).x, 5.0f);
    EXPECT_EQ(node.morphPoint(7).x, 25.0f);

    animator->updateView(viewOver(-10, -10, 60, 60)); // a view change alone rebuilds nothing
    animator->setScale({0, 0, 0}, 10000);
    EXPECT_EQ(node.primitiveSets, 1);
    animator->setScale({0, 0, 0}, 5000); // factor 0.5: S = 5, M = 6.25, spacing 20
    EXPECT_EQ(node.primitiveSets, 2);

    animator->detach(&node);
    EXPECT_EQ(node.ended, 1);
    EXPECT_TRUE(animator->nodeEnumerators.empty());
}

// A line too short for arrows gives an empty stream, not none.
TEST(OneWayAnimator, NoArrowsInstallAnEmptyStream)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {12, 0}});
    node.addRange(3, 0, 2);
    auto animator = oneWayAnimator();
    animator->setScale({0, 0, 0}, 10000);
    animator->attach(&node);
    animator->updateView(viewOver(-10, -10, 50, 50));
    EXPECT_EQ(node.primitiveSets, 1);
    EXPECT_TRUE(node.pulled.empty());
    ASSERT_NE(node.morph, nullptr);
    EXPECT_EQ(node.morph->count, 0u);
}

TEST(OneWayAnimator, OnlyLineStripsWithinTheStreamCount)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {100, 0}});
    node.addRange(2, 0, 2);              // loop
    node.addRange(4, 0, 2);              // fill
    node.addIndexed(3, {0, 9});          // index past the vertex count
    node.addRange(3, 1, 2);              // range past the vertex count
    auto animator = oneWayAnimator();
    animator->setScale({0, 0, 0}, 10000);
    animator->attach(&node);
    animator->updateView(viewOver(-10, -10, 50, 50));
    EXPECT_EQ(node.primitiveSets, 0);
    EXPECT_TRUE(animator->nodeEnumerators.begin()->second->polylines.empty());
}

TEST(OneWayAnimator, ProviderCyclesTrianglesOutlinesEnd)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {100, 0}});
    node.addRange(3, 0, 2);
    auto animator = oneWayAnimator();
    animator->setScale({0, 0, 0}, 10000);
    animator->attach(&node);
    animator->attach(&node); // a registered node keeps its enumerator
    animator->updateView(viewOver(-10, -10, 50, 50));
    tme::OneWayLinePrimitiveEnumerator& e = *animator->nodeEnumerators.begin()->second;
    tme::tmrender::CPrimitiveRenderNode* out = nullptr;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(e.nextPrimitive(out));
        EXPECT_EQ(out, e.fillNode);
        ASSERT_TRUE(e.nextPrimitive(out));
        EXPECT_EQ(out, e.outlineNode);
        EXPECT_FALSE(e.nextPrimitive(out));
    }
    std::uint32_t hint = 0;
    EXPECT_FALSE(e.sizeHint(hint, 1, 0));
    animator->forget(&node);
    EXPECT_TRUE(animator->nodeEnumerators.empty());
    EXPECT_EQ(node.ended, 0);
}

} // namespace
