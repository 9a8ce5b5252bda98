#include "TopDownView.h"

#include "engine/construction/CPhase3DSceneNode.h"
#include "engine/data/IndoorSwitcher.h"
#include "engine/data/Map.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/scene/CSceneViewPort.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <vector>

using namespace tme::tmrender;

namespace {

// A project with one node per phase it is given names for; records what the map does to it.
class FakeProject : public IProject
{
public:
    FakeProject(std::uint32_t id, const std::vector<std::wstring>& phases, const std::vector<std::wstring>& selection = {})
        : id_(id)
    {
        for (const auto& name : phases)
            nodes_[name] = SceneNodePtr(new ISceneNode);
        for (const auto& name : selection)
            selectionNodes_[name] = SceneNodePtr(new ISceneNode);
        component_.reset(new ProjectViewComponent(this, tmmath::SpaceUnit(), [this](bool) { ++cameraChanges; }));
    }
    void setLiteRenderingMode(bool) override {}
    void processLoadingEvents() override { ++loadingEvents; }
    bool hasActiveAnimations(std::uint32_t) const override { return false; }
    void dispatchAnimationEvent(std::uint32_t, std::int32_t) override {}
    void purgeOutOfViewNodes() override { ++purges; }
    ISceneNode* nodeForPhase(const std::wstring& phase) const override { return find(nodes_, phase); }
    ISceneNode* nodeForSelectionPhase(const std::wstring& phase) const override { return find(selectionNodes_, phase); }
    std::uint32_t getId() const override { return id_; }
    bool isDynamic() const override { return false; }
    CSceneViewPort* getViewPort() override { return nullptr; }
    CView* getCamera() const override { return nullptr; }
    bool getGeometryChangedFlag() override { return false; }
    void setFrozen(bool frozen) override
    {
        frozen_ = frozen;
        frozenCalls.push_back(frozen);
    }
    bool isFrozen() const override { return frozen_; }
    boost::shared_ptr<ProjectViewComponent> getViewComponent() const override { return component_; }
    // A new view component, as a project rebuilt in place would give.
    void renewViewComponent()
    {
        component_.reset(new ProjectViewComponent(this, tmmath::SpaceUnit(), [this](bool) { ++cameraChanges; }));
    }

    int cameraChanges = 0;
    int loadingEvents = 0;
    int purges = 0;
    std::vector<bool> frozenCalls;
    bool frozen_ = true;

private:
    static ISceneNode* find(const std::map<std::wstring, SceneNodePtr>& nodes, const std::wstring& phase)
    {
        const auto found = nodes.find(phase);
        return found == nodes.end() ? nullptr : found->second.get();
    }
    std::uint32_t id_;
    std::map<std::wstring, SceneNodePtr> nodes_;
    std::map<std::wstring, SceneNodePtr> selectionNodes_;
    boost::shared_ptr<ProjectViewComponent> component_;
};

std::vector<ISceneNode*> children(ISceneNode* node)
{
    std::vector<ISceneNode*> out;
    for (ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        out.push_back(child);
    return out;
}

struct MapFixture : ::testing::Test
{
    std::unique_ptr<Map> make(const std::vector<std::wstring>& before, const std::wstring& phase3D,
                              const std::vector<std::wstring>& after)
    {
        return std::unique_ptr<Map>(new Map(&camera, &switcher, before, phase3D, after, nullptr,
                                            [this](bool loading) { loadingModes.push_back(loading); }));
    }
    top_down_view::TestView camera;
    IndoorSwitcher switcher;
    std::vector<bool> loadingModes;
};

TEST_F(MapFixture, PhaseSkeletonTakesProjectNodesInDrawingOrder)
{
    const auto map = make({L"ground", L"roads", L"ground"}, L"3d", {L"labels"});
    ISceneNode* root = map->getSceneRoot();
    const auto groups = children(root);
    ASSERT_EQ(groups.size(), 3u);
    const auto before = children(groups[0]);
    ASSERT_EQ(before.size(), 3u); // the repeated name keeps an empty group
    const auto after = children(groups[2]);
    ASSERT_EQ(after.size(), 1u);

    auto first = boost::make_shared<FakeProject>(1, std::vector<std::wstring>{L"ground", L"3d", L"labels"},
                                                 std::vector<std::wstring>{L"ground"});
    auto second = boost::make_shared<FakeProject>(2, std::vector<std::wstring>{L"ground", L"labels"});
    auto third = boost::make_shared<FakeProject>(3, std::vector<std::wstring>{L"ground", L"labels"});
    map->addProject(first, nullptr);
    map->addProject(second, nullptr);
    map->addProject(third, second); // in front of the second's nodes

    EXPECT_EQ(children(children(before[0])[0]), (std::vector<ISceneNode*>{first->nodeForPhase(L"ground"),
                                                                           third->nodeForPhase(L"ground"),
                                                                           second->nodeForPhase(L"ground")}));
    EXPECT_EQ(children(children(before[0])[1]), std::vector<ISceneNode*>{first->nodeForSelectionPhase(L"ground")});
    EXPECT_TRUE(children(children(before[2])[0]).empty());
    EXPECT_EQ(children(groups[1]), std::vector<ISceneNode*>{first->nodeForPhase(L"3d")});
    EXPECT_EQ(children(children(after[0])[0]).size(), 3u);

    map->removeProject(third);
    map->removeProject(first);
    EXPECT_EQ(children(children(before[0])[0]), std::vector<ISceneNode*>{second->nodeForPhase(L"ground")});
    EXPECT_TRUE(children(groups[1]).empty());
    EXPECT_FALSE(first->nodeForPhase(L"3d")->getParent());
    map->removeProject(first); // no longer held: nothing
}

TEST_F(MapFixture, AThreeDNameUsedBeforeStaysTwoDimensional)
{
    const auto map = make({L"3d"}, L"3d", {L"3d"});
    auto project = boost::make_shared<FakeProject>(1, std::vector<std::wstring>{L"3d"});
    map->addProject(project, nullptr);
    const auto groups = children(map->getSceneRoot());
    EXPECT_TRUE(children(groups[1]).empty());
    EXPECT_EQ(project->nodeForPhase(L"3d")->getParent(), children(groups[0])[0]->getFirstChild());
    EXPECT_TRUE(children(children(groups[2])[0]->getFirstChild()).empty());
}

TEST_F(MapFixture, FrozenStateCameraAndFrames)
{
    const auto map = make({L"ground"}, L"3d", {});
    auto frozen = boost::make_shared<FakeProject>(1, std::vector<std::wstring>{L"ground"});
    auto thawed = boost::make_shared<FakeProject>(2, std::vector<std::wstring>{L"ground"});
    thawed->frozen_ = false;
    map->addProject(frozen, nullptr);
    map->addProject(thawed, nullptr);
    EXPECT_TRUE(frozen->frozenCalls.empty()); // already the map's value
    EXPECT_EQ(thawed->frozenCalls, std::vector<bool>{true});
    map->setFrozen(false);
    EXPECT_EQ(frozen->frozenCalls, std::vector<bool>{false});

    top_down_view::look_down_on(camera, 0, 0, 10, 20, 500);
    EXPECT_EQ(frozen->cameraChanges, 1);
    EXPECT_NEAR(map->getViewPort()->getScale(), 500, 0.5);
    EXPECT_NEAR(map->getViewPort()->getVisibleAreaInCentimetres().bounds.maxY, 20, 0.01);

    map->getSceneRoot()->onViewEventD(0);
    map->purgeOutOfViewNodes();
    EXPECT_EQ(frozen->loadingEvents, 1);
    EXPECT_EQ(thawed->purges, 1);
    map->getSceneRoot()->onViewEventA(true);
    EXPECT_EQ(loadingModes, std::vector<bool>{true});

    map->removeProject(thawed);
    top_down_view::look_down_on(camera, 0, 0, 10, 20, 400);
    EXPECT_EQ(thawed->cameraChanges, 1); // its component left the camera
    EXPECT_EQ(frozen->cameraChanges, 2);
}

TEST_F(MapFixture, AddingAProjectAgainKeepsOneRegistration)
{
    const auto map = make({L"ground"}, L"3d", {});
    auto project = boost::make_shared<FakeProject>(1, std::vector<std::wstring>{L"ground", L"3d"});
    map->addProject(project, nullptr);
    project->renewViewComponent();
    map->addProject(project, nullptr);
    top_down_view::look_down_on(camera, 0, 0, 1, 1, 100);
    EXPECT_EQ(project->cameraChanges, 1); // the released component no longer hears the camera
    const auto groups = children(map->getSceneRoot());
    EXPECT_EQ(children(groups[1]).size(), 1u);
    EXPECT_EQ(children(children(groups[0])[0]->getFirstChild()).size(), 1u);
    map->removeProject(project); // one registration with the 3D phase, removed once
    EXPECT_TRUE(children(groups[1]).empty());
}

TEST_F(MapFixture, ProjectsByIdentifierAndTeardown)
{
    auto map = make({L"ground"}, L"3d", {});
    auto first = boost::make_shared<FakeProject>(7, std::vector<std::wstring>{L"ground", L"3d"});
    auto twin = boost::make_shared<FakeProject>(7, std::vector<std::wstring>{L"ground"});
    map->addProject(first, nullptr);
    map->addProject(twin, nullptr);
    EXPECT_EQ(map->getProject(7), first);
    EXPECT_FALSE(map->getProject(8));
    map->removeProject(twin);
    EXPECT_FALSE(map->getProject(7)); // removing either erases the identifier

    map.reset();
    EXPECT_FALSE(first->nodeForPhase(L"ground")->getParent());
    EXPECT_FALSE(first->nodeForPhase(L"3d")->getParent());
    top_down_view::look_down_on(camera, 0, 0, 1, 1, 100);
    EXPECT_EQ(first->cameraChanges, 0);
}

TEST(SceneRoot, LabelingModes)
{
    MapSceneRoot root(nullptr, {}, {}, {}, {});
    EXPECT_EQ(root.labelingMode(), 2);
    root.setLabelingMode(0);
    EXPECT_THROW(root.setLabelingMode(3), std::runtime_error);
    EXPECT_EQ(root.labelingMode(), 0);
    EXPECT_THROW(root.onViewEventD(0), boost::bad_function_call);
}

TEST(Phase3D, UnregisteringWhatIsNotRegistered)
{
    boost::intrusive_ptr<CPhase3DSceneNode> phase(new CPhase3DSceneNode);
    auto project = boost::make_shared<FakeProject>(1, std::vector<std::wstring>{L"3d"});
    auto other = boost::make_shared<FakeProject>(2, std::vector<std::wstring>{L"3d"});
    SceneNodePtr node(new ISceneNode);
    phase->register_project_node(project, project->nodeForPhase(L"3d"));
    try {
        phase->unregister_project_node(other, node.get());
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "CPhase3DSceneNode::unregister_project_node: project is not registered");
    }
    try {
        phase->unregister_project_node(project, node.get());
        ADD_FAILURE();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "CPhase3DSceneNode::unregister_project_node: project node is not registered");
    }
}

} // namespace
