#include "support/SublayerFakes.h"

#include <boost/function.hpp>
#include <gtest/gtest.h>

using namespace sublayer_test;

namespace {

// Three leaves side by side: [0,10], [20,30], [40,50] in x, all [0,10] in y.
struct StaticSublayer : ::testing::Test
{
    SublayerFixture f{{{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}}};
};

TEST_F(StaticSublayer, PhasesComeFromTheDeviceEntryOnly)
{
    f.make();
    EXPECT_NE(nullptr, f.sublayer->nodeForPhase(L"roads"));
    EXPECT_NE(nullptr, f.sublayer->nodeForSelectionPhase(L"selected"));
    EXPECT_EQ(nullptr, f.sublayer->nodeForPhase(L"selected"));
    EXPECT_EQ(nullptr, f.sublayer->nodeForPhase(L"unknown"));

    f.inputs.device = printer;
    f.make();
    for (const wchar_t* phase : {L"roads", L"selected", L"unknown"}) {
        EXPECT_EQ(nullptr, f.sublayer->nodeForPhase(phase));
        EXPECT_EQ(nullptr, f.sublayer->nodeForSelectionPhase(phase));
    }
    // Without stylers a loaded leaf in view builds nothing.
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_EQ(nullptr, f.nodeOf(0));
}

TEST_F(StaticSublayer, BuildsLoadedLeavesOnlyInsideItsScaleRange)
{
    struct Case
    {
        float minScale, maxScale, scale;
        bool built;
    } cases[] = {
        {100, 0, 100, false},   // the lower bound is exclusive
        {100, 0, 101, true},    // no upper bound
        {100, 0, 1e9f, true},
        {0, 500, 500, true},    // the upper bound is inclusive
        {0, 500, 501, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        SublayerFixture local{{{0, 0, 10, 10}}};
        local.inputs.minVisibleScale = c.minScale;
        local.inputs.maxVisibleScale = c.maxScale;
        local.make();
        local.load(0);
        local.view(box(0, 0, 10, 10), c.scale);
        local.sublayer->processLoadingEvents();
        EXPECT_EQ(c.built, local.drawn(0));
    }
}

TEST_F(StaticSublayer, LeavingTheScaleRangeDropsEverything)
{
    f.inputs.maxVisibleScale = 1000;
    f.make();
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    ASSERT_TRUE(f.drawn(0));
    const SceneNodePtr node(f.nodeOf(0));

    f.view(box(0, 0, 10, 10), 2000);
    f.sublayer->processLoadingEvents();
    EXPECT_TRUE(f.sublayer->impl().loadedNodes().empty());
    EXPECT_EQ(nullptr, node->getParent());

    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_TRUE(f.drawn(0));
    EXPECT_EQ(2, f.geometries[0]->built);
}

TEST_F(StaticSublayer, KeepsNodesNearTheViewAndDropsThoseBeyond)
{
    // A view over [20,30] x [0,10] keeps everything meeting [10,-10]..[40,20], edges included.
    struct Case
    {
        tmmath::rect2i leaf;
        bool kept;
    } cases[] = {
        {{35, 0, 50, 10}, true},   // overlaps the near rectangle
        {{40, 0, 50, 10}, true},   // touches its right edge
        {{41, 0, 50, 10}, false},  // just beyond
        {{0, 0, 9, 10}, false},
        {{0, 21, 10, 30}, false},
        {{0, 20, 10, 30}, true},   // touches a corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf.minX * 100 + c.leaf.minY);
        SublayerFixture local{{c.leaf}};
        local.make();
        local.load(0);
        local.view(box(float(c.leaf.minX), float(c.leaf.minY), float(c.leaf.maxX), float(c.leaf.maxY)), 500);
        local.sublayer->processLoadingEvents();
        ASSERT_TRUE(local.drawn(0));

        local.view(box(20, 0, 30, 10), 500);
        local.sublayer->processLoadingEvents();
        EXPECT_EQ(c.kept, local.hasEntry(0));
        EXPECT_EQ(c.kept, local.drawn(0));
    }
}

TEST_F(StaticSublayer, ALeafThatLeavesTheViewIsHiddenAndComesBackWithItsNode)
{
    f.make();
    f.load(0);
    f.load(1);
    f.view(box(0, 0, 30, 10), 500);
    f.sublayer->processLoadingEvents();
    ISceneNode* first = f.nodeOf(0);
    ASSERT_TRUE(f.drawn(0));
    ASSERT_TRUE(f.drawn(1));

    f.view(box(20, 0, 30, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_EQ(first, f.nodeOf(0));
    EXPECT_EQ(0x2u, first->flags & 0xF);
    EXPECT_EQ(0u, f.nodeOf(1)->flags & 0xF);

    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_EQ(first, f.nodeOf(0));
    EXPECT_EQ(0u, first->flags & 0xF);
    EXPECT_TRUE(f.drawn(0));
    EXPECT_EQ(1, f.geometries[0]->built);
}

TEST_F(StaticSublayer, NodesWaitForGeometryAndVisibility)
{
    f.make();
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_TRUE(f.hasEntry(0));
    EXPECT_EQ(nullptr, f.nodeOf(0)); // not loaded yet: retried every frame

    f.visible = 0;
    f.load(0);
    f.sublayer->processLoadingEvents();
    EXPECT_TRUE(f.hasEntry(0));
    EXPECT_EQ(nullptr, f.nodeOf(0));

    f.visible = 1;
    f.sublayer->processLoadingEvents();
    ASSERT_TRUE(f.drawn(0));
    const SceneNodePtr node(f.nodeOf(0));

    f.visible = 0;
    f.sublayer->processLoadingEvents();
    EXPECT_TRUE(f.hasEntry(0));
    EXPECT_EQ(nullptr, f.nodeOf(0));
    EXPECT_EQ(nullptr, node->getParent());
}

TEST_F(StaticSublayer, ReusingSublayersTakeTheConstructionsNode)
{
    f.inputs.reuseConstructionNodes = true;
    f.make();
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    EXPECT_EQ(f.geometries[0]->node.get(), f.nodeOf(0));
    EXPECT_EQ(0, f.geometries[0]->built);
}

TEST_F(StaticSublayer, AnEmptyVisibilityFunctionFailsTheFrame)
{
    f.inputs.visibility = boost::function<std::uint32_t(float)>();
    f.make();
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    try {
        f.sublayer->processLoadingEvents();
        FAIL() << "no error";
    } catch (const boost::bad_function_call& e) {
        EXPECT_STREQ("call to empty boost::function", e.what());
    }
    EXPECT_FALSE(f.hasEntry(0));
}

TEST_F(StaticSublayer, ExtremeAndNaNViewsAreClampedNotUndefined)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        ViewTrapezium frame;
        bool kept;
    } cases[] = {
        {box(-3e38f, -3e38f, 3e38f, 3e38f), true},  // the near rectangle saturates to the whole plane
        {box(-inf, -inf, inf, inf), true},
        {box(nan, nan, nan, nan), true},            // NaN bounds count as 0, and the leaf holds the origin
        {box(1e30f, 1e30f, 1.1e30f, 1.1e30f), false}, // far away: the near rectangle saturates
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        f.make();
        f.load(0);
        f.view(box(0, 0, 10, 10), 500);
        f.sublayer->processLoadingEvents();
        ASSERT_TRUE(f.drawn(0));
        f.viewport.setView(c.frame, 500);
        f.sublayer->processLoadingEvents();
        EXPECT_EQ(c.kept, f.hasEntry(0));
        f.sublayer->purgeOutOfViewNodes();
        EXPECT_EQ(c.kept, f.hasEntry(0));
    }
}

TEST_F(StaticSublayer, PurgeDropsWhatTheTruncatedViewDoesNotMeet)
{
    f.make();
    f.load(0);
    f.load(1);
    f.load(2);
    f.view(box(0, 0, 50, 10), 500);
    f.sublayer->processLoadingEvents();
    ASSERT_TRUE(f.drawn(0) && f.drawn(1) && f.drawn(2));
    EXPECT_TRUE(f.sublayer->getGeometryChangedFlag());
    EXPECT_FALSE(f.sublayer->getGeometryChangedFlag());

    // [10.9, 39.9] truncates to [10, 39]: the first leaf touches it, the last one is beyond.
    f.viewport.setView(box(10.9f, 0, 39.9f, 10), 500);
    f.sublayer->purgeOutOfViewNodes();
    EXPECT_TRUE(f.hasEntry(0));
    EXPECT_TRUE(f.hasEntry(1));
    EXPECT_FALSE(f.hasEntry(2));
    EXPECT_TRUE(f.sublayer->getGeometryChangedFlag());
    EXPECT_FALSE(f.sublayer->getGeometryChangedFlag());
}

TEST_F(StaticSublayer, EnabledSwitchDetachesThePhasesAndTellsTheGroup)
{
    std::vector<bool> told;
    f.inputs.groupEnabledCallback = [&told](bool enabled) { told.push_back(enabled); };
    f.make();
    ISceneNode* roads = f.sublayer->nodeForPhase(L"roads");
    ASSERT_NE(nullptr, roads->getFirstChild());

    f.sublayer->setEnabled(true);
    EXPECT_TRUE(told.empty());
    f.sublayer->setEnabled(false);
    EXPECT_FALSE(f.sublayer->isEnabled());
    EXPECT_EQ(nullptr, roads->getFirstChild());
    f.sublayer->setEnabled(true);
    EXPECT_NE(nullptr, roads->getFirstChild());
    EXPECT_EQ((std::vector<bool>{false, true}), told);
}

TEST_F(StaticSublayer, LosingTheViewportTakesTheStylersOutOfTheirPhases)
{
    f.make();
    f.load(0);
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    ASSERT_TRUE(f.drawn(0));
    f.sublayer->getGeometryChangedFlag();

    f.sublayer->setViewport(nullptr);
    EXPECT_FALSE(f.drawn(0));
    EXPECT_FALSE(f.sublayer->getGeometryChangedFlag());
    f.sublayer->processLoadingEvents(); // without a viewport the frame does nothing

    f.sublayer->setViewport(&f.viewport);
    EXPECT_TRUE(f.drawn(0));
}

TEST_F(StaticSublayer, AGroupActivityChangeRestylesOnce)
{
    // Sublayer 0 forms the group shown below scale 1000; sublayer 1 the one above.
    f.inputs.groupSwitcher = boost::make_shared<SublayerGroupSwitcher>(
        std::vector<std::vector<std::uint32_t>>{{0}, {1}}, std::vector<float>{1000}, std::vector<float>{0},
        std::vector<float>{0});
    f.make();
    f.view(box(0, 0, 10, 10), 500);
    f.sublayer->processLoadingEvents();
    f.sublayer->getGeometryChangedFlag();

    f.sublayer->onSublayerGroupChange();
    EXPECT_TRUE(f.sublayer->getGeometryChangedFlag());
    f.sublayer->onSublayerGroupChange();
    EXPECT_FALSE(f.sublayer->getGeometryChangedFlag());
}

} // namespace
