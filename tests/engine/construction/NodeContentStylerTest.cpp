// The node content styler: the level of detail for a scale, the wrappers, transform nodes and
// animators of its symbol, grouping, lite rendering, parking, removal and culling.
#include "tests/engine/construction/StylerDoubles.h"
#include "tests/engine/data/TopDownView.h"

#include "engine/construction/SublayerSceneUtilities.h"
#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/scene/CMaterialSceneNode.h"

#include <gtest/gtest.h>

using namespace styler_test;

namespace styler_test {

// A styler over two channel nodes with a style of symbols "a" (from scale 0) and "b" (above
// 8000), both in phase "p".
struct StylerTest : ::testing::Test
{
    void make(const DrawingVersion& v, bool grouping = false)
    {
        styler.reset(new NodeContentStyler(style, nullptr, 7, v, first, second, grouping));
    }
    void update(float scale, bool allowHeavy = true)
    {
        const float view[6] = {0, 0, -1, 1, 2, 3};
        styler->update(view, allowHeavy, phases.adder(), scale);
    }
    // The wrapper a content node hangs under (past a transform node).
    static NamedNode* wrapperOf(ISceneNode* node)
    {
        ISceneNode* parent = node->getParent();
        if (parent && ISceneNode::passesFor(parent->typeCode(), 0xD00020))
            parent = parent->getParent();
        return dynamic_cast<NamedNode*>(parent);
    }
    static std::wstring styleOf(ISceneNode* node)
    {
        NamedNode* wrapper = wrapperOf(node);
        return wrapper ? wrapper->name : (node->getParent() ? L"plain" : L"none");
    }
    ISceneNode* channelOf(ISceneNode* node)
    {
        ISceneNode* parent = node->getParent();
        while (parent && parent != first.get() && parent != second.get())
            parent = parent->getParent();
        return parent;
    }
    static int childCount(const ISceneNode* node)
    {
        int count = 0;
        for (const ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            ++count;
        return count;
    }

    boost::shared_ptr<Style> style = boost::make_shared<Style>();
    SymbolPtr a = style->add(L"a"), b = style->add(L"b");
    SceneNodePtr first{new ISceneNode}, second{new ISceneNode};
    Phases phases;
    std::unique_ptr<NodeContentStyler> styler;
    const DrawingVersion twoLevels = version({lod(L"p", L"a", 0), lod(L"p", L"b", 8000)});
};

} // namespace styler_test

TEST_F(StylerTest, TheScaleSelectsTheLastLevelBelowIt)
{
    struct Case
    {
        float scale;
        float maxScale;
        const wchar_t* style; // null: no level
    } cases[] = {
        {100, 0, L"a"},  {8000, 0, L"a"},  {8000.5f, 0, L"b"},      {1e7f, 0, L"b"},
        {0, 0, nullptr}, {-5, 0, nullptr}, {20000, 10000, nullptr}, {10000, 10000, L"b"},
    };
    for (const Case& c : cases) {
        first.reset(new ISceneNode);
        second.reset(new ISceneNode);
        make(version({lod(L"p", L"a", 0), lod(L"p", L"b", 8000)}, c.maxScale));
        const NamedNodePtr node = content();
        styler->addNode(node.get());
        update(c.scale);
        if (c.style) {
            EXPECT_EQ(styleOf(node.get()), c.style) << c.scale;
            EXPECT_EQ(first->getParent(), phases.holder(L"p")) << c.scale;
        } else {
            EXPECT_FALSE(styler->currentLevelOfDetail()) << c.scale;
            EXPECT_EQ(first->getParent(), nullptr) << c.scale;
            EXPECT_EQ(channelOf(node.get()), second.get()) << c.scale;
        }
    }
}

TEST_F(StylerTest, IgnoredScaleLimitsChooseByMinimumAlone)
{
    make(version({lod(L"p", L"a", 100), lod(L"p", L"b", 8000)}, 10000));
    styler->setScaleLimitsIgnored(true);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    update(20000);
    EXPECT_EQ(styleOf(node.get()), L"b");
    update(50);
    EXPECT_FALSE(styler->currentLevelOfDetail());
}

TEST_F(StylerTest, NewContentAndLevelChangesAnimateWithTheirTypes)
{
    make(twoLevels);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    EXPECT_EQ(styleOf(node.get()), L"plain") << "before the first update content waits unstyled";

    update(100);
    EXPECT_EQ(wrapperOf(node.get())->getAnimator(), a->skins[first_appear].get());
    update(9000);
    EXPECT_EQ(wrapperOf(node.get())->getAnimator(), b->skins[switch_up].get());
    update(200);
    EXPECT_EQ(wrapperOf(node.get())->getAnimator(), a->skins[switch_down].get());

    const NamedNodePtr late = content(L"late");
    styler->addNode(late.get());
    EXPECT_EQ(wrapperOf(late.get())->getAnimator(), a->skins[first_appear].get());
}

TEST_F(StylerTest, LevelsOfOnePhaseAndStyleShareTheirContent)
{
    make(version({lod(L"p", L"a", 0), lod(L"p", L"a", 8000), lod(L"q", L"a", 20000)}));
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    update(100);
    NamedNode* wrapper = wrapperOf(node.get());
    update(9000);
    EXPECT_EQ(wrapperOf(node.get()), wrapper) << "nothing restyled";
    EXPECT_EQ(phases.added.size(), 1u) << "nothing relinked";
    update(30000);
    EXPECT_EQ(wrapperOf(node.get()), wrapper) << "a phase change alone relinks";
    EXPECT_EQ(first->getParent(), phases.holder(L"q"));
}

TEST_F(StylerTest, MorphAnimatorsGoToTheContentWithTheMaterialsArena)
{
    const auto plainMorph = boost::make_shared<MorphAnimator>();
    const auto arenaMorph = boost::make_shared<ArenaMorphAnimator>();
    a->morphs[first_appear] = plainMorph;
    b->morphs[first_appear] = arenaMorph;
    // "b" wraps its content in a material node, as the drawing symbols do.
    struct MaterialSymbol : Symbol
    {
        using Symbol::Symbol;
        SceneNodePtr createSceneNode(const CustomColor&) override { return SceneNodePtr(new CMaterialSceneNode); }
    };
    const auto material = boost::make_shared<MaterialSymbol>(L"b");
    material->morphs[first_appear] = arenaMorph;
    style->symbols[L"b"] = material;
    make(twoLevels);
    const NamedNodePtr below = content(L"below"), above = content(L"above");
    update(100);
    styler->addNode(below.get());
    EXPECT_EQ(below->getAnimator(), plainMorph.get());

    update(9000);
    styler->addNode(above.get());
    EXPECT_EQ(above->getAnimator(), arenaMorph.get());
    ASSERT_FALSE(arenaMorph->arenas.empty());
    EXPECT_NE(arenaMorph->arenas.back(), nullptr);
    EXPECT_EQ(arenaMorph->arenas.back(), static_cast<CMaterialSceneNode*>(above->getParent())->renderNodeArena);
}

TEST_F(StylerTest, TransformNodesStandBetweenWrapperAndContent)
{
    const auto transform = boost::make_shared<TransformAnimator>();
    a->makesDecoration = true;
    a->transforms[first_appear] = transform;
    make(twoLevels, true);
    const NamedNodePtr one = content(L"one"), two = content(L"two");
    update(100);
    styler->addNode(one.get(), 5u);
    styler->addNode(two.get(), 5u);
    auto* decoration = dynamic_cast<NamedNode*>(one->getParent());
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->name, L"a transform");
    EXPECT_EQ(decoration->getAnimator(), transform.get());
    EXPECT_EQ(wrapperOf(one.get()), wrapperOf(two.get()));

    // A restyle keeps every member of a shared wrapper, not only the first one's transform node.
    update(9000);
    EXPECT_EQ(styleOf(one.get()), L"b");
    EXPECT_EQ(styleOf(two.get()), L"b");
    EXPECT_EQ(one->getParent(), wrapperOf(one.get())) << "b makes no transform node";

    styler->removeNode(one.get());
    EXPECT_EQ(one->getParent(), nullptr);
    EXPECT_EQ(styleOf(two.get()), L"b");
}

TEST_F(StylerTest, GroupsHoldUpTo256NodesOfOneObject)
{
    make(twoLevels, true);
    update(100);
    std::vector<NamedNodePtr> nodes;
    for (int i = 0; i < 257; ++i) {
        nodes.push_back(content());
        styler->addNode(nodes.back().get(), 42u);
    }
    const NamedNodePtr other = content(L"other"), loose = content(L"loose");
    styler->addNode(other.get(), 43u);
    styler->addNode(loose.get());
    EXPECT_EQ(wrapperOf(nodes[0].get()), wrapperOf(nodes[255].get()));
    EXPECT_NE(wrapperOf(nodes[256].get()), wrapperOf(nodes[255].get()));
    EXPECT_NE(wrapperOf(other.get()), wrapperOf(nodes[256].get()));
    EXPECT_EQ(childCount(first.get()), 4);

    // The last member of a wrapper takes it along; the next node of its object starts anew.
    const SceneNodePtr lastWrapper(wrapperOf(nodes[256].get()));
    styler->removeNode(nodes[256].get());
    EXPECT_EQ(lastWrapper->getParent(), nullptr);
    EXPECT_EQ(childCount(first.get()), 3);
    const NamedNodePtr again = content(L"again");
    styler->addNode(again.get(), 42u);
    EXPECT_EQ(childCount(first.get()), 4);
}

TEST_F(StylerTest, AWrapperWhoseAppearanceRunsTakesNoNewcomer)
{
    make(twoLevels, true);
    update(100);
    const NamedNodePtr one = content(L"one"), two = content(L"two"), three = content(L"three");
    styler->addNode(one.get(), 1u);
    styler->addNode(two.get(), 1u);
    EXPECT_EQ(wrapperOf(one.get()), wrapperOf(two.get()));
    a->skins[first_appear]->state.status = AnimationState::Running;
    a->skins[first_appear]->state.lastTime = 1000;
    a->skins[first_appear]->state.elapsed = 40;
    styler->addNode(three.get(), 1u);
    EXPECT_NE(wrapperOf(three.get()), wrapperOf(one.get()));
}

TEST_F(StylerTest, WithoutAWrapperTheSkinAnimatorGoesToTheContentsMembers)
{
    a->makesWrapper = false;
    make(twoLevels);
    update(100);
    const NamedNodePtr node = content();
    const NamedNodePtr member = content(L"member");
    node->addChild(member.get());
    styler->addNode(node.get());
    EXPECT_EQ(styleOf(node.get()), L"plain");
    EXPECT_EQ(member->getAnimator(), a->skins[first_appear].get());
}

TEST_F(StylerTest, LiteRenderingStylesNewContentWithTheNextLightLevel)
{
    const SymbolPtr heavy = style->add(L"heavy", true);
    make(version({lod(L"p", L"a", 0), lod(L"p", L"heavy", 8000), lod(L"q", L"b", 20000)}));
    const NamedNodePtr early = content(L"early"), late = content(L"late");
    update(9000, false);
    styler->addNode(early.get());
    EXPECT_EQ(channelOf(early.get()), second.get());
    EXPECT_EQ(styleOf(early.get()), L"b");
    EXPECT_EQ(second->getParent(), phases.holder(L"q"));
    styler->addNode(late.get());
    EXPECT_EQ(styleOf(late.get()), L"b");

    // Heavy symbols allowed again: everything comes back into the first channel.
    update(9000, true);
    EXPECT_EQ(channelOf(early.get()), first.get());
    EXPECT_EQ(channelOf(late.get()), first.get());
    EXPECT_EQ(styleOf(late.get()), L"heavy");
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(StylerTest, LiteRenderingWithOnlyHeavyLevelsLeftKeepsNewContentUnstyled)
{
    style->add(L"heavy", true);
    make(version({lod(L"p", L"a", 0), lod(L"p", L"heavy", 8000)}));
    update(9000, false);
    EXPECT_EQ(second->getParent(), nullptr);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    EXPECT_EQ(channelOf(node.get()), second.get());
    EXPECT_EQ(styleOf(node.get()), L"plain");
}

TEST_F(StylerTest, HeavyDrawingLevelsLeaveTheirPhaseInLiteRendering)
{
    const auto skin = a->skins[first_appear];
    make(version({lod(L"p", L"a", 0, true), lod(L"p", L"b", 8000)}));
    update(100);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    styler->setLiteRenderingMode(true, phases.adder());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(skin->pausedAt.size(), 1u);
    styler->setLiteRenderingMode(true, phases.adder());
    EXPECT_EQ(skin->pausedAt.size(), 1u) << "already out";
    styler->setLiteRenderingMode(false, phases.adder());
    EXPECT_EQ(first->getParent(), phases.holder(L"p"));
    ASSERT_EQ(skin->resumedAt.size(), 1u);
    EXPECT_GE(skin->resumedAt[0], skin->pausedAt[0]);

    update(9000);
    styler->setLiteRenderingMode(true, phases.adder());
    EXPECT_EQ(first->getParent(), phases.holder(L"p")) << "b is not heavy drawing";
}

TEST_F(StylerTest, HiddenContentIsParkedByARestyleUntilReinserted)
{
    make(twoLevels);
    update(100);
    const NamedNodePtr shown = content(L"shown"), hidden = content(L"hidden");
    styler->addNode(shown.get());
    styler->addNode(hidden.get());
    hidden->flags |= 0x2;
    update(9000);
    EXPECT_EQ(styleOf(shown.get()), L"b");
    EXPECT_EQ(hidden->getParent(), nullptr);
    EXPECT_FALSE(styler->isEmpty());
    int visited = 0;
    styler->visitNodes([&visited, &hidden](ISceneNode* node) {
        visited += node == hidden.get();
        return true;
    });
    EXPECT_EQ(visited, 1) << "parked nodes are visited";

    hidden->flags &= ~0x2u;
    styler->reinsertNode(hidden.get());
    EXPECT_EQ(styleOf(hidden.get()), L"b");
    styler->reinsertNode(hidden.get());
    EXPECT_EQ(styleOf(hidden.get()), L"b") << "a node with a parent stays";

    styler->removeNode(shown.get());
    styler->removeNode(hidden.get());
    EXPECT_TRUE(styler->isEmpty());
}

TEST_F(StylerTest, RemovingANodeTheStylerDoesNotHoldLeavesItAlone)
{
    make(twoLevels);
    update(100);
    SceneNodePtr elsewhere(new ISceneNode);
    const NamedNodePtr stranger = content(L"stranger");
    SceneNodePtr holder(new ISceneNode);
    elsewhere->addChild(holder.get());
    holder->addChild(stranger.get());
    styler->removeNode(stranger.get());
    EXPECT_EQ(stranger->getParent(), holder.get());
}

TEST_F(StylerTest, AnimatorsFollowTheViewAndTheClock)
{
    const auto morph = boost::make_shared<MorphAnimator>();
    a->morphs[switch_up] = morph;
    make(twoLevels);
    update(100);
    EXPECT_EQ(morph->lastScale, 100.0f);
    EXPECT_EQ(morph->lastEye.z, 3.0f) << "the eye is the view ray's origin";
    EXPECT_EQ(a->skins[switch_down]->lastScale, 100.0f);

    EXPECT_FALSE(styler->isAnimating(5000000000LL));
    EXPECT_EQ(morph->advancedTo, 5000000000LL) << "64-bit milliseconds";
    morph->runs = true;
    EXPECT_TRUE(styler->isAnimating(10));
    EXPECT_FALSE(b->skins[first_appear]->advancedTo >= 0) << "only levels in force";

    const NamedNodePtr node = content();
    styler->addNode(node.get());
    styler->animate(animation_finish, 0);
    EXPECT_EQ(a->skins[first_appear]->finishes, 1);
}

TEST_F(StylerTest, ANewStyleRestylesTheContentWithItsSymbols)
{
    make(twoLevels);
    update(100);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    const auto other = boost::make_shared<Style>();
    other->add(L"a");
    styler->setSymbolContainer(other, nullptr, false);
    EXPECT_EQ(styleOf(node.get()), L"a");
    EXPECT_EQ(wrapperOf(node.get())->getAnimator(), other->symbols[L"a"]->skins[first_appear].get());
    EXPECT_EQ(a->skins[first_appear]->finishes, 0);
    EXPECT_EQ(other->symbols[L"a"]->skins[first_appear]->finishes, 1);

    // A style without the level's symbol falls back to its default symbol.
    styler->setSymbolContainer(boost::make_shared<Style>(), nullptr, true);
    EXPECT_EQ(styleOf(node.get()), L"default");
}

TEST_F(StylerTest, ANewStyleWhenTheScaleSelectsNothingTurnsTheChannelOff)
{
    // The stored scale lies above the version's maximum, which was ignored when it was chosen.
    make(version({lod(L"p", L"a", 0), lod(L"p", L"b", 8000)}, 10000));
    styler->setScaleLimitsIgnored(true);
    const NamedNodePtr node = content();
    styler->addNode(node.get());
    update(20000);
    EXPECT_EQ(styleOf(node.get()), L"b");
    styler->setScaleLimitsIgnored(false);
    styler->setSymbolContainer(style, nullptr, true);
    EXPECT_FALSE(styler->currentLevelOfDetail());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(styleOf(node.get()), L"plain");
    update(9000);
    EXPECT_EQ(styleOf(node.get()), L"b");
    EXPECT_EQ(first->getParent(), phases.holder(L"p"));
}

TEST_F(StylerTest, SymbolsHearTheParameterOnce)
{
    make(twoLevels);
    update(100);
    ASSERT_EQ(a->displayModes.size(), 1u);
    EXPECT_EQ(a->displayModes.back(), 1);
    styler->setSymbolParameter(1);
    EXPECT_EQ(a->displayModes.size(), 1u);
    styler->setSymbolParameter(3);
    EXPECT_EQ(a->displayModes.back(), 3);
    update(9000);
    EXPECT_EQ(b->displayModes.back(), 3);
}

TEST_F(StylerTest, AnEmptyPhaseAdderThrows)
{
    make(twoLevels);
    EXPECT_THROW(styler->update(nullptr, true, PhaseAdder(), 100), boost::bad_function_call);
}

TEST_F(StylerTest, ClearTakesEverythingOutAndDestructionUnlinksTheChannels)
{
    make(twoLevels, true);
    update(100);
    const NamedNodePtr node = content();
    const auto morph = boost::make_shared<MorphAnimator>();
    a->morphs[first_appear] = morph;
    styler->addNode(node.get(), 3u);
    EXPECT_EQ(node->getAnimator(), morph.get());
    styler->clear();
    EXPECT_TRUE(styler->isEmpty());
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getAnimator(), nullptr);
    styler.reset();
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(StylerTest, CullingHidesTheContentOutsideTheVisibleArea)
{
    // The camera sees scene units 0..4; half the content lies far beyond (the quadtree splits
    // past 128 nodes).
    top_down_view::TestView camera;
    const float unit = 65536.0f;
    top_down_view::look_down_on(camera, 0, 0, 4 * unit, 4 * unit, 100000);
    CSceneViewPort viewport(655360.0f, 96.0f);
    viewport.updateFromCamera(camera, tmmath::IdentityMatrix);
    make(twoLevels, true);
    update(100);
    std::vector<boost::intrusive_ptr<LocalBoundRectSceneNode>> near, far;
    for (int i = 0; i < 80; ++i) {
        near.emplace_back(new LocalBoundRectSceneNode);
        near.back()->setLocalBoundRect({1.0f, 1.0f, 1.5f, 1.5f});
        styler->addNode(near.back().get(), std::uint32_t(i));
        far.emplace_back(new LocalBoundRectSceneNode);
        far.back()->setLocalBoundRect({300.0f, 300.0f, 301.0f, 301.0f});
        styler->addNode(far.back().get(), std::uint32_t(i));
    }
    styler->updateViewport(viewport);
    EXPECT_EQ(near.front()->flags & 0x2, 0u);
    EXPECT_EQ(far.front()->flags & 0x2, 0x2u);
    styler->removeNode(far.front().get());
    EXPECT_EQ(far.front()->flags & 0x2, 0u) << "a node leaving the styler is shown again";
    styler->clear();
    EXPECT_EQ(far.back()->flags & 0x2, 0u);
}
