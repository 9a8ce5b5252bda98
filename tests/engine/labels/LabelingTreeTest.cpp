#include "LabelingTestSupport.h"

#include "tests/engine/data/TopDownView.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/SColorStream.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace labelingtest;

namespace {

std::unique_ptr<FakeLabelSource> label(std::uint32_t id, std::uint32_t priority, vector2r at,
                                       vector2r size = {10, 4})
{
    return std::unique_ptr<FakeLabelSource>(new FakeLabelSource(id, priority, size, at));
}

} // namespace

TEST(LabelingTreeTest, AFrameWithoutSourcesKeepsThePoolsForTheNext)
{
    FlatViewPort view;
    CTree tree(0);
    auto a = label(1, 5, {50, 50});
    runFrame(tree, view, {a.get()});
    tree.endFrame();
    const std::size_t links = tree.linkCapacity(), nodes = tree.nodeCapacity();
    EXPECT_GT(links, 0u);
    runFrame(tree, view, {});
    EXPECT_TRUE(tree.empty());
    tree.endFrame();
    EXPECT_EQ(tree.linkCapacity(), links);
    EXPECT_EQ(tree.nodeCapacity(), nodes);
    tree.reset();
    EXPECT_EQ(tree.linkCapacity(), 0u);
}

TEST(LabelingTreeTest, OverlapsAreDecidedByPriorityThenIdentity)
{
    struct Case
    {
        const char* name;
        std::uint32_t idA, prioA, idB, prioB;
        bool aShown, bShown;
    } cases[] = {
        {"higher priority wins", 1, 5, 2, 9, false, true},
        {"equal priority: smaller id wins", 7, 5, 3, 5, false, true},
        {"equal priority, other order", 3, 5, 7, 5, true, false},
        {"priorities are unsigned", 1, 0xFFFFFFFFu, 2, 1, true, false},
    };
    for (const Case& c : cases) {
        FlatViewPort view;
        CTree tree(0);
        auto a = label(c.idA, c.prioA, {50, 50});
        auto b = label(c.idB, c.prioB, {53, 51});
        runFrame(tree, view, {a.get(), b.get()});
        EXPECT_EQ(a->shown, c.aShown) << c.name;
        EXPECT_EQ(b->shown, c.bShown) << c.name;
        EXPECT_EQ(a->logged("hide"), !c.aShown) << c.name;
        EXPECT_EQ(b->logged("hide"), !c.bShown) << c.name;
        tree.endFrame();
    }
}

TEST(LabelingTreeTest, SeparateLabelsAreAllShown)
{
    FlatViewPort view;
    CTree tree(0);
    std::vector<std::unique_ptr<FakeLabelSource>> sources;
    std::vector<FakeLabelSource*> offered;
    for (int i = 0; i < 5; ++i) {
        sources.push_back(label(std::uint32_t(i + 1), 3, {10.0f + 20.0f * float(i), 10.0f + 20.0f * float(i)}));
        offered.push_back(sources.back().get());
    }
    runFrame(tree, view, offered);
    for (auto& s : sources) {
        EXPECT_TRUE(s->shown);
        EXPECT_EQ(s->log, (std::vector<std::string>{"show 0 0.00", "confirm"}));
    }
}

TEST(LabelingTreeTest, PartnersNeverHideEachOther)
{
    FlatViewPort view;
    CTree tree(0);
    auto icon = label(1, 9, {50, 50});
    auto text = label(2, 5, {52, 50});
    text->partner = icon.get();
    runFrame(tree, view, {icon.get(), text.get()});
    EXPECT_TRUE(icon->shown);
    EXPECT_TRUE(text->shown);
}

TEST(LabelingTreeTest, ARefusedLabelStaysUndecidedAndStillBlocks)
{
    FlatViewPort view;
    CTree tree(0);
    auto high = label(1, 9, {50, 50});
    high->refuse = true;
    auto low = label(2, 5, {52, 50});
    runFrame(tree, view, {high.get(), low.get()});
    EXPECT_FALSE(high->shown);
    EXPECT_FALSE(high->logged("hide"));
    EXPECT_EQ(high->placement()->state, 0);
    EXPECT_TRUE(low->logged("hide"));
    EXPECT_FALSE(low->logged("show 0 0.00"));
}

TEST(LabelingTreeTest, TheSecondPassRetriesHiddenLabelsOnlyInLayoutModeOne)
{
    for (int mode : {0, 1}) {
        FlatViewPort view;
        CTree tree(mode);
        EXPECT_EQ(tree.layoutMode(), mode);
        // The blocker refuses to show, so in mode 1 the hidden label finds no shown overlap.
        auto high = label(1, 9, {50, 50});
        high->refuse = true;
        auto low = label(2, 5, {52, 50});
        // A shown label keeps a third one hidden in both modes.
        auto shown = label(3, 9, {20, 20});
        auto under = label(4, 5, {21, 21});
        runFrame(tree, view, {high.get(), low.get(), shown.get(), under.get()});
        EXPECT_EQ(low->shown, mode == 1) << mode;
        EXPECT_FALSE(under->shown) << mode;
        EXPECT_TRUE(shown->shown) << mode;
        if (mode == 1) // placed, then confirmed once more by the retry
            EXPECT_EQ(low->log, (std::vector<std::string>{"hide", "show 0 0.00", "confirm", "confirm"}));
        tree.endFrame();
    }
    EXPECT_EQ(CTree(7).layoutMode(), 0);
}

TEST(LabelingTreeTest, LabelsOutsideTheViewAreHiddenAndParked)
{
    FlatViewPort view;
    CTree tree(0);
    auto away = label(1, 5, {500, 500});
    runFrame(tree, view, {away.get()});
    EXPECT_EQ(away->log, (std::vector<std::string>{"hide", "reset"}));
    EXPECT_TRUE(tree.empty());
    EXPECT_NE(away->placement(), nullptr); // kept for the next frame
}

TEST(LabelingTreeTest, OnlyTheFirstBeginFrameSetsTheRegion)
{
    FlatViewPort view;
    CTree tree(0);
    tree.beginFrame(&view);
    FlatViewPort elsewhere;
    elsewhere.originX = 1000;
    elsewhere.resize(100, 100);
    tree.beginFrame(&elsewhere);
    EXPECT_EQ(tree.root().region.bounds, (tmmath::rect2r{0, 0, 100, 100}));
    tree.endFrame();
    tree.beginFrame(&elsewhere);
    EXPECT_EQ(tree.root().region.bounds, (tmmath::rect2r{1000, 0, 1100, 100}));
}

TEST(LabelingTreeTest, PlacementObjectsAreReusedAndASteadyFrameTakesNoNewRecords)
{
    FlatViewPort view;
    CTree tree(0);
    std::vector<std::unique_ptr<FakeLabelSource>> sources;
    std::vector<FakeLabelSource*> offered;
    for (int i = 0; i < 300; ++i) {
        sources.push_back(label(std::uint32_t(i + 1), std::uint32_t(i % 7), {float(i % 17) * 6.0f, float(i % 19) * 5.0f}));
        offered.push_back(sources.back().get());
    }
    runFrame(tree, view, offered);
    tree.endFrame();
    const CObject* first = sources[0]->placement();
    const std::size_t links = tree.linkCapacity(), nodes = tree.nodeCapacity();
    std::vector<bool> shown;
    for (auto& s : sources)
        shown.push_back(s->shown);
    for (int frame = 0; frame < 3; ++frame) {
        runFrame(tree, view, offered);
        tree.endFrame();
    }
    EXPECT_EQ(sources[0]->placement(), first);
    EXPECT_EQ(tree.linkCapacity(), links);
    EXPECT_EQ(tree.nodeCapacity(), nodes);
    for (std::size_t i = 0; i < sources.size(); ++i)
        EXPECT_EQ(sources[i]->shown, shown[i]) << i;
}

TEST(LabelingTreeTest, PositionsAreRememberedInTheCache)
{
    FlatViewPort view;
    CTree tree(0);
    LabelingCache cache;
    tree.setLabelingCache(&cache);
    auto refused = label(1, 9, {50, 50});
    refused->refuse = true;
    auto hidden = label(2, 5, {51, 50});
    auto alone = label(3, 5, {10, 10});
    runFrame(tree, view, {refused.get(), hidden.get(), alone.get()});
    ASSERT_EQ(cache.count(refused->id), 1u);
    EXPECT_EQ(cache[refused->id].positions.size(), 1u); // recorded though refused
    EXPECT_TRUE(cache[hidden->id].positions.empty());
    EXPECT_EQ(cache[alone->id].positions.size(), 1u);
    // Hiding a decided object changes nothing.
    hidden->log.clear();
    hidden->placement()->hide();
    alone->placement()->hide();
    EXPECT_TRUE(hidden->log.empty());
    EXPECT_EQ(cache[alone->id].positions.size(), 1u);
    EXPECT_TRUE(alone->shown);
}

TEST(LabelingTreeTest, FixedAnchorGeometry)
{
    struct Case
    {
        const char* name;
        int hAlign, vAlign;
        vector2r offset;
        float margins[4]; // top, bottom, left, right
        tmmath::rect2r expected;
    } cases[] = {
        // Anchor (50, 50) on a 100-high flat view is screen (50, 50); body 10 × 4.
        {"centred", 1, 1, {0, 0}, {0, 0, 0, 0}, {45, 48, 55, 52}},
        {"unset centres too", 3, 3, {0, 0}, {0, 0, 0, 0}, {45, 48, 55, 52}},
        {"start / start", 0, 0, {0, 0}, {0, 0, 0, 0}, {50, 46, 60, 50}},
        {"end / end", 2, 2, {0, 0}, {0, 0, 0, 0}, {40, 50, 50, 54}},
        {"offset", 0, 0, {3, 2}, {0, 0, 0, 0}, {53, 44, 63, 48}},
        {"margins grow around the body", 0, 0, {0, 0}, {1, 2, 3, 4}, {47, 44, 64, 51}},
    };
    for (const Case& c : cases) {
        FlatViewPort view;
        CTree tree(0);
        auto s = label(1, 1, {50, 50});
        s->hAlign = c.hAlign;
        s->vAlign = c.vAlign;
        s->offset = c.offset;
        std::copy(c.margins, c.margins + 4, s->margins);
        runFrame(tree, view, {s.get()});
        const CObject* o = s->placement();
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->labelOutline.bounds, nullptr);
        EXPECT_EQ(*o->labelOutline.bounds, c.expected) << c.name;
        EXPECT_EQ(o->reachOutline.bounds, o->labelOutline.bounds) << c.name;
    }
}

TEST(LabelingTreeTest, TheHeightScaleAppliesOnlyToThreeComponentAnchors)
{
    for (int components : {2, 3}) {
        FlatViewPort view;
        CTree tree(0);
        auto s = label(1, 1, {50, 50});
        s->anchor.z = 4.0f;
        s->anchorComponents = components;
        s->heightScale = 2.5f;
        runFrame(tree, view, {s.get()});
        EXPECT_FLOAT_EQ(view.lastZ, components == 3 ? 10.0f : 0.0f);
        EXPECT_TRUE(s->shown);
    }
}

TEST(LabelingTreeTest, LabelsThatCannotBeMeasuredAreHidden)
{
    struct Case
    {
        const char* name;
        void (*spoil)(FakeLabelSource&);
        bool logsHide;
    } cases[] = {
        {"behind the camera", [](FakeLabelSource& s) { s.anchor.z = -1.0f; s.anchorComponents = 3; }, true},
        {"no anchor", [](FakeLabelSource& s) { s.anchorCount = 0; }, true},
        {"one-component anchor", [](FakeLabelSource& s) { s.anchorComponents = 1; }, true},
        {"NaN size", [](FakeLabelSource& s) { s.size = {NAN, 4}; }, true},
        {"anchor point kind has no outline", [](FakeLabelSource& s) { s.kind = 1; }, true},
        {"rectangular kind has no outline", [](FakeLabelSource& s) { s.kind = 2; }, true},
        {"polygonal kind has no outline", [](FakeLabelSource& s) { s.kind = 4; }, true},
    };
    for (const Case& c : cases) {
        FlatViewPort view;
        CTree tree(0);
        auto s = label(1, 1, {50, 50});
        c.spoil(*s);
        auto other = label(2, 0, {52, 50});
        runFrame(tree, view, {s.get(), other.get()});
        EXPECT_FALSE(s->shown) << c.name;
        EXPECT_EQ(s->logged("hide"), c.logsHide) << c.name;
        EXPECT_TRUE(other->shown) << c.name; // a label that is not measured blocks nothing
        tree.endFrame();
    }

    // An unknown kind takes no part at all.
    FlatViewPort view;
    CTree tree(0);
    auto odd = label(1, 1, {50, 50});
    odd->kind = 9;
    runFrame(tree, view, {odd.get()});
    EXPECT_TRUE(odd->log.empty());
    EXPECT_EQ(odd->object, nullptr);
    tree.addSource(nullptr);
}

TEST(LabelingTreeTest, ASourceMayReleaseItsObjectWhileItIsFiled)
{
    for (int stage : {0, 1}) {
        FlatViewPort view;
        CTree tree(1);
        auto a = label(1, 9, {50, 50});
        auto b = label(2, 5, {52, 50});
        auto c = label(3, 5, {20, 20});
        tree.beginFrame(&view);
        tree.addSource(a.get());
        tree.addSource(b.get());
        tree.addSource(c.get());
        if (stage == 0) {
            b->object->release(); // queued, not yet filed
        } else {
            tree.placeAll();
            a->object->release(); // filed and shown
        }
        EXPECT_EQ(stage == 0 ? b->object : a->object, nullptr);
        tree.placeAll();
        tree.retryAll();
        EXPECT_TRUE(c->shown) << stage;
        tree.endFrame();
        runFrame(tree, view, {a.get(), b.get(), c.get()});
        EXPECT_TRUE(a->shown);
        EXPECT_FALSE(b->shown);
        tree.endFrame();
    }
}

TEST(LabelingTreeTest, TheHardResetDestroysTheObjectsOfItsList)
{
    FlatViewPort view;
    CTree tree(0);
    auto a = label(1, 9, {50, 50});
    runFrame(tree, view, {a.get()});
    ASSERT_NE(a->object, nullptr);
    a->log.clear();
    tree.reset();
    EXPECT_EQ(a->object, nullptr);
    EXPECT_EQ(a->log, (std::vector<std::string>{"reset"}));
    EXPECT_TRUE(tree.empty());
}

TEST(LabelingTreeTest, TheDebugOverlayOutlinesObjectsAndOccupiedCells)
{
    FlatViewPort view;
    CTree tree(1);
    auto shown = label(1, 9, {50, 50});
    auto hidden = label(2, 5, {51, 50});
    auto path = label(3, 1, {0, 0});
    path->kind = 3;
    path->path = {10, 20, 40, 20, 40, 5};
    runFrame(tree, view, {shown.get(), hidden.get(), path.get()});
    CSpecialRenderNodeList list;
    SRenderTreeContext context;
    context.renderList = &list;
    tree.drawDebug(context);
    auto* overlay = dynamic_cast<CAlphaColorRenderNode*>(list.head);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLineWidth(), 1);
    ASSERT_NE(overlay->getColorStream(), nullptr);
    EXPECT_EQ(overlay->getColorStream()->count, 5u);
    std::map<std::int32_t, int> loops; // colour index -> loops drawn
    int squares = 0, crossed = 0;
    for (CVertexRenderNode* v = overlay->head; v; v = static_cast<CVertexRenderNode*>(v->next))
        for (CPrimitiveRenderNode* p = v->head; p; p = static_cast<CPrimitiveRenderNode*>(p->next)) {
            EXPECT_EQ(p->mode, LineLoop);
            if (p->indexKind == Indices16) {
                ++squares;
                crossed += p->indices16()[2] == p->indices16()[0] + 3;
            } else {
                ++loops[p->colorIndex];
            }
        }
    EXPECT_EQ(loops[1], 3);     // every reach outline
    EXPECT_EQ(loops[3], 2);     // the shown label and the path label
    EXPECT_EQ(loops[4], 1);     // the hidden one
    EXPECT_GT(loops[0] + loops[2], 0); // occupied cells
    EXPECT_EQ(squares, 3);      // one per run point of the path
    EXPECT_EQ(crossed, 1);      // the right-angle joint
    list.clear();
    SRenderTreeContext none;
    tree.drawDebug(none);
}

TEST(LabelingTreeTest, PlacesLabelsSeenThroughARealCamera)
{
    // Centimetre scene units, looking straight down on (0, 0)-(1000, 1000).
    top_down_view::TestView camera;
    top_down_view::look_down_on(camera, 0, 0, 1000, 1000, 1000, 0, nullptr, 10.0f);
    CSceneViewPort view(10.0f, 96.0f);
    view.updateFromCamera(camera, tmmath::IdentityMatrix);
    // Labels of 20 × 8 dots, sized as icons size themselves.
    const auto dots = [&view](float d) { return view.metresToSpace(view.screenToMap(d)); };
    const vector2r size{dots(20), dots(8)};
    auto first = label(1, 5, {500, 500}, size);
    auto second = label(2, 5, {500.5f, 500}, size);
    auto far = label(3, 5, {150, 150}, size);
    CTree tree(1);
    runFrame(tree, view, {first.get(), second.get(), far.get()});
    EXPECT_TRUE(first->shown);
    EXPECT_FALSE(second->shown);
    EXPECT_TRUE(far->shown);

    // The outline runs clockwise on the map plane around its anchor and is 20 dots wide there.
    const CObject* o = first->placement();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(pointInside(o->labelOutline, {500, 500}));
    vector2r s{0, 0};
    view.projectToScreen({500, 500, 0}, s);
    const vector3r left = view.screenToMapPlane({s.x - 10, s.y});
    const vector3r right = view.screenToMapPlane({s.x + 10, s.y});
    EXPECT_NEAR(o->labelOutline.bounds->maxX - o->labelOutline.bounds->minX, right.x - left.x, 1e-2);
    tree.endFrame();
}

TEST(LabelingTreeTest, ATreeKeptOverFramesPlacesAsAFreshOne)
{
    // Frames over one view and over moved views, with sources dropped, destroyed and offered
    // again: every frame shows what a tree that never saw the earlier frames shows.
    struct Frame
    {
        float originX;
        int stride; // every stride-th source is offered
        int destroyBelow; // sources with a smaller index are destroyed before the frame
    };
    const Frame frames[] = {{0, 1, 0}, {0, 2, 0}, {0, 1, 10}, {40, 1, 10}, {40, 3, 10}, {0, 1, 30}, {0, 1, 30}};
    const auto make = [](int i) {
        const float big = i % 11 == 0 ? 60.0f : 0.0f;
        return label(std::uint32_t(i + 1), std::uint32_t(i % 5), {float((i * 37) % 130), float((i * 53) % 97)},
                     {8.0f + float(i % 7) * 3.0f + big, 3.0f + float(i % 3) * 2.0f});
    };
    FlatViewPort view;
    CTree kept(0);
    std::vector<std::unique_ptr<FakeLabelSource>> sources;
    for (int i = 0; i < 150; ++i)
        sources.push_back(make(i));
    for (const Frame& frame : frames) {
        view.originX = frame.originX;
        view.resize(100, 100);
        for (int i = 0; i < frame.destroyBelow; ++i)
            sources[std::size_t(i)].reset();
        std::vector<FakeLabelSource*> offered;
        for (int i = frame.destroyBelow; i < 150; i += frame.stride)
            offered.push_back(sources[std::size_t(i)].get());
        runFrame(kept, view, offered);
        CTree fresh(0);
        std::vector<std::unique_ptr<FakeLabelSource>> copies;
        std::vector<FakeLabelSource*> offeredCopies;
        for (const FakeLabelSource* s : offered) {
            copies.push_back(make(int(s->getLabelingId().first) - 1));
            offeredCopies.push_back(copies.back().get());
        }
        runFrame(fresh, view, offeredCopies);
        int shown = 0;
        for (std::size_t i = 0; i < offered.size(); ++i) {
            EXPECT_EQ(offered[i]->shown, offeredCopies[i]->shown)
                << "source " << offered[i]->getLabelingId().first << " at origin " << frame.originX;
            shown += offered[i]->shown;
        }
        EXPECT_GT(shown, 0);
        kept.endFrame();
        fresh.endFrame();
        copies.clear();
    }
}
