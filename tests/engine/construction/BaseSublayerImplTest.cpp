// The sublayer bases: phases and their groups, the enabled switch and the attach state, the
// record of selected objects.
#include "tests/engine/construction/StylerDoubles.h"

#include "engine/construction/BaseDynamicSublayerImpl.h"
#include "engine/construction/BaseSublayerImpl.h"
#include "engine/construction/ProjectSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"

#include <gtest/gtest.h>

using namespace styler_test;

namespace styler_test {

struct TestSublayer : BaseSublayerImpl
{
    TestSublayer() : BaseSublayerImpl(L"test", [this](bool on) { enabledCalls.push_back(on); }) {}
    void refresh() override { ++refreshes; }
    void onAttachStateChanged(int state, std::int64_t timeMs) override
    {
        states.push_back(state);
        times.push_back(timeMs);
    }
    void createPhaseEntry(PhaseTable& table, const std::wstring& phase) override
    {
        table.emplace(phase, makePhaseEntry(SceneNodePtr(new ISceneNode)));
    }
    bool isContentVisible() const override { return visible; }
    ISceneNode* group(const std::wstring& phase) { return phases_.at(phase).group.get(); }

    bool visible = true;
    int refreshes = 0;
    std::vector<int> states;
    std::vector<std::int64_t> times;
    std::vector<bool> enabledCalls;
};

struct TestDynamicSublayer : BaseDynamicSublayerImpl
{
    TestDynamicSublayer() : BaseDynamicSublayerImpl(L"dynamic", nullptr, 1, nullptr) {}
    void refresh() override {}
    void onAttachStateChanged(int, std::int64_t) override {}
    bool isContentVisible() const override { return true; }
    PhaseTable& phases() { return phases_; }
};

struct TestSelection : BaseSelectionSublayerImpl
{
    void setObjectGeometryVisible(std::uint32_t objectId, bool visible) override
    {
        log.push_back((visible ? "show " : "hide ") + std::to_string(objectId));
    }
    void addSelectedNode(std::uint32_t objectId, const SceneNodePtr& node,
                         const boost::optional<std::int32_t>&) override
    {
        log.push_back("add " + std::to_string(objectId));
        held.push_back(node);
    }
    void removeSelectedNode(std::uint32_t objectId, const SceneNodePtr& node) override
    {
        log.push_back("remove " + std::to_string(objectId));
        held.erase(std::find(held.begin(), held.end(), node));
    }
    std::vector<std::string> log;
    std::vector<SceneNodePtr> held;
};

} // namespace styler_test

TEST(BaseSublayer, AttachStateFollowsEnabledAndVisibleContent)
{
    TestSublayer sublayer;
    EXPECT_TRUE(sublayer.isAttached());
    EXPECT_TRUE(sublayer.isEnabled());
    sublayer.createPhases({L"ground", L"roofs"}, {L"selected"});
    ASSERT_NE(sublayer.phaseNode(L"ground"), nullptr);
    EXPECT_EQ(sublayer.phaseNode(L"selected"), nullptr);
    EXPECT_NE(sublayer.selectionPhaseNode(L"selected"), nullptr);

    sublayer.visible = false;
    sublayer.updateAttachState();
    EXPECT_FALSE(sublayer.isAttached());
    EXPECT_EQ(sublayer.states, std::vector<int>({2}));

    // A disable and an enable with visible content: the enable reports a re-attach (0).
    sublayer.visible = true;
    sublayer.setEnabled(false);
    EXPECT_EQ(sublayer.states, std::vector<int>({2}));
    sublayer.setEnabled(false);
    sublayer.setEnabled(true);
    EXPECT_EQ(sublayer.states, std::vector<int>({2, 0}));
    EXPECT_EQ(sublayer.enabledCalls, std::vector<bool>({false, true}));
    EXPECT_EQ(sublayer.refreshes, 1);
    EXPECT_GE(sublayer.times.back(), sublayer.times.front());

    sublayer.setEnabled(false);
    sublayer.setEnabled(true);
    sublayer.updateAttachState();
    EXPECT_EQ(sublayer.states, std::vector<int>({2, 0, 2, 0})) << "an unchanged state reports nothing";
}

TEST(BaseSublayer, DetachingEmptiesTheHoldersAndAttachingRestartsTheMaterials)
{
    TestSublayer sublayer;
    sublayer.createPhases({L"ground"}, {L"selected"});
    ISceneNode* holder = sublayer.phaseNode(L"ground");
    const SceneNodePtr stranger(new ISceneNode);
    holder->addChild(stranger.get());
    const NamedNodePtr material(new NamedNode(L"material", 0x801));
    const auto skin = boost::make_shared<SkinAnimator>();
    material->setAnimator(skin);
    sublayer.addNodeToPhase(L"ground", material.get());

    sublayer.visible = false;
    sublayer.updateAttachState();
    EXPECT_EQ(holder->getFirstChild(), nullptr);
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(sublayer.selectionPhaseNode(L"selected")->getFirstChild(), nullptr);

    sublayer.visible = true;
    sublayer.updateAttachState();
    EXPECT_EQ(holder->getFirstChild(), sublayer.group(L"ground"));
    EXPECT_EQ(material->getParent(), sublayer.group(L"ground"));
    EXPECT_EQ(skin->restarts, 1);
}

TEST(BaseSublayer, NodesMoveIntoKnownPhasesOnly)
{
    TestSublayer sublayer;
    sublayer.createPhases({L"ground"}, {L"selected"});
    const SceneNodePtr before(new ISceneNode), node(new ISceneNode);
    before->addChild(node.get());
    sublayer.addNodeToPhase(L"ground", node.get());
    EXPECT_EQ(node->getParent(), sublayer.group(L"ground"));
    EXPECT_EQ(before->getFirstChild(), nullptr);
    EXPECT_NE(sublayer.phaseNode(L"ground")->flags & ISceneNode::changed_bit, 0u);

    const SceneNodePtr lost(new ISceneNode);
    sublayer.addNodeToPhase(L"nowhere", lost.get());
    sublayer.addNodeToSelectionPhase(L"ground", lost.get());
    EXPECT_EQ(lost->getParent(), nullptr);
    sublayer.addNodeToSelectionPhase(L"selected", lost.get());
    EXPECT_EQ(lost->getParent()->getParent(), sublayer.selectionPhaseNode(L"selected"));
}

TEST(BaseSublayer, PhaseNamesComeFromTheLevelsOnce)
{
    PhaseNames names;
    collectPhaseNames(version({lod(L"b", L"x", 0), lod(L"a", L"y", 10), lod(L"b", L"z", 20)}), names);
    EXPECT_EQ(names, PhaseNames({L"a", L"b"}));
}

TEST(BaseSublayer, DestructionTakesThePhasesOutOfTheDrawingOrder)
{
    const SceneNodePtr order(new ISceneNode);
    {
        TestSublayer sublayer;
        sublayer.createPhases({L"ground"}, {});
        order->addChild(sublayer.phaseNode(L"ground"));
    }
    EXPECT_EQ(order->getFirstChild(), nullptr);
}

TEST(BaseDynamicSublayer, EachPhaseIsAProjectNodeOverTheSublayersViewport)
{
    TestDynamicSublayer sublayer;
    sublayer.createPhases({L"dynamic:screen:plugins"}, {});
    auto* project = dynamic_cast<ProjectSceneNode*>(sublayer.phaseNode(L"dynamic:screen:plugins"));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->viewport(), sublayer.viewport());
    EXPECT_EQ(project->phase(), L"dynamic:screen:plugins");
    sublayer.createPhaseEntry(sublayer.phases(), L"dynamic:screen:plugins");
    EXPECT_EQ(sublayer.phaseNode(L"dynamic:screen:plugins"), project) << "the first entry stays";
}

TEST(BaseSelectionSublayer, SelectionsHideTheObjectAndRaiseTheirLabels)
{
    TestSelection selection;
    const SceneNodePtr node(new ISceneNode);
    const boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(3));
    const boost::intrusive_ptr<CLabelSceneNode> caption(new CLabelSceneNode);
    node->addChild(icon.get());
    icon->addChild(caption.get());
    selection.addSelection(7, node, boost::none);
    EXPECT_EQ(selection.log, std::vector<std::string>({"hide 7", "add 7"}));
    EXPECT_EQ(selection.selectedNode(7), node.get());
    EXPECT_EQ(icon->getPriority(), 0xFFFFu);
    EXPECT_EQ(caption->getPriority(), 0xFFFEu);

    selection.removeSelection(8);
    EXPECT_EQ(selection.log.size(), 2u) << "an object not selected";
    selection.removeSelection(7);
    EXPECT_EQ(selection.log, std::vector<std::string>({"hide 7", "add 7", "remove 7", "show 7"}));
    EXPECT_EQ(selection.selectedNode(7), nullptr);
    EXPECT_TRUE(selection.held.empty());
}

TEST(BaseSelectionSublayer, SelectingAnObjectAgainReplacesItsNode)
{
    TestSelection selection;
    const SceneNodePtr first(new ISceneNode), second(new ISceneNode);
    selection.addSelection(7, first, boost::none);
    selection.addSelection(7, first, boost::none);
    EXPECT_EQ(selection.held.size(), 2u) << "the same node is handed over again, as before";
    selection.held.pop_back();
    selection.addSelection(7, second, boost::none);
    EXPECT_EQ(selection.selectedNode(7), second.get());
    ASSERT_EQ(selection.held.size(), 1u);
    EXPECT_EQ(selection.held[0], second);
    selection.removeSelection(7);
    EXPECT_TRUE(selection.held.empty()) << "no selection node is left behind";
}
