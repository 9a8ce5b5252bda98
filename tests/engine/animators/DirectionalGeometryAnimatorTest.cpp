#include "engine/animators/DirectionalGeometryAnimator.h"

#include "tests/engine/animators/FakeMorphNode.h"

#include <gtest/gtest.h>

namespace {

using animator_test::drawnVertices;
using animator_test::FakeMorphNode;

TEST(DirectionalGeometryAnimator, PlainNodesGetTheRoundMarkerInOrder)
{
    FakeMorphNode node;
    node.setPoints({{5, 5}});
    node.addRange(0, 0, 1);
    tme::DirectionalGeometryAnimator animator(300, 100, 50, 25);
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{2});
    ASSERT_NE(node.morph, nullptr);
    EXPECT_EQ(node.morph->count, 48u);
    ASSERT_EQ(node.pulled.size(), 6u);
    // first in, first out: band, outer edge, middle edge, inner band, disc, inner edge
    const int types[] = {5, 3, 3, 5, 6, 3};
    const int colours[] = {2, 2, 2, 3, 4, 4};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(node.pulled[i]->mode, types[i]) << i;
        EXPECT_EQ(node.pulled[i]->colorIndex, colours[i]) << i;
        EXPECT_EQ(node.pulled[i]->flags, 0u) << i;
    }
    EXPECT_EQ(drawnVertices(*node.pulled[4]).size(), 16u);
    EXPECT_EQ(node.boundsInvalidations, 1);
    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
}

} // namespace

#include "engine/scene/CPrimitiveSetSceneNode.h"

#include <cstring>

namespace {

// A directional primitive set whose directional object's has-direction flag is `directed`.
class FakeDirectionalNode : public animator_test::FakeMorphNodeOn<tme::tmrender::CDirectionalPrimitiveSetSceneNode>
{
public:
    explicit FakeDirectionalNode(std::uint32_t directed) : FakeMorphNodeOn(nullptr), directed_(directed) {}
    std::vector<float> getMorphParameters() override
    {
        float value = 0;
        std::memcpy(&value, &directed_, sizeof value);
        return {value};
    }

private:
    std::uint32_t directed_;
};

TEST(DirectionalGeometryAnimator, DirectedNodesGetTheArrow)
{
    FakeDirectionalNode directed(1);
    tme::DirectionalGeometryAnimator animator(300, 100, 50, 25);
    animator.attach(&directed);
    ASSERT_EQ(directed.morph->count, 6u);
    EXPECT_EQ(directed.morphPoint(2), (tmmath::vector2r{-0.036865234375f, -0.0507965087890625f}));
    ASSERT_EQ(directed.pulled.size(), 2u);
    EXPECT_EQ(directed.pulled[0]->mode, 4);
    EXPECT_EQ(directed.pulled[0]->colorIndex, 0);
    EXPECT_EQ(drawnVertices(*directed.pulled[1]), (std::vector<std::uint32_t>{0, 2, 1, 5, 0}));
    EXPECT_EQ(directed.pulled[1]->colorIndex, 1);

    FakeDirectionalNode undirected(0);
    animator.attach(&undirected);
    EXPECT_EQ(undirected.morph->count, 48u);
}

} // namespace
