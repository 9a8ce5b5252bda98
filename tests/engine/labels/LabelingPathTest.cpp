#include "engine/labels/LabelingPath.h"

#include "LabelingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace labelingtest;

namespace {

std::unique_ptr<FakeLabelSource> pathLabel(std::uint32_t id, std::uint32_t priority, std::vector<float> path,
                                           vector2r size = {20, 4})
{
    std::unique_ptr<FakeLabelSource> s(new FakeLabelSource(id, priority, size, {0, 0}));
    s->kind = 3;
    s->path = std::move(path);
    return s;
}

const CDirectionalObject* placed(const FakeLabelSource& s)
{
    return dynamic_cast<const CDirectionalObject*>(s.placement());
}

} // namespace

TEST(LabelingPathTest, WhereALabelGoesAlongItsPath)
{
    struct Case
    {
        const char* name;
        int mode;
        std::vector<float> path;
        float trim;
        std::int32_t side;
        bool shown;
        std::int32_t index;
        float offset;
        float runLength;
    } cases[] = {
        {"centred on a path twice its length", 1, {10, 50, 50, 50}, 0, 0, true, 0, 10, 40},
        {"at the start without layout", 0, {10, 50, 50, 50}, 0, 0, true, 0, 0, 40},
        {"a path as long as the label", 1, {10, 50, 30, 50}, 0, 0, false, 0, 0, 20},
        {"as long as the label, no layout", 0, {10, 50, 30, 50}, 0, 0, false, 0, 0, 20},
        {"trimmed at both ends beyond half its length", 1, {10, 50, 50, 50}, 25, 0, false, 0, 0, 0},
        {"trimmed at the end only without layout", 0, {10, 50, 50, 50}, 10, 0, true, 0, 0, 30},
        // Clipped at x = 0: the run starts 20 into the first segment, the label 30 further.
        {"a run that starts off screen", 1, {-20, 50, 80, 50}, 0, 0, true, 0, 50, 80},
        {"insets shrink the usable area", 1, {0, 50, 100, 50}, 0, 20, true, 0, 40, 60},
        // Centred at 20, the band would span the corner at 30: it restarts there.
        {"a sharp corner is never spanned", 1, {10, 50, 40, 50, 40, 20}, 0, 0, true, 1, 0, 60},
        // Only the first stretch inside counts: 40 along, then 50 up to the top edge; centred at
        // 35 the band would span the corner, so it starts there.
        {"a path that leaves and comes back", 1, {10, 50, 50, 50, 50, 150, 70, 150, 70, 50, 90, 50}, 0, 0, true, 1, 0,
         90},
    };
    for (const Case& c : cases) {
        FlatViewPort view;
        CTree tree(c.mode);
        auto s = pathLabel(1, 1, c.path);
        s->trim = c.trim;
        s->sideInset = c.side;
        runFrame(tree, view, {s.get()});
        EXPECT_EQ(s->shown, c.shown) << c.name;
        EXPECT_EQ(s->logged("hide"), !c.shown) << c.name;
        const CDirectionalObject* o = placed(*s);
        ASSERT_NE(o, nullptr) << c.name;
        EXPECT_FLOAT_EQ(o->fittedRun.runLength, c.runLength) << c.name;
        EXPECT_FLOAT_EQ(o->pathParameter, 0.25f) << c.name;
        if (c.shown) {
            EXPECT_EQ(s->shownAt.first, c.index) << c.name;
            EXPECT_NEAR(s->shownAt.second, c.offset, 1e-4) << c.name;
        }
        tree.endFrame();
    }
}

TEST(LabelingPathTest, BendFlagsMarkSharpJoints)
{
    FlatViewPort view;
    CTree tree(1);
    // A gentle 20-degree turn, then a right angle.
    const float bendX = 40.0f + 20.0f * std::cos(0.349066f), bendY = 50.0f - 20.0f * std::sin(0.349066f);
    auto s = pathLabel(1, 1, {10, 50, 40, 50, bendX, bendY, bendX, bendY - 20});
    runFrame(tree, view, {s.get()});
    const CDirectionalObject* o = placed(*s);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->fittedRun.bendFlags, (std::vector<std::uint8_t>{0, 1, 0, 0}));
}

TEST(LabelingPathTest, TheBandFollowsTheVerticalAlignment)
{
    struct Case
    {
        std::int32_t align;
        float minY, maxY;
    } cases[] = {{0, 46, 50}, {2, 50, 54}, {1, 48, 52}, {3, 48, 52}};
    for (const Case& c : cases) {
        FlatViewPort view;
        CTree tree(0);
        auto s = pathLabel(1, 1, {10, 50, 60, 50});
        s->vAlign = c.align;
        s->extension = 2.0f;
        runFrame(tree, view, {s.get()});
        const CDirectionalObject* o = placed(*s);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->labelOutline.bounds, nullptr);
        // Lengthened by the extension at both ends.
        EXPECT_EQ(*o->labelOutline.bounds, (tmmath::rect2r{8, c.minY, 32, c.maxY})) << c.align;
    }
}

TEST(LabelingPathTest, TheSecondPassSlidesALabelAwayFromAShownOne)
{
    FlatViewPort view;
    CTree tree(1);
    auto first = pathLabel(1, 9, {10, 50, 90, 50});
    auto second = pathLabel(2, 5, {10, 50, 90, 50});
    runFrame(tree, view, {first.get(), second.get()});
    EXPECT_TRUE(first->shown);
    EXPECT_NEAR(first->shownAt.second, 30.0f, 1e-4);
    ASSERT_TRUE(second->shown);
    EXPECT_TRUE(second->logged("hide"));
    // Backward first: the band ends before the first label's start at 40.
    EXPECT_GE(second->shownAt.second, 0.0f);
    EXPECT_LT(second->shownAt.second + 10.0f + 20.0f, 40.0f);

    // With no room left anywhere the label stays hidden.
    tree.endFrame();
    auto third = pathLabel(3, 1, {10, 50, 90, 50}, {70, 4});
    runFrame(tree, view, {first.get(), third.get()});
    EXPECT_FALSE(third->shown);
}

TEST(LabelingPathTest, LabelsThatCannotFollowTheirPathAreHidden)
{
    struct Case
    {
        const char* name;
        std::vector<float> path;
        vector2r size;
        int stride;
    } cases[] = {
        {"zero width", {10, 50, 90, 50}, {0, 4}, 8},
        {"negative width", {10, 50, 90, 50}, {-5, 4}, 8},
        {"NaN width", {10, 50, 90, 50}, {NAN, 4}, 8},
        {"NaN height", {10, 50, 90, 50}, {10, NAN}, 8},
        {"one vertex", {10, 50}, {10, 4}, 8},
        {"no vertices", {}, {10, 4}, 8},
        {"stride shorter than a vertex", {10, 50, 90, 50}, {10, 4}, 4},
        {"a point repeated", {50, 50, 50, 50, 50, 50}, {10, 4}, 8},
    };
    for (int mode : {0, 1})
        for (const Case& c : cases) {
            FlatViewPort view;
            CTree tree(mode);
            auto s = pathLabel(1, 1, c.path, c.size);
            s->pathStride = c.stride;
            if (c.path.empty())
                s->kind = 3;
            runFrame(tree, view, {s.get()});
            EXPECT_FALSE(s->shown) << c.name << " mode " << mode;
            tree.endFrame();
        }
}

TEST(LabelingPathTest, RunsAndBandsReuseTheirStorage)
{
    FlatViewPort view;
    CTree tree(1);
    auto s = pathLabel(1, 1, {10, 50, 40, 50, 40, 20, 80, 20});
    runFrame(tree, view, {s.get()});
    tree.endFrame();
    const CDirectionalObject* o = placed(*s);
    ASSERT_NE(o, nullptr);
    const float* points = &o->fittedRun.runPoints[0].x;
    const vector2r* usable = o->usableArea.points;
    runFrame(tree, view, {s.get()});
    EXPECT_EQ(&o->fittedRun.runPoints[0].x, points);
    EXPECT_EQ(o->usableArea.points, usable);
    EXPECT_TRUE(s->shown);
}
