// The 3D phase: projects' nodes registered under it, each project constructed under its own
// viewport, flat content first, then model meshes, then extruded objects back to front.
#include "tests/engine/data/TopDownView.h"

#include "engine/construction/CPhase3DSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tme::tmrender;

namespace phase3d_test {

struct Log
{
    std::vector<std::string> entries;
};

// A project over a viewport of its own that reports changes when told.
class TestProject : public IProject
{
public:
    TestProject(std::uint32_t id, CSceneViewPort* viewport) : id_(id), viewport_(viewport) {}
    std::uint32_t getId() const override { return id_; }
    bool isDynamic() const override { return false; }
    CSceneViewPort* getViewPort() override { return viewport_; }
    CView* getCamera() const override { return nullptr; }
    bool getGeometryChangedFlag() override
    {
        const bool was = changed;
        changed = false;
        return was;
    }
    void setFrozen(bool) override {}
    bool isFrozen() const override { return false; }
    boost::shared_ptr<ProjectViewComponent> getViewComponent() const override { return nullptr; }
    void setLiteRenderingMode(bool) override {}
    void processLoadingEvents() override {}
    bool hasActiveAnimations(std::uint32_t) const override { return false; }
    void dispatchAnimationEvent(std::uint32_t, std::int32_t) override {}
    void purgeOutOfViewNodes() override {}
    ISceneNode* nodeForPhase(const std::wstring&) const override { return nullptr; }
    ISceneNode* nodeForSelectionPhase(const std::wstring&) const override { return nullptr; }

    bool changed = true;

private:
    std::uint32_t id_;
    CSceneViewPort* viewport_;
};

// Logs its construction with the depth test in force.
struct LoggingNode : ISceneNode
{
    LoggingNode(Log& l, std::string n) : log(l), name(std::move(n)) {}
    void constructRenderTree(SRenderTreeContext& context) override
    {
        log.entries.push_back(name + (context.depthTest ? "+depth" : ""));
        ISceneNode::constructRenderTree(context);
    }
    Log& log;
    std::string name;
};

// An extruded object over a footprint square, logging as above.
struct LoggingHouse : CPrimitiveSetWithHeightSceneNode
{
    LoggingHouse(Log& l, std::string n, float x0, float y0, float x1, float y1, float top = 3)
        : log(l), name(std::move(n))
    {
        footprint = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        height = top;
        setLocalBoundRect({x0, y0, x1, y1});
    }
    void constructRenderTree(SRenderTreeContext& context) override
    {
        log.entries.push_back(name + (context.depthTest ? "+depth" : ""));
    }
    Log& log;
    std::string name;
};

// A camera over scene units 0..4; tilted or straight down, perspective or parallel.
struct Phase3DTest : ::testing::Test
{
    void look(bool tilted, int kind)
    {
        const tmmath::vector3r target{2, 2, 0};
        const tmmath::vector3r eye = tilted ? tmmath::vector3r{2, -6, 6} : tmmath::vector3r{2, 2, 10};
        camera.initialise({100, 100}, 96, 30, kind, eye, target, {0, 1, 0}, nullptr, false);
        viewport.updateFromCamera(camera, tmmath::IdentityMatrix);
    }
    boost::intrusive_ptr<LoggingNode> node(const std::string& name) { return new LoggingNode(log, name); }

    Log log;
    top_down_view::TestView camera;
    CSceneViewPort viewport{655360.0f, 96.0f};
    boost::intrusive_ptr<CPhase3DSceneNode> phase{new CPhase3DSceneNode};
    boost::shared_ptr<TestProject> project = boost::make_shared<TestProject>(1, &viewport);
    SRenderTreeContext context;
};

} // namespace phase3d_test

using namespace phase3d_test;

TEST_F(Phase3DTest, ProjectsRegisterTheirNodesOnce)
{
    const auto a = node("a"), b = node("b");
    phase->register_project_node(project, a.get());
    phase->register_project_node(project, b.get());
    phase->register_project_node(project, a.get());
    EXPECT_EQ(phase->getLastChild(), a.get()) << "re-linked last";
    EXPECT_EQ(phase->getFirstChild()->getNextSibling(), a.get());

    const auto other = boost::make_shared<TestProject>(2, &viewport);
    EXPECT_THROW(phase->unregister_project_node(other, a.get()), std::runtime_error);
    const auto stranger = node("stranger");
    EXPECT_THROW(phase->unregister_project_node(project, stranger.get()), std::runtime_error);

    phase->unregister_project_node(project, a.get());
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(project.use_count(), 2) << "the entry keeps the project while it has a node";
    phase->unregister_project_node(project, b.get());
    EXPECT_EQ(project.use_count(), 1);
    EXPECT_THROW(phase->unregister_project_node(project, b.get()), std::runtime_error);
}

TEST_F(Phase3DTest, AStraightDownParallelViewConstructsInTreeOrder)
{
    look(false, 1);
    const auto root = node("root");
    const boost::intrusive_ptr<LoggingHouse> far(new LoggingHouse(log, "far", 1, 3, 2, 3.5f));
    root->addChild(far.get());
    phase->register_project_node(project, root.get());
    context.visibleRect[0] = 7;
    phase->constructRenderTree(context);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"root", "far"}));
    EXPECT_EQ(context.visibleRect[0], 7.0f) << "the context is restored";
    EXPECT_EQ(context.sceneContext, nullptr);
    EXPECT_TRUE(project->changed) << "the straight-down view does not ask for changes";
}

TEST_F(Phase3DTest, TiltedViewsDrawFlatContentThenMeshesThenHousesBackToFront)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        log.entries.clear();
        phase = new CPhase3DSceneNode;
        project->changed = true;
        look(true, kind);
        const auto root = node("root");
        const auto flat = node("flat");
        flat->flags |= 0x100;
        flat->addChild(node("below flat").get());
        const boost::intrusive_ptr<LoggingHouse> near(new LoggingHouse(log, "near", 1.5f, 0.5f, 2.5f, 1)),
            far(new LoggingHouse(log, "far", 1.5f, 3, 2.5f, 3.5f)), away(new LoggingHouse(log, "away", 50, 50, 51, 51));
        const auto hidden = node("hidden");
        hidden->flags |= 0x2;
        root->addChild(near.get());
        root->addChild(flat.get());
        root->addChild(far.get());
        root->addChild(away.get());
        root->addChild(hidden.get());
        phase->register_project_node(project, root.get());

        phase->constructRenderTree(context);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"flat", "below flat", "far", "near"}));
        EXPECT_EQ(context.depthTest, 0);

        // No change reported: the lists are reused (a house added since is not seen).
        log.entries.clear();
        root->addChild(new LoggingHouse(log, "late", 1.5f, 2, 2.5f, 2.5f));
        phase->constructRenderTree(context);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"flat", "below flat", "far", "near"}));
        project->changed = true;
        log.entries.clear();
        phase->constructRenderTree(context);
        EXPECT_EQ(log.entries, (std::vector<std::string>{"flat", "below flat", "far", "late", "near"}));
    }
}

TEST_F(Phase3DTest, AnUnknownProjectionTypeStopsBeforeTheContextChanges)
{
    look(true, 0);
    viewport.setParameters(5, 30, 96, {100, 100});
    phase->register_project_node(project, node("root").get());
    context.visibleRect[0] = 7;
    EXPECT_THROW(phase->constructRenderTree(context), std::runtime_error);
    EXPECT_EQ(context.visibleRect[0], 7.0f);
    EXPECT_EQ(context.sceneContext, nullptr);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(Phase3DTest, AThrowingNodeLeavesTheContextAsItWas)
{
    struct Throwing : ISceneNode
    {
        void constructRenderTree(SRenderTreeContext&) override { throw std::runtime_error("broken node"); }
    };
    look(true, 0);
    const auto root = node("root");
    const boost::intrusive_ptr<ISceneNode> broken(new Throwing);
    broken->flags |= 0x100;
    root->addChild(broken.get());
    phase->register_project_node(project, root.get());
    context.visibleRect[0] = 7;
    EXPECT_THROW(phase->constructRenderTree(context), std::runtime_error);
    EXPECT_EQ(context.visibleRect[0], 7.0f);
    EXPECT_EQ(context.sceneContext, nullptr);
    EXPECT_EQ(context.depthTest, 0);
}

TEST_F(Phase3DTest, TheViewAreaTestTakesCornersAndCrossingEdges)
{
    using Area = tmmath::trapezium<tmmath::hardfloat::real32_t>;
    // A quadrilateral wider at the top (strip order: c0, c1 below, c2, c3 above).
    const Area area = tmmath::make_trapezium({2, 0}, {6, 0}, {0, 4}, {8, 4});
    struct Case
    {
        tmmath::rect2r rect;
        bool overlaps;
    } cases[] = {
        {{-10, -10, 20, 20}, true},  // holds the whole quadrilateral
        {{3, 1, 4, 2}, true},        // inside it
        {{-1, 2.5f, 0.5f, 3}, true}, // across its left edge
        {{0, 0, 0.9f, 0.9f}, false}, // inside the box, outside the quadrilateral
        {{8, 0, 9, 1}, false},       // touching the box's corner only
        {{9, 0, 10, 1}, false},      // beside the box
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPhase3DSceneNode::overlapsViewArea(c.rect, area), c.overlaps) << c.rect.minX << " " << c.rect.minY;
}
