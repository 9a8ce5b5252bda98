#include "support/RecordingPart.h"

#include "engine/data/CityProject.h"
#include "engine/data/ProjectViewComponent.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/CView.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sublayer_test;
using ViewTrapezium = tmmath::trapezium<tmmath::hardfloat::real32_t>;

namespace {

ViewTrapezium square(float x0, float y0, float x1, float y1)
{
    return tmmath::make_trapezium({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1});
}

struct MapCoordSystem : ICoordSystem
{
    std::int32_t spaceUnit() const override { return 100; }
};

// The children of a node, in order.
std::vector<ISceneNode*> childrenOf(const ISceneNode* node)
{
    std::vector<ISceneNode*> out;
    for (ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        out.push_back(child);
    return out;
}

// A city with phases "a", "b" (named twice), 3D phase "c" and "d", whose project transform
// moves the camera's view 100 units along x; it records what it reports to the loading side.
struct CityFixture : ::testing::Test
{
    CityFixture()
    {
        for (int i = 0; i < 16; ++i)
            sceneToData[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        sceneToData[12] = 100;
        city = boost::make_shared<City>(
            7, &camera, identity, sceneToData, std::vector<std::wstring>{L"a", L"b"}, L"c",
            std::vector<std::wstring>{L"b", L"d"},
            [this](const ViewTrapezium& view, float scale) {
                reports.push_back("view " + std::to_string(int(view.bounds.minX)) + " " + std::to_string(int(scale)));
            },
            [this] { reports.push_back("synchronous"); });
    }

    MapCoordSystem coordSystem;
    CView camera{&coordSystem};
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float sceneToData[16];
    std::vector<std::string> reports;
    boost::shared_ptr<City> city;
};

TEST_F(CityFixture, ACityWithoutPartsAnswersForItself)
{
    EXPECT_EQ(7u, city->getId());
    EXPECT_FALSE(city->isDynamic());
    EXPECT_TRUE(city->isFrozen());
    EXPECT_FALSE(city->hasActiveAnimations(0));
    city->processLoadingEvents();
    EXPECT_TRUE(city->getGeometryChangedFlag());
    EXPECT_FALSE(city->getGeometryChangedFlag());
    for (const wchar_t* phase : {L"a", L"b", L"c", L"d"}) {
        EXPECT_NE(nullptr, city->nodeForPhase(phase));
        EXPECT_NE(nullptr, city->nodeForSelectionPhase(phase));
        EXPECT_NE(city->nodeForPhase(phase), city->nodeForSelectionPhase(phase));
    }
    EXPECT_EQ(nullptr, city->nodeForPhase(L"x"));
    EXPECT_EQ(nullptr, city->nodeForSelectionPhase(L"x"));
}

TEST_F(CityFixture, CameraChangesReachTheLoadingSideUnlessFrozen)
{
    struct Case
    {
        bool frozen, synchronous;
        std::vector<std::string> reports;
        bool changed;
    } cases[] = {
        {true, true, {}, false},
        {false, false, {"view 110 5000"}, true},
        {false, true, {"view 110 5000", "synchronous"}, true},
    };
    auto part = boost::make_shared<RecordingPart>(1);
    city->addProjectPart(part, nullptr);
    camera.update(square(10, 0, 20, 10), 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reports.size());
        reports.clear();
        part->calls.clear();
        city->getGeometryChangedFlag();
        city->setFrozen(c.frozen);
        city->getViewComponent()->onCameraChange(c.synchronous);
        EXPECT_EQ(c.reports, reports);
        EXPECT_EQ(c.changed, city->getGeometryChangedFlag());
        EXPECT_EQ(c.frozen ? std::vector<std::string>{} : std::vector<std::string>{"camera"}, part->calls);
    }
    EXPECT_FLOAT_EQ(110, city->getViewPort()->viewTrapezium().bounds.minX);
}

TEST_F(CityFixture, TheCameraDrivesTheCityThroughItsViewComponent)
{
    city->setFrozen(false);
    camera.addViewComponent(city->getViewComponent().get());
    EXPECT_TRUE(reports.empty()); // the camera is not set up yet
    camera.update(square(0, 0, 10, 10), 800);
    EXPECT_EQ(std::vector<std::string>{"view 100 800"}, reports);

    camera.setLiteRenderingMode(true);
    EXPECT_TRUE(city->getViewPort()->liteRenderingFlag());
    camera.removeViewComponent(city->getViewComponent().get());
    camera.update(square(0, 0, 10, 10), 900);
    EXPECT_EQ(1u, reports.size());
}

TEST_F(CityFixture, PartsHangTheirNodesUnderThePhasesInFrontOfTheirAnchor)
{
    auto first = boost::make_shared<RecordingPart>(1, std::vector<std::wstring>{L"a", L"c"});
    auto second = boost::make_shared<RecordingPart>(2, std::vector<std::wstring>{L"a", L"b"});
    city->addProjectPart(first, nullptr);
    city->addProjectPart(second, first);

    EXPECT_EQ((std::vector<ISceneNode*>{second->nodes[L"a"].get(), first->nodes[L"a"].get()}),
              childrenOf(city->nodeForPhase(L"a")));
    EXPECT_EQ(std::vector<ISceneNode*>{second->nodes[L"b"].get()}, childrenOf(city->nodeForPhase(L"b")));
    EXPECT_EQ(std::vector<ISceneNode*>{first->selectionNodes[L"c"].get()},
              childrenOf(city->nodeForSelectionPhase(L"c")));
    EXPECT_TRUE(childrenOf(city->nodeForPhase(L"d")).empty());
    EXPECT_EQ(city->getViewPort(), first->viewport);
    EXPECT_EQ(first, city->projectPartById(1));
    EXPECT_EQ(second, city->projectPartById(2));

    city->addProjectPart(first, nullptr); // already there: nothing changes
    EXPECT_EQ(2u, childrenOf(city->nodeForPhase(L"a")).size());

    city->removeProjectPart(first);
    EXPECT_EQ(std::vector<ISceneNode*>{second->nodes[L"a"].get()}, childrenOf(city->nodeForPhase(L"a")));
    EXPECT_EQ(nullptr, first->nodes[L"a"]->getParent());
    EXPECT_EQ(nullptr, first->viewport);
    EXPECT_FALSE(city->projectPartById(1));
    city->removeProjectPart(first); // not there: nothing
}

TEST_F(CityFixture, TheFirstPartOfAnIdIsFoundUntilEitherIsRemoved)
{
    auto first = boost::make_shared<RecordingPart>(3);
    auto second = boost::make_shared<RecordingPart>(3);
    city->addProjectPart(first, nullptr);
    city->addProjectPart(second, nullptr);
    EXPECT_EQ(first, city->projectPartById(3));
    city->removeProjectPart(second);
    EXPECT_FALSE(city->projectPartById(3));
}

TEST_F(CityFixture, FramesAnimationsAndFlagsReachEveryPart)
{
    auto first = boost::make_shared<RecordingPart>(1);
    auto second = boost::make_shared<RecordingPart>(2);
    city->addProjectPart(first, nullptr);
    city->addProjectPart(second, nullptr);
    for (auto* part : {first.get(), second.get()})
        part->calls.clear();

    city->processLoadingEvents();
    city->dispatchAnimationEvent(1, 40);
    city->purgeOutOfViewNodes();
    city->setLiteRenderingMode(false);
    for (auto* part : {first.get(), second.get()})
        EXPECT_EQ((std::vector<std::string>{"frame", "group", "animate 1 40", "purge", "lite off"}), part->calls);

    first->animating = true;
    EXPECT_TRUE(city->hasActiveAnimations(5));
    EXPECT_EQ(1, first->animationQuestions);
    EXPECT_EQ(1, second->animationQuestions);

    city->getGeometryChangedFlag();
    first->changed = second->changed = true;
    EXPECT_TRUE(city->getGeometryChangedFlag());
    EXPECT_FALSE(first->changed);
    EXPECT_FALSE(second->changed);
    EXPECT_FALSE(city->getGeometryChangedFlag());
    city->setLiteRenderingMode(false); // unchanged, still a change of the drawing
    EXPECT_TRUE(city->getGeometryChangedFlag());
}

TEST_F(CityFixture, DestroyingTheCityReleasesItsParts)
{
    auto part = boost::make_shared<RecordingPart>(1, std::vector<std::wstring>{L"a"});
    city->addProjectPart(part, nullptr);
    city.reset();
    EXPECT_EQ(nullptr, part->viewport);
    EXPECT_EQ(nullptr, part->nodes[L"a"]->getParent());
    EXPECT_EQ(1, part.use_count());
}

TEST_F(CityFixture, PartCollectionForwardsToThePart)
{
    RecordingPart part(4, {L"a"});
    IProjectPartCollection& collection = *city;
    EXPECT_EQ(part.nodes[L"a"].get(), collection.nodeForProjectPartPhase(&part, L"a"));
    EXPECT_EQ(part.selectionNodes[L"a"].get(), collection.nodeForProjectPartSelectionPhase(&part, L"a"));
    EXPECT_EQ(nullptr, collection.nodeForProjectPartPhase(&part, L"x"));
    CSceneViewPort viewport(655360.0f, 96.0f);
    collection.setViewportForProjectPart(&part, &viewport);
    collection.setViewportForProjectPart(&part, nullptr);
    EXPECT_EQ((std::vector<std::string>{"viewport", "no viewport"}), part.calls);
    part.changed = true;
    EXPECT_TRUE(collection.getGeometryChangedFlagForProjectPart(&part));
    EXPECT_FALSE(collection.getGeometryChangedFlagForProjectPart(&part));
}

TEST(ProjectViewComponent, PassesCameraAndLiteChangesOnOnly)
{
    RecordingPart project(1);
    struct Recorder : IProject
    {
        RecordingPart* part;
        void setLiteRenderingMode(bool lite) override { part->setLiteRenderingMode(lite); }
        void processLoadingEvents() override { part->processLoadingEvents(); }
        bool hasActiveAnimations(std::uint32_t) const override { return false; }
        void dispatchAnimationEvent(std::uint32_t, std::int32_t) override {}
        void purgeOutOfViewNodes() override {}
        ISceneNode* nodeForPhase(const std::wstring&) const override { return nullptr; }
        ISceneNode* nodeForSelectionPhase(const std::wstring&) const override { return nullptr; }
        std::uint32_t getId() const override { return 1; }
        bool isDynamic() const override { return false; }
        CSceneViewPort* getViewPort() override { return nullptr; }
        CView* getCamera() const override { return nullptr; }
        bool getGeometryChangedFlag() override { return false; }
        void setFrozen(bool) override {}
        bool isFrozen() const override { return false; }
        boost::shared_ptr<ProjectViewComponent> getViewComponent() const override { return nullptr; }
    } recorder;
    recorder.part = &project;
    std::vector<bool> cameraChanges;
    ProjectViewComponent component(&recorder, 250, [&](bool sync) { cameraChanges.push_back(sync); });

    component.onLoadingModeChange(true);
    component.processLoadingEvents(true);
    component.onLiteRenderingModeChange(true);
    component.onCameraChange(true);
    component.onCameraChange(false);
    EXPECT_EQ(std::vector<std::string>{"lite on"}, project.calls);
    EXPECT_EQ((std::vector<bool>{true, false}), cameraChanges);
    ICoordSystem* coords = component.coordSystem();
    EXPECT_EQ(coords, component.coordSystem());
    EXPECT_EQ(250, coords->spaceUnit());

    ProjectViewComponent empty(&recorder, 0, boost::function<void(bool)>());
    EXPECT_THROW(empty.onCameraChange(false), boost::bad_function_call);
}

TEST(SceneNodeLinks, ANodeCannotBeLinkedUnderItselfOrItsDescendant)
{
    SceneNodePtr root(new ISceneNode), child(new ISceneNode), grandchild(new ISceneNode);
    root->addChild(child.get());
    child->addChild(grandchild.get());
    for (ISceneNode* parent : {root.get(), child.get(), grandchild.get()}) {
        EXPECT_THROW(parent->addChild(root.get()), std::runtime_error);
        EXPECT_THROW(grandchild->insertChild(parent, nullptr), std::runtime_error);
    }
    EXPECT_EQ(root.get(), child->getParent());
    EXPECT_EQ(child.get(), grandchild->getParent());
    EXPECT_EQ(nullptr, root->getParent());
    EXPECT_EQ(2, child->referenceCount());
}

TEST(SceneNodeLinks, InsertingBeforeAnAnchorKeepsOneReference)
{
    SceneNodePtr parent(new ISceneNode), a(new ISceneNode), b(new ISceneNode), c(new ISceneNode);
    parent->addChild(a.get());
    parent->addChild(b.get());
    parent->insertChild(c.get(), a.get());
    EXPECT_EQ((std::vector<ISceneNode*>{c.get(), a.get(), b.get()}), childrenOf(parent.get()));
    parent->insertChild(b.get(), c.get()); // moves with the parent's reference
    EXPECT_EQ((std::vector<ISceneNode*>{b.get(), c.get(), a.get()}), childrenOf(parent.get()));
    EXPECT_EQ(2, b->referenceCount());
    b->setParent(nullptr);
    EXPECT_EQ(1, b->referenceCount());
    EXPECT_EQ((std::vector<ISceneNode*>{c.get(), a.get()}), childrenOf(parent.get()));
}

} // namespace
