#include "FakeMorphNode.h"

#include "engine/animators/HeightTransformAnimator.h"
#include "engine/animators/ParameterAnimator.h"
#include "engine/animators/PoiHeightAnimator.h"
#include "engine/animators/PrimitiveHideAnimator.h"
#include "engine/animators/PseudoBoldLineAnimator.h"
#include "engine/animators/PseudoBoldPointAnimator.h"
#include "engine/animators/RailroadLineAnimator.h"
#include "engine/animators/TexturedAreaAnimator.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CTilingTextureMaterialSceneNode.h"
#include "engine/scene/ITextRenderNodeProvider.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace animator_test;
using namespace tme;
using namespace tme::tmrender;

namespace {

float heightOf(const SVertexStream& stream, std::uint32_t i)
{
    float z;
    std::memcpy(&z, stream.data + std::size_t(i) * stream.stride + 2 * sizeof(float), sizeof z);
    return z;
}

void setHeights(SVertexStream& stream, const std::vector<float>& heights)
{
    for (std::uint32_t i = 0; i < heights.size(); ++i)
        std::memcpy(stream.data + std::size_t(i) * stream.stride + 2 * sizeof(float), &heights[i], sizeof(float));
}

} // namespace

TEST(ParameterAnimatorTest, IdleUntilTheDirectionChanges)
{
    auto value = boost::make_shared<ParameterScaleFactor>();
    value->value = 0.42f;
    ParameterAnimator animator(100, value);
    EXPECT_FALSE(animator.advance(10));
    EXPECT_FLOAT_EQ(value->value, 0.42f);
    animator.setDirection(1); // the current direction
    EXPECT_FALSE(animator.isActive());
    EXPECT_TRUE(animator.isTimed());
}

TEST(ParameterAnimatorTest, RunsReversesFromTheMirroredPointAndStoresTheExactEnd)
{
    auto value = boost::make_shared<ParameterScaleFactor>();
    ParameterAnimator animator(100, value);
    animator.setDirection(0);
    EXPECT_TRUE(animator.advance(1000)); // records the clock only
    EXPECT_FLOAT_EQ(value->value, 1.0f);
    EXPECT_FALSE(animator.advance(1000)); // same clock: nothing
    EXPECT_TRUE(animator.advance(1030));
    EXPECT_FLOAT_EQ(value->value, 0.7f);
    // Reversed at 30 %: 70 % of the way back up, so the value does not jump.
    animator.setDirection(1);
    EXPECT_TRUE(animator.advance(1031));
    EXPECT_NEAR(value->value, 0.71f, 1e-6);
    EXPECT_FALSE(animator.advance(1100));
    EXPECT_EQ(value->value, 1.0f);
    EXPECT_FALSE(animator.isActive());
}

TEST(ParameterAnimatorTest, AZeroDurationCompletesOnTheSecondStep)
{
    auto value = boost::make_shared<ParameterScaleFactor>();
    ParameterAnimator animator(0, value);
    EXPECT_FALSE(animator.isTimed());
    animator.setDirection(0);
    EXPECT_TRUE(animator.advance(5));
    EXPECT_FALSE(animator.advance(6));
    EXPECT_EQ(value->value, 0.0f);
}

TEST(ParameterAnimatorTest, RunsLongerThanTwoToTheThirtyOneTicksKeepTheirProgress)
{
    auto value = boost::make_shared<ParameterScaleFactor>();
    ParameterAnimator animator(3000000000ull, value);
    animator.setDirection(0);
    animator.advance(1);
    EXPECT_TRUE(animator.advance(1500000001ll));
    EXPECT_NEAR(value->value, 0.5f, 1e-6);
}

TEST(PrimitiveHideAnimatorTest, HidesOneKindAndShowsEverythingWhenDetached)
{
    struct Case
    {
        bool lines, areas;
    } cases[] = {{false, true}, {true, false}, {false, false}};
    for (const Case& c : cases) {
        CPrimitiveSetSceneNode node;
        node.addPrimitive(Lines, 0, 2, 0);
        node.addPrimitive(Triangles, 0, 3, 0);
        node.addPrimitive(Points, 0, 1, 0);
        auto animator = boost::make_shared<PrimitiveHideAnimator>(c.lines, c.areas);
        node.setAnimator(animator);
        const auto hidden = [&node](int i) { return (node.primitives[i]->flags & CPrimitiveSetSceneNode::hidden_flag) != 0; };
        EXPECT_EQ(hidden(0), !c.lines);
        EXPECT_EQ(hidden(1), !c.areas);
        EXPECT_FALSE(hidden(2)); // points stay
        node.setAnimator({});
        EXPECT_FALSE(hidden(0));
        EXPECT_FALSE(hidden(1));
        EXPECT_EQ(node.animationMode, 0);
    }
    // Other nodes are left alone.
    FakeMorphNode other;
    PrimitiveHideAnimator animator(false, false);
    animator.attach(&other);
    animator.detach(&other);
    EXPECT_TRUE(other.modes.empty());
    EXPECT_EQ(other.ended, 0);
}

TEST(PoiHeightAnimatorTest, HeightsFollowTheDisplayMode)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {1, 1}}, true);
    setHeights(*node.source, {8.0f, 2.0f});
    PoiHeightAnimator animator(true, 100);
    animator.attach(&node);
    ASSERT_EQ(node.modes, (std::vector<int>{2}));
    ASSERT_TRUE(node.morph);
    EXPECT_NE(node.morph.get(), node.source.get()); // a copy of its own
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 8.0f);
    EXPECT_TRUE(animator.isSettled(&node));

    animator.setDisplayMode(0);
    EXPECT_TRUE(animator.isRunning(&node));
    EXPECT_TRUE(animator.advance(100)); // records the clock
    EXPECT_TRUE(animator.advance(125));
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 6.0f);
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 1), 1.5f);
    EXPECT_EQ(node.morphPoint(1), (tmmath::vector2r{1, 1})); // x and y stay
    // Back up half way: the run mirrors, the heights do not jump.
    animator.setDisplayMode(1);
    EXPECT_TRUE(animator.advance(126));
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 8.0f * 0.76f);
    EXPECT_FALSE(animator.advance(300));
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 8.0f);
    EXPECT_TRUE(animator.isSettled(&node));
    EXPECT_FALSE(animator.isRunning(&node));

    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
    EXPECT_FALSE(animator.isSettled(&node));
}

TEST(PoiHeightAnimatorTest, DisabledHeightsStayFlatAndAZeroDurationSwitchesAtOnce)
{
    FakeMorphNode flat;
    flat.setPoints({{0, 0}}, true);
    PoiHeightAnimator disabled(false, 100);
    disabled.attach(&flat);
    EXPECT_FLOAT_EQ(heightOf(*flat.morph, 0), 0.0f);
    for (int mode : {0, 1}) {
        disabled.setDisplayMode(mode);
        disabled.advance(10);
        disabled.advance(60);
        EXPECT_FLOAT_EQ(heightOf(*flat.morph, 0), 0.0f) << mode;
    }

    FakeMorphNode node;
    node.setPoints({{0, 0}}, true);
    PoiHeightAnimator instant(true, 0);
    instant.attach(&node);
    instant.setDisplayMode(0);
    EXPECT_FALSE(instant.isRunning(&node));
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 0.0f);
    EXPECT_FALSE(instant.advance(5));
    instant.setDisplayMode(1);
    EXPECT_FLOAT_EQ(heightOf(*node.morph, 0), 7.0f);
}

TEST(PoiHeightAnimatorTest, NodesWithoutHeightsAreLeftAlone)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {1, 1}}); // two components a vertex
    PoiHeightAnimator animator(true, 100);
    animator.attach(&node);
    EXPECT_TRUE(node.modes.empty());
    EXPECT_FALSE(node.morph);
    animator.setDisplayMode(0);
    EXPECT_FALSE(animator.advance(1));
    animator.detach(&node);
    EXPECT_EQ(node.ended, 0);
    // A node that goes is simply forgotten.
    FakeMorphNode gone;
    gone.setPoints({{0, 0}}, true);
    animator.attach(&gone);
    animator.setDisplayMode(1);
    animator.forget(&gone);
    EXPECT_FALSE(animator.advance(10));
}

namespace {

// A transform node double: its matrix and what the animator did to it.
class FakeTransformNode : public ITransformAnimatedSceneNode
{
public:
    explicit FakeTransformNode(bool withTransform = true) : hasTransform(withTransform) {}
    ~FakeTransformNode() override { setAnimator({}); }
    bool beginAnimation(int mode) override
    {
        modes.push_back(mode);
        return hasTransform;
    }
    void endAnimation() override { ++ended; }
    void saveAnimationState() override { ++saves; }
    void restoreAnimationState(int) override { ++restores; }
    float* getTransformAnimationState() override { return hasTransform ? matrix : nullptr; }
    float zScale() const { return matrix[10]; }

    bool hasTransform;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<int> modes;
    int ended = 0, saves = 0, restores = 0;
};

} // namespace

TEST(HeightTransformAnimatorTest, GrowsEachNodeOnItsOwnClock)
{
    FakeTransformNode node;
    HeightTransformAnimator animator(100, 0.1f, 1.0f);
    EXPECT_TRUE(animator.isTimed());
    animator.attach(&node);
    EXPECT_EQ(node.modes, std::vector<int>{1});
    EXPECT_FLOAT_EQ(node.zScale(), 0.1f);
    EXPECT_EQ(node.saves, node.restores);
    EXPECT_TRUE(animator.advance(500)); // starts the clock
    EXPECT_FLOAT_EQ(node.zScale(), 0.1f);
    EXPECT_TRUE(animator.advance(550));
    EXPECT_FLOAT_EQ(node.zScale(), 0.55f);
    EXPECT_EQ(animator.getState(&node).status, AnimationState::Running);
    EXPECT_EQ(animator.getState(&node).remaining, 50);
    // Paused for 100 ticks: the pause does not count.
    animator.pause(&node, 560);
    EXPECT_EQ(animator.getState(&node).status, AnimationState::Paused);
    EXPECT_TRUE(animator.advance(600));
    EXPECT_FLOAT_EQ(node.zScale(), 0.55f);
    animator.resume(&node, 660);
    animator.advance(680);
    EXPECT_FLOAT_EQ(node.zScale(), 0.1f + 0.9f * 0.8f);
    EXPECT_FALSE(animator.advance(700));
    EXPECT_FLOAT_EQ(node.zScale(), 1.0f);
    EXPECT_EQ(animator.getState(&node).status, AnimationState::NoAnimation);
}

TEST(HeightTransformAnimatorTest, ZeroDurationsAndEqualFactorsSetTheTargetOnce)
{
    struct Case
    {
        std::uint64_t duration;
        float from, to;
    } cases[] = {{0, 0.1f, 1.0f}, {100, 0.1f, 0.1f}};
    for (const Case& c : cases) {
        FakeTransformNode node;
        HeightTransformAnimator animator(c.duration, c.from, c.to);
        animator.attach(&node);
        EXPECT_FLOAT_EQ(node.zScale(), c.to);
        EXPECT_FALSE(animator.advance(10));
        EXPECT_EQ(animator.getState(&node).status, AnimationState::NoAnimation);
        animator.detach(&node); // nothing to give back
        EXPECT_EQ(node.ended, 0);
    }
}

TEST(HeightTransformAnimatorTest, DetachingRestoresFullHeightAndNodesWithoutTransformAreSkipped)
{
    FakeTransformNode node;
    HeightTransformAnimator animator(100, 0.1f, 0.1f + 0.5f);
    animator.attach(&node);
    animator.detach(&node);
    EXPECT_FLOAT_EQ(node.zScale(), 1.0f);
    EXPECT_EQ(node.ended, 1);
    EXPECT_FALSE(animator.advance(5));

    FakeTransformNode bare(false);
    animator.attach(&bare);
    EXPECT_FALSE(animator.advance(6));
    animator.finishAll();

    // A node that goes while running is forgotten.
    auto owned = boost::make_shared<HeightTransformAnimator>(100, 0.1f, 1.0f);
    {
        FakeTransformNode gone;
        gone.setAnimator(owned);
    }
    EXPECT_FALSE(owned->advance(7));
}

TEST(TexturedAreaAnimatorTest, TheTextureScaleFollowsTheMapScaleInSteps)
{
    boost::intrusive_ptr<CTilingTextureMaterialSceneNode> node(new CTilingTextureMaterialSceneNode);
    TexturedAreaAnimator animator(1.5f);
    EXPECT_FALSE(animator.isTimed());
    animator.attach(node->getAnimatedNode());
    EXPECT_EQ(node->textureScale, 0.0f); // before the first scale
    struct Case
    {
        float scale, factor;
    } cases[] = {{1.2f, 1.0f}, {1.24f, 1.0f}, {1.26f, 1.5f}, {2.0f, 2.25f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        animator.setScale({0, 0, 0}, c.scale);
        EXPECT_FLOAT_EQ(node->textureScale, c.factor) << c.scale;
    }
    // Only a change of step writes the nodes.
    node->textureScale = 7.0f;
    animator.setScale({0, 0, 0}, 0.9f);
    EXPECT_EQ(node->textureScale, 7.0f);
    animator.detach(node->getAnimatedNode());
    animator.setScale({0, 0, 0}, 3.0f);
    EXPECT_EQ(node->textureScale, 7.0f); // keeps its last value

    TexturedAreaAnimator plain(1.0f);
    plain.attach(node->getAnimatedNode());
    plain.setScale({0, 0, 0}, 3.3f);
    EXPECT_FLOAT_EQ(node->textureScale, 3.3f);
    plain.setScale({0, 0, 0}, 0.2f);
    EXPECT_FLOAT_EQ(node->textureScale, 1.0f);
    plain.forget(node->getAnimatedNode());

    auto clone = boost::dynamic_pointer_cast<TexturedAreaAnimator>(animator.cloneForCustomColor({}));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->currentScale(), 0.0f);
    FakeMorphNode other; // not a tiled-texture node: left alone
    clone->attach(&other);
    EXPECT_TRUE(other.modes.empty());
}

TEST(PseudoBoldPointAnimatorTest, EveryVertexBecomesADiscThatFollowsTheScale)
{
    for (float border : {0.0f, 1.0f}) {
        FakeMorphNode node;
        node.setPoints({{10, 20}, {30, 40}, {50, 60}});
        node.addRange(Points, 0, 2);
        node.addIndexed(Lines, {2, 9}); // a line still gives discs; vertex 9 names nothing
        PseudoBoldPointAnimator animator(3.0f, border, 1.0f, 1.0f, 1e9f);
        animator.attach(&node);
        const auto* info = animator.infoOf(&node);
        ASSERT_NE(info, nullptr);
        const std::size_t discs = border != 0.0f ? 6 : 3;
        EXPECT_EQ(info->sourceIndex.size(), discs);
        EXPECT_EQ(info->fillPointCount, 3u);
        EXPECT_EQ(node.pulled.size(), 2 * discs);
        ASSERT_TRUE(node.morph);
        EXPECT_EQ(node.morph->count, 16 * discs);
        // Before the first scale every corner lies on its point.
        EXPECT_EQ(node.morphPoint(15), (tmmath::vector2r{10, 20}));
        animator.setScale({0, 0, 0}, 20000.0f); // twice the width in scene units
        EXPECT_NEAR(node.morphPoint(0).x, 10 + 2 * (3.0f - border), 1e-4);
        EXPECT_NEAR(node.morphPoint(4).y, 20 + 2 * (3.0f - border), 1e-4); // 90 degrees
        if (border != 0.0f) {
            EXPECT_NEAR(node.morphPoint(16 * 3).x, 10 + 2 * 3.0f, 1e-4); // the border disc
            EXPECT_EQ(node.pulled.front()->colorIndex, 1);                // drawn first
        }
        const int changes = node.dataChanges;
        animator.setScale({0, 0, 0}, 20000.0f);
        EXPECT_EQ(node.dataChanges, changes); // same step: nothing redrawn
        animator.attach(&node); // again: rebuilt, not doubled
        EXPECT_EQ(animator.infoOf(&node)->sourceIndex.size(), discs);
        animator.detach(&node);
        EXPECT_EQ(animator.infoOf(&node), nullptr);
        EXPECT_GE(node.ended, 1);
    }
}

TEST(PseudoBoldLineAnimatorTest, LinesBecomeBandsThatFollowTheScale)
{
    for (float border : {0.0f, 0.5f}) {
        FakeMorphNode node;
        node.setPoints({{0, 0}, {10, 0}, {10, 10}});
        node.addRange(LineStrip, 0, 3);
        node.addIndexed(LineStrip, {1, 9}); // names no vertex 9: draws nothing
        node.addRange(LineStrip, 2, 5);     // runs past the stream: draws nothing
        PseudoBoldLineAnimator animator(2.0f, border, 1.0f, 1.0f, 1e9f, 0);
        animator.attach(&node);
        const auto* info = animator.infoOf(&node);
        ASSERT_NE(info, nullptr);
        const std::size_t passes = border != 0.0f ? 2 : 1;
        EXPECT_EQ(node.pulled.size(), 6 * passes); // an outline and a band per source strip
        EXPECT_GT(info->fillVertexCount, 0u);
        EXPECT_EQ(info->offsets.size(), passes * info->fillVertexCount);
        ASSERT_TRUE(node.morph);
        // Before the first scale every vertex lies on its source vertex.
        EXPECT_EQ(node.morphPoint(0), (tmmath::vector2r{0, 0}));
        animator.setScale({0, 0, 0}, 10000.0f);
        // A flat start: the first two band vertices lie half the fill width off the line.
        const float half = (2.0f - border) / 2.0f;
        EXPECT_NEAR(std::fabs(node.morphPoint(0).y), half, 1e-4);
        EXPECT_NEAR(node.morphPoint(0).x, 0.0f, 1e-4);
        if (border != 0.0f) {
            EXPECT_NEAR(std::fabs(node.morphPoint(info->fillVertexCount).y), 1.0f, 1e-4);
            EXPECT_EQ(node.pulled.front()->colorIndex, 1); // the border band is drawn first
            EXPECT_EQ(node.pulled.front()->mode, TriangleStrip);
        } else {
            EXPECT_EQ(node.pulled.back()->colorIndex, 1); // the outline without border
            EXPECT_EQ(node.pulled.back()->mode, LineStrip);
        }
        const int changes = node.dataChanges;
        animator.setScale({0, 0, 0}, 10000.0f);
        EXPECT_EQ(node.dataChanges, changes);
        animator.detach(&node);
        EXPECT_EQ(animator.infoOf(&node), nullptr);
    }
}

namespace {

std::vector<std::uint32_t> drawnBy(const CGraphicsPrimitive& p)
{
    std::vector<std::uint32_t> v;
    p.forEachVertex([&v](std::uint32_t i) { v.push_back(i); });
    return v;
}

} // namespace

TEST(RailroadLineAnimatorTest, AStraightLineGetsDashesCrossLinesAndAnOutline)
{
    FakeMorphNode node;
    node.setPoints({{0, 0}, {120, 0}});
    node.addRange(LineStrip, 0, 2);
    node.addRange(Triangles, 0, 2); // adds nothing
    RailroadLineAnimator animator(4.0f);
    animator.attach(&node);
    ASSERT_TRUE(node.morph);
    ASSERT_EQ(node.morph->count, 16u);
    const float xs[] = {0, 10, 30, 50, 70, 90, 110, 120};
    for (std::uint32_t j = 0; j < 8; ++j) {
        EXPECT_EQ(node.morphPoint(2 * j), (tmmath::vector2r{xs[j], -2})) << j;
        EXPECT_EQ(node.morphPoint(2 * j + 1), (tmmath::vector2r{xs[j], 2})) << j;
    }
    using V = std::vector<std::uint32_t>;
    ASSERT_EQ(node.pulled.size(), 4u); // colour-0 strip, colour-1 strip, cross lines, outline
    EXPECT_EQ(node.pulled[0]->colorIndex, 0);
    EXPECT_EQ(drawnBy(*node.pulled[0]), (V{0, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8, 8, 9, 10, 11, 11, 12, 12, 13, 14, 15}));
    EXPECT_EQ(node.pulled[1]->colorIndex, 1);
    EXPECT_EQ(drawnBy(*node.pulled[1]), (V{2, 3, 4, 5, 5, 6, 6, 7, 8, 9, 9, 10, 10, 11, 12, 13}));
    EXPECT_EQ(node.pulled[2]->mode, Lines);
    EXPECT_EQ(drawnBy(*node.pulled[2]), (V{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(node.pulled[3]->colorIndex, 2);
    EXPECT_EQ(drawnBy(*node.pulled[3]), (V{0, 2, 4, 6, 8, 10, 12, 14, 15, 13, 11, 9, 7, 5, 3, 1, 0}));
    animator.detach(&node);
    EXPECT_EQ(node.ended, 1);
}

TEST(RailroadLineAnimatorTest, CornersShortLinesAndNarrowBands)
{
    struct Case
    {
        const char* name;
        std::vector<tmmath::vector2r> points;
        float width;
        tmmath::vector2r lastTwo[2];
    } cases[] = {
        {"a corner: the end pair across the last segment", {{0, 0}, {30, 0}, {30, 30}}, 4, {{32, 30}, {28, 30}}},
        {"shorter than five widths: one quad", {{0, 0}, {5, 0}}, 4, {{5, -2}, {5, 2}}},
        {"zero width: on the line", {{0, 0}, {5, 0}}, 0, {{5, 0}, {5, 0}}},
        {"a tiny width: dashes bounded", {{0, 0}, {1000, 0}}, 1e-20f, {{1000, 0}, {1000, 0}}},
    };
    for (const Case& c : cases) {
        FakeMorphNode node;
        node.setPoints(c.points);
        node.addRange(LineStrip, 0, std::uint32_t(c.points.size()));
        node.addIndexed(LineStrip, {0, 7}); // names no vertex 7: adds nothing
        RailroadLineAnimator animator(c.width);
        animator.attach(&node);
        ASSERT_TRUE(node.morph) << c.name;
        ASSERT_LE(node.morph->count, 65536u) << c.name;
        const std::uint32_t n = node.morph->count;
        EXPECT_NEAR(node.morphPoint(n - 2).x, c.lastTwo[0].x, 1e-3) << c.name;
        EXPECT_NEAR(node.morphPoint(n - 2).y, c.lastTwo[0].y, 1e-3) << c.name;
        EXPECT_NEAR(node.morphPoint(n - 1).x, c.lastTwo[1].x, 1e-3) << c.name;
        EXPECT_NEAR(node.morphPoint(n - 1).y, c.lastTwo[1].y, 1e-3) << c.name;
    }

    // Two strips: the second one's indices follow the first one's vertices; points add nothing.
    FakeMorphNode two;
    two.setPoints({{0, 0}, {5, 0}, {0, 10}, {5, 10}});
    two.addRange(LineStrip, 0, 2);
    two.addRange(LineStrip, 2, 2);
    RailroadLineAnimator animator(4.0f);
    animator.attach(&two);
    ASSERT_TRUE(two.morph);
    EXPECT_EQ(two.morph->count, 8u);
    EXPECT_EQ(drawnBy(*two.pulled.front()).front(), 4u); // the second strip's band comes first

    FakeMorphNode points;
    points.setPoints({{0, 0}});
    points.addRange(Points, 0, 1);
    animator.attach(&points);
    EXPECT_FALSE(points.morph);
}
