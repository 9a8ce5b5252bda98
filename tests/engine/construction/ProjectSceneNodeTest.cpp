// The project scene node: the three passes in project coordinates, its world-matrix render node,
// and render-tree construction of listed nodes out of tree order.
#include "tests/engine/scene/TransformTestSupport.h"

#include "engine/construction/ProjectSceneNode.h"
#include "engine/models/CWorldMatrixRenderNode.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace transform_test;

namespace {

const float kMax = tmmath::hardfloat::real32_t::Max;

// A project viewport with fixed areas, placed in the map by `world`.
struct ProjectView : CSceneViewPort
{
    explicit ProjectView(const tmmath::matrix4r& world = tmmath::IdentityMatrix) : CSceneViewPort(655360.0f, 96.0f)
    {
        transformation = world;
        visibleArea = areaOf(0, 0, 40, 20);
        loadingArea = areaOf(0, -10, 40, 20);
    }
};

// A leaf that records what the render pass shows it, appends one vertex render node where the
// pass routes them, and throws on request.
struct GeometryLeaf : RecordingLeaf
{
    void constructRenderTree(SRenderTreeContext& context) override
    {
        RecordingLeaf::constructRenderTree(context);
        scenes.push_back(context.sceneContext);
        if (context.vertexList)
            context.vertexList->pushBack(new CVertexRenderNode(nullptr, 0, 0, false));
        if (throws)
            throw std::runtime_error("leaf failed");
    }
    std::vector<ISceneContext*> scenes;
    bool throws = false;
};

// An identify request that also records the projects it is told about.
struct PhaseProcessor : TapProcessor
{
    void enter_project(const std::wstring& name) override { phases.push_back(name); }
    std::vector<std::wstring> phases;
};

int listed(const CVertexRenderNodeList& list)
{
    int count = 0;
    list.forEach([&count](CVertexRenderNode&) { ++count; });
    return count;
}

// A project over a fixed viewport placed by `world`, with one leaf.
struct ProjectWithLeaf
{
    explicit ProjectWithLeaf(const tmmath::matrix4r& world = tmmath::IdentityMatrix) : view(world)
    {
        project->addChild(leaf.get());
    }
    ProjectView view;
    boost::intrusive_ptr<ProjectSceneNode> project{new ProjectSceneNode(&view, L"ground")};
    boost::intrusive_ptr<GeometryLeaf> leaf{new GeometryLeaf};
};

struct RenderPass
{
    RenderPass()
    {
        context.renderList = &output;
        context.vertexList = &outer;
    }
    ~RenderPass()
    {
        output.clear();
        outer.clear();
    }
    CSpecialRenderNodeList output;
    CVertexRenderNodeList outer;
    SRenderTreeContext context;
};

} // namespace

TEST(ProjectSceneNode, RenderPassRunsInProjectCoordinatesUnderItsWorldMatrixNodeAndRestoresTheContext)
{
    struct Case
    {
        const char* name;
        tmmath::matrix4r world;
        tmmath::rect2r seenRect;
    };
    const Case cases[] = {
        {"identity", tmmath::IdentityMatrix, {0, -10, 40, 20}},
        {"shifted by (100, 50)", translation(100, 50, 0), {-100, -60, -60, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectWithLeaf scene(c.world);
        ProjectView& view = scene.view;
        ProjectSceneNode* project = scene.project.get();
        GeometryLeaf* leaf = scene.leaf.get();
        RenderPass pass;
        project->constructRenderTree(pass.context);

        ASSERT_EQ(leaf->rendered.size(), 1u);
        expectMatrixNear(tmmath::inverse(c.world), leaf->rendered[0].transform);
        expectRect(c.seenRect, leaf->rendered[0].visibleRect);
        ASSERT_EQ(leaf->scenes[0]->getViewPort(), &view);
        const ISpecialRenderNode* appended = pass.output.head;
        ASSERT_EQ(appended, &project->worldMatrixNode());
        EXPECT_EQ(leaf->rendered[0].vertexList, static_cast<const CVertexRenderNodeList*>(&project->worldMatrixNode()));
        EXPECT_EQ(listed(project->worldMatrixNode()), 1);
        EXPECT_EQ(listed(pass.outer), 0);
        expectMatrixNear(c.world, project->worldMatrixNode().matrix);
        EXPECT_FALSE(project->worldMatrixNode().multiply);
        EXPECT_FALSE(project->worldMatrixNode().restore);

        EXPECT_EQ(pass.context.sceneContext, nullptr);
        EXPECT_EQ(pass.context.vertexList, &pass.outer);
        expectMatrixNear(tmmath::IdentityMatrix, pass.context.transform);
        EXPECT_EQ(pass.context.visibleRect[0], kMax);
    }
}

TEST(ProjectSceneNode, ASingularWorldMatrixScalesTheAdjugateInsteadOfFailing)
{
    ProjectWithLeaf scene(scaling(0, 1, 1));
    ProjectSceneNode* project = scene.project.get();
    GeometryLeaf* leaf = scene.leaf.get();
    RenderPass pass;
    project->constructRenderTree(pass.context);
    ASSERT_EQ(leaf->rendered.size(), 1u);
    EXPECT_EQ(leaf->rendered[0].transform[0], kMax);
    EXPECT_EQ(leaf->rendered[0].transform[5], 0.0f);
}

TEST(ProjectSceneNode, EveryPassEmptiesTheWorldMatrixNodeAndAHiddenProjectAppendsItEmpty)
{
    ProjectWithLeaf scene;
    ProjectSceneNode* project = scene.project.get();
    GeometryLeaf* leaf = scene.leaf.get();
    {
        RenderPass pass;
        project->constructRenderTree(pass.context);
        project->constructRenderTree(pass.context);
        EXPECT_EQ(listed(project->worldMatrixNode()), 1) << "no vertex render node twice";
    }
    project->flags |= 0x2;
    RenderPass pass;
    project->constructRenderTree(pass.context);
    EXPECT_EQ(pass.output.head, &project->worldMatrixNode());
    EXPECT_EQ(listed(project->worldMatrixNode()), 0);
    EXPECT_EQ(leaf->rendered.size(), 2u);
}

TEST(ProjectSceneNode, AThrowingChildStillLeavesTheContextAsItWas)
{
    ProjectWithLeaf scene(translation(5, 5, 0));
    ProjectSceneNode* project = scene.project.get();
    GeometryLeaf* leaf = scene.leaf.get();
    leaf->throws = true;
    RenderPass pass;
    EXPECT_THROW(project->constructRenderTree(pass.context), std::runtime_error);
    EXPECT_EQ(pass.context.sceneContext, nullptr);
    EXPECT_EQ(pass.context.vertexList, &pass.outer);
    expectMatrixNear(tmmath::IdentityMatrix, pass.context.transform);
    EXPECT_EQ(pass.context.visibleRect[2], -kMax);
}

TEST(ProjectSceneNode, LabelsSeeTheVisibleAreaInProjectCoordinatesUnlessTheProjectIsLite)
{
    ProjectWithLeaf scene(translation(100, 0, 0));
    ProjectView& view = scene.view;
    ProjectSceneNode* project = scene.project.get();
    GeometryLeaf* leaf = scene.leaf.get();
    SRenderTreeContext context;
    project->collectLabels(context);
    ASSERT_EQ(leaf->labelled.size(), 1u);
    expectRect({-100, 0, -60, 20}, leaf->labelled[0].visibleRect);
    EXPECT_EQ(context.sceneContext, nullptr);
    EXPECT_EQ(context.visibleRect[0], kMax);

    view.setUserFlag(true);
    project->collectLabels(context);
    EXPECT_EQ(leaf->labelled.size(), 1u);
}

TEST(ProjectSceneNode, IdentifyRunsInProjectCoordinatesNamesThePhaseAndPopsWhatItPushed)
{
    ProjectWithLeaf scene(translation(3, 4, 0));
    ProjectSceneNode* project = scene.project.get();
    GeometryLeaf* leaf = scene.leaf.get();
    for (bool answer : {true, false}) {
        SCOPED_TRACE(answer);
        leaf->answer = answer;
        leaf->shapes.clear();
        PhaseProcessor processor;
        processor.defaults[IIdentifyProcessor::identified_model] = SIdentifyShape{{1, 1, 1}, {0, 0, 0}, 0.5f};
        EXPECT_EQ(project->hitTest(processor), answer);
        EXPECT_EQ(processor.phases, (std::vector<std::wstring>{L"ground", L""}));
        EXPECT_TRUE(processor.shapeStack.empty());
        EXPECT_TRUE(processor.modelMatrices.empty());
        EXPECT_TRUE(processor.inverseModelMatrices.empty());
        ASSERT_EQ(leaf->shapes.size(), 1u);
        const SIdentifyShape& tap = leaf->shapes[0].at(IIdentifyProcessor::identified_geometry);
        EXPECT_NEAR(tap.apex.x, -3.0f, 1e-5f);
        EXPECT_NEAR(tap.apex.y, -4.0f, 1e-5f);
        const SIdentifyShape& still = leaf->shapes[0].at(IIdentifyProcessor::identified_model);
        EXPECT_EQ(still.axis.x, 0.0f) << "a zero direction stays zero";
        EXPECT_EQ(still.axis.z, 0.0f);
        EXPECT_EQ(still.cosSquared, 0.5f);
        expectMatrixNear(translation(3, 4, 0), leaf->models.back());
    }
}

namespace {

std::vector<std::string> g_order;

// A node that keeps renderer state for its subtree and logs its scopes and constructions.
struct ScopeNode : ISceneNode, ICustomOrderRendering
{
    explicit ScopeNode(std::string n) : name(std::move(n)) {}
    ICustomOrderRendering* getCustomOrderRendering() override { return custom ? this : nullptr; }
    void resetCustomOrder() override { g_order.push_back("reset " + name); }
    void beginCustomOrder(SRenderTreeContext&, bool copy) override
    {
        g_order.push_back("+" + name + (copy ? " copy" : ""));
    }
    void endCustomOrder(SRenderTreeContext&) override { g_order.push_back("-" + name); }
    void constructRenderTree(SRenderTreeContext&) override
    {
        g_order.push_back("build " + name);
        if (throws)
            throw std::runtime_error("build failed");
    }
    std::string name;
    bool custom = true;
    bool throws = false;
};

using ScopePtr = boost::intrusive_ptr<ScopeNode>;

// phase ─┬─ a ─┬─ a1
//        │     └─ a2 ─ a2x (no custom state)
//        └─ b ── b1
struct CustomOrderScene
{
    CustomOrderScene()
    {
        g_order.clear();
        phase->addChild(a.get());
        phase->addChild(b.get());
        a->addChild(a1.get());
        a->addChild(a2.get());
        a2->addChild(a2x.get());
        b->addChild(b1.get());
        a2x->custom = false;
    }
    std::vector<std::string> run(const std::vector<ISceneNode*>& nodes)
    {
        g_order.clear();
        SRenderTreeContext context;
        constructInCustomOrder(context, phase.get(), nodes);
        std::vector<std::string> shown;
        for (const std::string& line : g_order)
            if (line.compare(0, 6, "reset ") != 0)
                shown.push_back(line);
        return shown;
    }
    ScopePtr phase{new ScopeNode("phase")}, a{new ScopeNode("a")}, b{new ScopeNode("b")}, a1{new ScopeNode("a1")},
        a2{new ScopeNode("a2")}, a2x{new ScopeNode("a2x")}, b1{new ScopeNode("b1")};
};

} // namespace

TEST(CustomOrderConstruction, EntersSharedAncestorsOncePerRunAndLeavesEverythingInReverse)
{
    CustomOrderScene s;
    struct Case
    {
        const char* name;
        std::vector<ISceneNode*> nodes;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"nothing listed", {}, {}},
        {"one run under a",
         {s.a1.get(), s.a2x.get(), s.a2.get()},
         {"+a copy", "+a1 copy", "build a1", "-a1", "+a2 copy", "build a2x", "build a2", "-a2", "-a"}},
        {"alternating",
         {s.a1.get(), s.b1.get(), s.a1.get()},
         {"+a copy", "+a1 copy", "build a1", "-a1", "-a", "+b copy", "+b1 copy", "build b1", "-b1", "-b", "+a copy",
          "+a1 copy", "build a1", "-a1", "-a"}},
        {"an ancestor after its descendant",
         {s.a2x.get(), s.a.get()},
         {"+a copy", "+a2 copy", "build a2x", "-a2", "build a", "-a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(s.run(c.nodes), c.order);
    }
    s.run({});
    EXPECT_EQ(g_order, (std::vector<std::string>{"reset a", "reset a1", "reset a2", "reset b", "reset b1"}))
        << "every custom-order node below the root, not the root";
}

TEST(CustomOrderConstruction, NodesOutsideTheRootAreSkippedAndAThrowLeavesEveryScope)
{
    CustomOrderScene s;
    ScopePtr stray(new ScopeNode("stray"));
    ScopePtr strayChild(new ScopeNode("strayChild"));
    stray->addChild(strayChild.get());
    EXPECT_EQ(s.run({s.a1.get(), strayChild.get(), s.phase.get(), nullptr, s.b1.get()}),
              (std::vector<std::string>{"+a copy", "+a1 copy", "build a1", "-a1", "-a", "build phase", "+b copy",
                                        "+b1 copy", "build b1", "-b1", "-b"}));

    s.a2->throws = true;
    g_order.clear();
    SRenderTreeContext context;
    EXPECT_THROW(constructInCustomOrder(context, s.phase.get(), {s.a1.get(), s.a2.get()}), std::runtime_error);
    EXPECT_EQ(std::vector<std::string>(g_order.end() - 3, g_order.end()),
              (std::vector<std::string>{"build a2", "-a2", "-a"}));
}

TEST(CustomOrderConstruction, ProjectNodesAppendOneCopyOfTheirWorldMatrixNodePerRun)
{
    ProjectView view;
    boost::intrusive_ptr<ISceneNode> phase(new ISceneNode);
    boost::intrusive_ptr<ProjectSceneNode> first(new ProjectSceneNode(&view, L"3d"));
    boost::intrusive_ptr<ProjectSceneNode> second(new ProjectSceneNode(&view, L"3d"));
    phase->addChild(first.get());
    phase->addChild(second.get());
    boost::intrusive_ptr<GeometryLeaf> x(new GeometryLeaf), y(new GeometryLeaf), z(new GeometryLeaf);
    first->addChild(x.get());
    first->addChild(y.get());
    second->addChild(z.get());
    RenderPass pass;
    constructInCustomOrder(pass.context, phase.get(), {x.get(), y.get(), z.get(), x.get()});
    std::vector<const ISpecialRenderNode*> appended;
    pass.output.forEach([&appended](ISpecialRenderNode& node) { appended.push_back(&node); });
    ASSERT_EQ(appended.size(), 3u) << "x and y share one entry, z and the second x need one each";
    for (const ISpecialRenderNode* node : appended) {
        EXPECT_NE(node, &first->worldMatrixNode()) << "copies only";
        EXPECT_NE(dynamic_cast<const CWorldMatrixRenderNode*>(node), nullptr);
    }
    EXPECT_EQ(listed(*static_cast<const CWorldMatrixRenderNode*>(appended[0])), 2);
    for (int i : {1, 2})
        EXPECT_EQ(listed(*static_cast<const CWorldMatrixRenderNode*>(appended[std::size_t(i)])), 1);
    EXPECT_EQ(pass.context.vertexList, &pass.outer);
}
