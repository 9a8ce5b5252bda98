#include "FakeMorphNode.h"

#include "engine/animators/TrafficArrowGeometry.h"
#include "engine/animators/TrafficLineAnimator.h"
#include "engine/scene/CMaterialSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/SColorStream.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cstring>

using namespace animator_test;
using namespace tme;
using namespace tme::tmrender;
using tmmath::vector2r;

namespace {

boost::shared_ptr<ArrowLineAttributes> arrowLayout(float step, float gap, float head = 2.0f)
{
    auto a = boost::make_shared<ArrowLineAttributes>();
    a->width = 1.0f;
    a->step = step;
    a->length = head;
    a->arrowWidth = 2.0f;
    a->delta = gap;
    a->startingType = Flat;
    a->endingType = Arrow;
    return a;
}

std::vector<vector2r> straight(float length)
{
    return {{0, 0}, {length, 0}};
}

// The start and end x of each arrow's centre line.
std::vector<std::pair<float, float>> arrowSpans(const TrafficLinePrimitiveEnumerator& e)
{
    std::vector<std::pair<float, float>> spans;
    for (const auto& a : e.arrows)
        spans.emplace_back(a->firstPoint.x, a->lastPoint.x);
    return spans;
}

} // namespace

TEST(TrafficArrowGeometryTest, StripsAreCutIntoArrowsOfEqualLength)
{
    struct Case
    {
        const char* name;
        float length, step, gap, head;
        std::vector<std::pair<float, float>> spans;
    } cases[] = {
        // period 12: 2.4 periods give two arrows of 28.8 / 2 − 2, 2.5 periods three of 10 − 2.
        {"2.4 periods", 28.8f, 10, 2, 2, {{0, 12.4f}, {14.4f, 26.8f}}},
        {"2.5 periods", 30, 10, 2, 2, {{0, 8}, {10, 18}, {20, 28}}},
        {"one period, room for the heads", 12, 10, 2, 2, {{0, 10}}},
        {"one period, no room for the heads", 12, 10, 2, 6, {{0, 12}}},
        {"no gaps", 20, 5, 0, 1, {{0, 5}, {5, 10}, {10, 15}, {15, 20}}},
        {"no usable period: one arrow", 20, 0, 0, 1, {{0, 20}}},
        {"negative period: one arrow", 20, -5, 1, 1, {{0, 20}}},
    };
    for (const Case& c : cases) {
        TrafficLinePrimitiveEnumerator e(nullptr, arrowLayout(c.step, c.gap, c.head));
        e.addStrip(straight(c.length));
        const auto spans = arrowSpans(e);
        ASSERT_EQ(spans.size(), c.spans.size()) << c.name;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_NEAR(spans[i].first, c.spans[i].first, 1e-4) << c.name << " " << i;
            EXPECT_NEAR(spans[i].second, c.spans[i].second, 1e-4) << c.name << " " << i;
        }
    }
}

TEST(TrafficArrowGeometryTest, ArrowsOwnAColourPairAndAContiguousVertexRange)
{
    TrafficLinePrimitiveEnumerator e(nullptr, arrowLayout(10, 2));
    e.addStrip(straight(30));
    ASSERT_EQ(e.arrows.size(), 3u);
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < e.arrows.size(); ++k) {
        EXPECT_EQ(e.arrows[k]->colorSlot, std::int32_t(2 * k));
        EXPECT_EQ(e.arrows[k]->firstVertex, next);
        EXPECT_GT(e.arrows[k]->endVertex, e.arrows[k]->firstVertex);
        next = e.arrows[k]->endVertex;
        EXPECT_EQ(e.arrows[k]->bounds.minX, e.arrows[k]->firstPoint.x);
    }
    EXPECT_EQ(e.vertexCount(), next);
    EXPECT_EQ(e.vertices().size(), 3u * next);
    // Handed out last made first: the last arrow's body, then its border.
    CPrimitiveRenderNode* node = nullptr;
    ASSERT_TRUE(e.nextPrimitive(node));
    EXPECT_EQ(node->mode, Triangles);
    EXPECT_EQ(node->colorIndex, 4);
    ++node->refCount;
    releaseRenderNode(node);
    ASSERT_TRUE(e.nextPrimitive(node));
    EXPECT_EQ(node->mode, LineLoop);
    EXPECT_EQ(node->colorIndex, 5);
    ++node->refCount;
    releaseRenderNode(node);
    // Indices are rebased onto the arrow's range.
    ASSERT_TRUE(e.nextPrimitive(node));
    node->forEachVertex([&](std::uint32_t v) {
        EXPECT_GE(v, e.arrows[1]->firstVertex);
        EXPECT_LT(v, e.arrows[1]->endVertex);
    });
    ++node->refCount;
    releaseRenderNode(node);

    TrafficLinePrimitiveEnumerator empty(nullptr, arrowLayout(10, 2));
    CPrimitiveRenderNode* untouched = reinterpret_cast<CPrimitiveRenderNode*>(0x10);
    EXPECT_FALSE(empty.nextPrimitive(untouched));
    EXPECT_EQ(untouched, reinterpret_cast<CPrimitiveRenderNode*>(0x10));
}

TEST(TrafficArrowGeometryTest, PointsTooCloseToTheWalkerAreSkipped)
{
    TrafficLinePrimitiveEnumerator clean(nullptr, arrowLayout(10, 2));
    clean.addStrip(straight(30));
    TrafficLinePrimitiveEnumerator dusty(nullptr, arrowLayout(10, 2));
    dusty.addStrip({{0, 0}, {0.001f, 0}, {30, 0}, {30.001f, 0}});
    ASSERT_EQ(arrowSpans(dusty).size(), arrowSpans(clean).size());
    EXPECT_EQ(dusty.vertexCount(), clean.vertexCount());
}

TEST(TrafficArrowGeometryTest, OnlyLineStripsWithinTheStreamAreCut)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    const float xy[] = {0, 0, 30, 0, 60, 0};
    stream->assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(xy)), 3, 0, true);
    TrafficLinePrimitiveEnumerator e(stream.get(), arrowLayout(10, 2));
    std::int32_t colour = 0;
    const CPrimitiveRenderNode strip(LineStrip, 0, 2);
    const CPrimitiveRenderNode lines(Lines, 0, 2);
    const CPrimitiveRenderNode beyond(LineStrip, 1, 5);
    const std::uint32_t wide[] = {0, 1};
    const CPrimitiveRenderNode wideStrip(LineStrip, wide, 2, true);
    const std::uint16_t narrow[] = {1, 9};
    const CPrimitiveRenderNode badIndex(LineStrip, narrow, 2, true);
    for (const CPrimitiveRenderNode* p : {&lines, &beyond, &wideStrip, &badIndex})
        EXPECT_TRUE(e.visitPrimitive(*p, colour));
    EXPECT_TRUE(e.arrows.empty());
    EXPECT_TRUE(e.visitPrimitive(strip, colour));
    EXPECT_EQ(e.arrows.size(), 3u);
}

TEST(TrafficArrowGeometryTest, ArrowsPastTheVertexBudgetAreDropped)
{
    TrafficLinePrimitiveEnumerator e(nullptr, arrowLayout(1, 0.5f, 0.2f));
    e.addStrip(straight(100000));
    EXPECT_GT(e.arrows.size(), 1000u);
    EXPECT_LE(e.vertexCount(), traffic_vertex_budget);
    EXPECT_EQ(e.arrows.back()->endVertex, e.vertexCount());
}

namespace {

using LineNode = FakeMorphNodeOn<CPrimitiveSetSceneNode>;

// A material node with colours and a traffic node of one straight strip below it.
struct TrafficScene
{
    explicit TrafficScene(float length = 30)
    {
        material->rebuildRenderNode(1);
        StreamRef<SColorStream> colours(new SColorStream({0xFF0000FFu, 0xFF000000u}));
        material->setColorStream(colours.get());
        lines->setPoints(straight(length));
        lines->addRange(LineStrip, 0, 2);
        material->addChild(lines.get());
    }
    std::vector<std::uint32_t> colours() const
    {
        const SColorStream* s = material->getColorStream();
        return s ? std::vector<std::uint32_t>(s->data, s->data + s->count) : std::vector<std::uint32_t>{};
    }
    float height(std::uint32_t vertex) const
    {
        float z;
        std::memcpy(&z, lines->morph->data + vertex * lines->morph->stride + 8, sizeof z);
        return z;
    }

    boost::intrusive_ptr<CMaterialSceneNode> material{new CMaterialSceneNode};
    boost::intrusive_ptr<LineNode> lines{new LineNode};
};

TrafficLineAnimatorSetup trafficSetup(std::uint32_t skinTime, std::uint32_t morphTime)
{
    TrafficLineAnimatorSetup s;
    s.skinTime = skinTime;
    s.skinValues = boost::make_shared<const std::vector<float>>();
    s.morphTime = morphTime;
    s.morphCoeff = 2.0f;
    s.morphValues = boost::make_shared<const std::vector<float>>(std::vector<float>{1.0f, 3.0f, 5.0f});
    s.from.reset(new SColorStream({0x00000000u, 0x00000000u}));
    s.to.reset(new SColorStream({0xFF0000FFu, 0xFF000000u}));
    s.arrows = arrowLayout(10, 2);
    return s;
}

} // namespace

TEST(TrafficLineAnimatorTest, WithoutAnimationTheFirstStepPutsTheFinalStateInPlace)
{
    TrafficScene scene;
    TrafficLineAnimator animator(trafficSetup(0, 0));
    EXPECT_FALSE(animator.isTimed());
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    ASSERT_TRUE(scene.lines->morph);
    EXPECT_EQ(scene.lines->pulled.size(), 6u); // three arrows, body and border each
    EXPECT_EQ(scene.colours().size(), 6u);
    EXPECT_FLOAT_EQ(scene.height(0), 10.0f); // the final height: 5 × 2
    EXPECT_TRUE(animator.advance(100));
    EXPECT_EQ(animator.infoOf(scene.lines.get()), nullptr); // every arrow finished: the record went
    EXPECT_FALSE(animator.advance(200));
    EXPECT_EQ(scene.colours(), (std::vector<std::uint32_t>{0xFF0000FFu, 0xFF000000u, 0xFF0000FFu, 0xFF000000u,
                                                          0xFF0000FFu, 0xFF000000u}));
    EXPECT_EQ(animator.cloneForCustomColor({}), nullptr);
}

TEST(TrafficLineAnimatorTest, ColoursFadeAndHeightsFollowTheKeyframes)
{
    TrafficScene scene;
    TrafficLineAnimator animator(trafficSetup(100, 90));
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    EXPECT_FLOAT_EQ(scene.height(0), 2.0f); // the start height: 1 × 2
    EXPECT_EQ(scene.colours()[0], 0x00000000u);
    EXPECT_TRUE(animator.advance(1000)); // starts the record
    EXPECT_TRUE(animator.advance(1050));
    // Half way: each channel half way from the start colour, floored.
    EXPECT_EQ(scene.colours()[0], lerpColor(0x00000000u, 0xFF0000FFu, 0.5f));
    EXPECT_EQ(scene.colours()[0], 0x7F00007Fu);
    // Height keyframes step every 90 / 3 + 1 = 31 ticks: 50 falls on the second.
    EXPECT_FLOAT_EQ(scene.height(0), 6.0f);
    EXPECT_FALSE(animator.advance(1050)); // the same clock: nothing
    EXPECT_TRUE(animator.advance(1101));
    EXPECT_FLOAT_EQ(scene.height(0), 10.0f);
    EXPECT_EQ(scene.colours()[0], 0xFF0000FFu);
    EXPECT_EQ(animator.infoOf(scene.lines.get()), nullptr);
}

TEST(TrafficLineAnimatorTest, TheStepAtTheEndTickPutsTheFinalStateInPlace)
{
    // Neither step writes an arrow whose animation ends at this very tick: the end itself must.
    TrafficScene scene;
    TrafficLineAnimator animator(trafficSetup(100, 90));
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    animator.advance(1000);
    animator.advance(1050);
    EXPECT_TRUE(animator.advance(1100));
    EXPECT_EQ(scene.colours()[0], 0xFF0000FFu);
    EXPECT_EQ(scene.colours()[1], 0xFF000000u);
    EXPECT_FLOAT_EQ(scene.height(0), 10.0f);
    EXPECT_EQ(animator.infoOf(scene.lines.get()), nullptr);
}

TEST(TrafficLineAnimatorTest, APausedRecordIsNeitherSteppedNorErased)
{
    TrafficScene scene;
    TrafficLineAnimator animator(trafficSetup(100, 0));
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    animator.advance(10);
    animator.pause(scene.lines.get(), 20);
    EXPECT_FALSE(animator.advance(500));
    ASSERT_NE(animator.infoOf(scene.lines.get()), nullptr);
    animator.resume(scene.material->getAnimatedNode(), 600);
    EXPECT_TRUE(animator.advance(650));
    EXPECT_NE(scene.colours()[0], 0xFF0000FFu); // started again from the resume
    animator.finishAll();
    EXPECT_EQ(scene.colours()[0], 0xFF0000FFu);
    EXPECT_EQ(animator.infoOf(scene.lines.get()), nullptr);
}

TEST(TrafficLineAnimatorTest, ArrowsOutsideTheViewWaitAndFarOnesStartLater)
{
    TrafficScene scene(60);
    auto setup = trafficSetup(100, 0);
    setup.skinDelayCoeff = 1000;
    TrafficLineAnimator delayed(setup);
    CSceneViewPort view(1000.0f, 96.0f);
    view.eye = {0, 0, 10};
    const_cast<ISceneViewPort::Trapezium&>(view.getVisibleArea()) =
        tmmath::make_trapezium({0, 10}, {30, 10}, {0, -10}, {30, -10});
    delayed.updateView(view);
    delayed.attach(scene.material->getAnimatedNode());
    delayed.attach(scene.lines.get());
    const auto* info = delayed.infoOf(scene.lines.get());
    ASSERT_NE(info, nullptr);
    ASSERT_GE(info->primitives.size(), 4u);
    EXPECT_EQ(info->primitives[0]->delay, 0u); // the nearest starts at once
    EXPECT_GT(info->primitives[1]->delay, 0u);
    EXPECT_FALSE(info->primitives[0]->hidden);
    EXPECT_TRUE(info->primitives.back()->hidden); // beyond x = 30
    // Looking further along brings it into view, its delay measured from the last step.
    delayed.advance(5);
    delayed.advance(25);
    const_cast<ISceneViewPort::Trapezium&>(view.getVisibleArea()) =
        tmmath::make_trapezium({0, 10}, {70, 10}, {0, -10}, {70, -10});
    delayed.updateView(view);
    EXPECT_FALSE(info->primitives.back()->hidden);
    EXPECT_GE(info->primitives.back()->delay, 20u);
}

TEST(TrafficLineAnimatorTest, ANarrowViewSaturatesDelaysInsteadOfOverflowing)
{
    TrafficScene scene(60);
    auto setup = trafficSetup(100, 0);
    setup.morphDelayCoeff = 1000;
    TrafficLineAnimator animator(setup);
    CSceneViewPort view(1000.0f, 96.0f);
    view.eye = {0, 0, 10};
    const_cast<ISceneViewPort::Trapezium&>(view.getVisibleArea()) =
        tmmath::make_trapezium({0, 10}, {0, 10}, {0, -10}, {0, -10}); // zero width
    animator.updateView(view);
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    ASSERT_NE(animator.infoOf(scene.lines.get()), nullptr);
    EXPECT_TRUE(animator.advance(1));
    EXPECT_TRUE(animator.advance(2));
}

TEST(TrafficLineAnimatorTest, ArrowsOfADetachedOrDestroyedNodeLeaveTheirRecord)
{
    TrafficScene scene;
    TrafficLineAnimator animator(trafficSetup(100, 100));
    animator.attach(scene.material->getAnimatedNode());
    animator.attach(scene.lines.get());
    TrafficScene other;
    other.lines->setParent(nullptr);
    scene.material->addChild(other.lines.get());
    animator.attach(other.lines.get());
    const auto* info = animator.infoOf(scene.material->getAnimatedNode());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->primitives.size(), 6u);
    EXPECT_EQ(scene.colours().size(), 12u); // colour pairs of both nodes, none shared
    EXPECT_EQ(info->primitives[3]->colorSlot, 6);

    animator.detach(other.lines.get());
    EXPECT_EQ(other.lines->ended, 1);
    EXPECT_EQ(info->primitives.size(), 3u);
    animator.forget(scene.lines.get());
    EXPECT_TRUE(info->primitives.empty());
    animator.advance(10);
    animator.advance(20);
}
