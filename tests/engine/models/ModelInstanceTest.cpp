#include "engine/models/CModelGeometryRenderNode.h"
#include "engine/models/CModelMaterialSceneNode.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelOuterEdgesRenderNode.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CModelSceneInstance.h"
#include "engine/models/ModelMeshNodes.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "tests/engine/scene/TransformTestSupport.h"
#include "tests/engine/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

using rendertest::RecordingRender;
using namespace tme::tmrender;
using transform_test::FixedScene;
using transform_test::RecordingLeaf;
using transform_test::TapProcessor;

namespace {

// A mesh with one triangle primitive over the unit square's corner (0, 0)-(1, 1), outlined.
CModelMesh* TriangleMesh(const char* name, CModelMaterial* material = nullptr)
{
    CModelMesh* mesh = new CModelMesh(name, 1);
    boost::intrusive_ptr<CModelPrimitive> primitive(new CModelPrimitive(Triangles, material));
    std::unique_ptr<ModelPrimitiveGeometry> geometry(new ModelPrimitiveGeometry);
    StreamRef<SVertexStream> positions(new SVertexStream);
    const float xyz[9] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    positions->allocate(3, VertexHasZ);
    std::memcpy(positions->data, xyz, sizeof xyz);
    geometry->setPositions(positions.get());
    geometry->setTriangleRange(Triangles, 0, 3);
    std::unique_ptr<SOwnedPrimitive> edges(new SOwnedPrimitive);
    edges->setIndices16(Lines, {0, 1, 1, 2, 2, 0});
    geometry->setEdgeIndices(std::move(edges));
    primitive->setGeometry(std::move(geometry));
    mesh->addPrimitive(primitive.get());
    mesh->computeOutline();
    return mesh;
}

// The scene-graph tree below `node` as text: one letter per kind (S scene instance, N node
// instance, M mesh node, P primitive node, ? other), children in parentheses.
std::string Shape(const ISceneNode& node)
{
    std::string text = dynamic_cast<const CModelSceneInstance*>(&node)      ? "S"
                       : dynamic_cast<const CModelNodeInstance*>(&node)     ? "N"
                       : dynamic_cast<const CModelMeshSceneNode*>(&node)    ? "M"
                       : dynamic_cast<const CModelPrimitiveSceneNode*>(&node) ? "P"
                                                                              : "?";
    std::string children;
    for (const ISceneNode* child = node.getFirstChild(); child; child = child->getNextSibling())
        children += Shape(*child);
    return children.empty() ? text : text + "(" + children + ")";
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

float* Translation(float x, float y, float z, float* m)
{
    std::memcpy(m, kIdentity, sizeof kIdentity);
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

} // namespace

TEST(ModelInstances, MirrorTheModelsNodeTree)
{
    // A model without nodes: every mesh of the model directly under the instance.
    boost::intrusive_ptr<CModelScene> flat(new CModelScene(0, 2));
    flat->addMesh(TriangleMesh("a"));
    flat->addMesh(TriangleMesh("b"));
    boost::intrusive_ptr<CModelSceneInstance> flatInstance(flat->createInstance(kIdentity));
    EXPECT_EQ(Shape(*flatInstance), "S(M(P)M(P))");

    // One top-level node with one mesh: the scene's own node, then the top-level node.
    boost::intrusive_ptr<CModelScene> nested(new CModelScene(0, 2));
    CModelMesh* mesh = TriangleMesh("m");
    nested->addMesh(mesh);
    CModelNode* top = nested->createNode();
    top->attachMesh(mesh);
    top->attachMesh(mesh);
    nested->setCurrentNode(top);
    nested->createNode()->attachMesh(mesh);
    nested->leaveCurrentNode();
    boost::intrusive_ptr<CModelSceneInstance> instance(nested->createInstance(kIdentity));
    EXPECT_EQ(Shape(*instance), "S(N(N(M(P)M(P)N(M(P)))))");
    EXPECT_EQ(instance->typeCode(), 0x500200u);
}

TEST(ModelInstances, MaterialsFollowTheNewestInstance)
{
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(1, 1));
    CModelMaterial* material = new CModelMaterial("walls");
    material->colors = new SColorStream({0xFF808080u, 0xFF000000u});
    scene->addMaterial(material);
    scene->addMesh(TriangleMesh("m", material));
    EXPECT_EQ(material->getRenderNode(), nullptr);

    boost::intrusive_ptr<CModelSceneInstance> first(scene->createInstance(kIdentity));
    boost::intrusive_ptr<CModelSceneInstance> second(scene->createInstance(kIdentity));
    ASSERT_EQ(second->materialNodes.size(), 1u);
    EXPECT_EQ(material->sceneNode.load(), second->materialNodes[0].get());
    EXPECT_EQ(second->findMaterialSceneNode("walls"), second->materialNodes[0].get());
    EXPECT_EQ(second->findMaterialSceneNode("roof"), nullptr);
    // Each instance's outline nodes draw with that instance's material render node.
    const auto* primitive = static_cast<const CModelPrimitiveSceneNode*>(first->getFirstChild()->getFirstChild());
    EXPECT_EQ(primitive->outerEdgesNode->material, first->materialNodes[0]->renderNode());
    second.reset();
    EXPECT_EQ(material->sceneNode.load(), nullptr);
}

TEST(ModelInstances, ScopesPlaceCullAndRestore)
{
    FixedScene view; // visible area (-10, -20)-(30, 40)
    float world[16];
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 1));
    scene->addMesh(TriangleMesh("m"));
    scene->createNode()->attachMesh(scene->meshList[0].get());
    boost::intrusive_ptr<CModelSceneInstance> instance(scene->createInstance(Translation(5, 6, 0, world)));
    auto* topInstance = static_cast<CModelNodeInstance*>(instance->getFirstChild()->getFirstChild());
    RecordingLeaf* leaf = new RecordingLeaf;
    topInstance->addChild(leaf);

    CSpecialRenderNodeList phase;
    SRenderTreeContext context;
    context.sceneContext = &view;
    context.renderList = &phase;
    const float before[4] = {1, 2, 3, 4};
    std::memcpy(context.visibleRect, before, sizeof before);
    instance->constructRenderTree(context);

    // The phase list holds the instance's render node; inside, the node render nodes nest and
    // the mesh render node holds the faces' node (pass 0), then the outline node (pass 1).
    ASSERT_EQ(phase.head, instance->renderNode);
    auto* sceneNodeRender = static_cast<CModelNodeRenderNode*>(instance->renderNode->head);
    ASSERT_NE(sceneNodeRender, nullptr);
    auto* topRender = static_cast<CModelNodeRenderNode*>(sceneNodeRender->head);
    ASSERT_EQ(topRender, topInstance->renderNode);
    auto* meshRender = dynamic_cast<CModelMeshRenderNode*>(topRender->head);
    ASSERT_NE(meshRender, nullptr);
    ASSERT_NE(dynamic_cast<CModelGeometryRenderNode*>(meshRender->head), nullptr);
    EXPECT_NE(dynamic_cast<CModelOuterEdgesRenderNode*>(meshRender->head->next), nullptr);

    // The leaf saw the visible area moved into the model's coordinates.
    ASSERT_EQ(leaf->rendered.size(), 1u);
    EXPECT_EQ(std::vector<float>(leaf->rendered[0].visibleRect, leaf->rendered[0].visibleRect + 4),
              (std::vector<float>{-15, -26, 25, 34}));
    EXPECT_EQ(std::vector<float>(context.visibleRect, context.visibleRect + 4), std::vector<float>(before, before + 4));
    EXPECT_EQ(context.modelRenderList, nullptr);

    // Placed far away, the mesh is culled: its render node is not appended.
    phase.clear();
    boost::intrusive_ptr<CModelSceneInstance> far(scene->createInstance(Translation(500, 0, 0, world)));
    far->constructRenderTree(context);
    auto* farTop = static_cast<CModelNodeRenderNode*>(
        static_cast<CModelNodeRenderNode*>(far->renderNode->head)->head);
    EXPECT_TRUE(farTop->empty());

    // A hidden instance still places its (empty) render node; without a phase list, nothing.
    phase.clear();
    instance->flags |= 2;
    instance->constructRenderTree(context);
    EXPECT_EQ(phase.head, instance->renderNode);
    EXPECT_TRUE(instance->renderNode->empty());
    phase.clear();
    SRenderTreeContext noList;
    instance->constructRenderTree(noList);
    EXPECT_TRUE(phase.empty());
}

TEST(ModelInstances, TapsAreTestedInTheModelsCoordinates)
{
    float world[16];
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 0));
    CModelNode* top = scene->createNode();
    float lift[16];
    top->setMatrix(Translation(0, 0, 2, lift));
    boost::intrusive_ptr<CModelSceneInstance> instance(scene->createInstance(Translation(0, 0, 5, world)));
    RecordingLeaf* leaf = new RecordingLeaf;
    instance->getFirstChild()->getFirstChild()->addChild(leaf);

    TapProcessor processor;
    processor.modelMatrices.push_back(tmmath::IdentityMatrix);
    processor.inverseModelMatrices.push_back(tmmath::IdentityMatrix);
    EXPECT_FALSE(instance->hitTest(processor));
    ASSERT_EQ(leaf->shapes.size(), 1u);
    // The apex (0, 0, 10) comes down by the placement (5) and by the node's own matrix (2).
    EXPECT_NEAR(leaf->shapes[0].at(IIdentifyProcessor::identified_geometry).apex.z, 3.0f, 1e-5f);
    EXPECT_NEAR(leaf->models.at(0)[14], 7.0f, 1e-5f);
    EXPECT_TRUE(processor.shapeStack.empty());
    EXPECT_EQ(processor.modelMatrices.size(), 1u);
}

TEST(ModelOutlines, DrawTheSecondMaterialColourOnBothPaths)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    const float xy[6] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f};
    stream->allocate(3, 0);
    std::memcpy(stream->data, xy, sizeof xy);
    std::unique_ptr<SOwnedPrimitive> lines(new SOwnedPrimitive);
    lines->setIndices16(Lines, {0, 1, 1, 2});

    struct Case
    {
        std::vector<std::uint32_t> colours;
        bool drawn;
    };
    const Case cases[] = {{{0xFF00FF00u, 0xFFFF0000u}, true}, {{0xFF00FF00u}, false}};
    for (const Case& c : cases) {
        CModelOuterEdgesRenderNode* node = new CModelOuterEdgesRenderNode(stream.get());
        ++node->refCount;
        node->setOutline(lines.get());
        CModelMaterialRenderNode* material = new CModelMaterialRenderNode;
        material->setColorStream(new SColorStream(c.colours));
        node->setMaterial(material);

        RecordingRender renderer;
        node->draw(&renderer);
        const std::string calls = renderer.take();
        EXPECT_EQ(calls.find("drawPrimitiveWithStreamColor") != std::string::npos, c.drawn) << calls;
        EXPECT_EQ(calls.find("setDepthMode 1") != std::string::npos, c.drawn) << calls;

        CBRFrameBufferARGB frame(16, 16);
        CBRRenderContext context(false);
        context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
        node->drawSoftware(context);
        int red = 0;
        for (int row = 0; row < 16; ++row)
            for (int column = 0; column < 16; ++column)
                red += ((frame.pixelAt(row, column) >> 16) & 0xFFu) > 0x40u; // lines are anti-aliased
        EXPECT_EQ(red > 0, c.drawn);
        dropRenderNodeCount(node);
    }

    // The outline is the node's own copy; a clone copies the vertices and draws without material.
    CModelOuterEdgesRenderNode* node = new CModelOuterEdgesRenderNode(stream.get());
    ++node->refCount;
    node->setOutline(lines.get());
    lines->setIndices16(Lines, {2, 0});
    EXPECT_EQ(node->outline->count, 4u);
    EXPECT_EQ(node->outline->indices16()[0], 0);
    CModelOuterEdgesRenderNode* copy = node->clone();
    ++copy->refCount;
    EXPECT_NE(copy->stream, node->stream);
    EXPECT_EQ(copy->material, nullptr);
    EXPECT_EQ(copy->outline->count, 4u);
    dropRenderNodeCount(copy);
    dropRenderNodeCount(node);
}

namespace {

// The first mesh node of a subtree, depth first.
CModelMeshSceneNode* FirstMeshNode(ISceneNode* node)
{
    if (auto* mesh = dynamic_cast<CModelMeshSceneNode*>(node))
        return mesh;
    for (ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        if (CModelMeshSceneNode* found = FirstMeshNode(child))
            return found;
    return nullptr;
}

// A tap straight down on a point of the map, with a narrow cone; records the hits.
struct MeshTap : TapProcessor
{
    MeshTap(float x, float y) { defaults[identified_geometry] = SIdentifyShape{{x, y, 10}, {0, 0, -1}, 0.9999f}; }
    bool add_hit(std::uint32_t id, std::uint32_t subId, IdentifyiedObjectType, const tmmath::vector3r&, float,
                 float) override
    {
        hits.push_back({id, subId});
        return true;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hits;
};

// A model of one triangle mesh, (0, 0), (1, 0), (1, 1), placed at (10, 20, 3); the instance
// holds the model.
boost::intrusive_ptr<CModelSceneInstance> PlacedTriangle()
{
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 1));
    scene->addMesh(TriangleMesh("m"));
    float world[16];
    return boost::intrusive_ptr<CModelSceneInstance>(scene->createInstance(Translation(10, 20, 3, world)));
}

} // namespace

// A placed mesh is tapped on its faces, not on the rest of its rectangle, and not while it is
// marked not identifiable; its footprint and height follow the placement of the model.
TEST(ModelMeshes, TapsMeetTheFacesAndFootprintsFollowThePlacement)
{
    const boost::intrusive_ptr<CModelSceneInstance> instance = PlacedTriangle();
    CModelMeshSceneNode* mesh = FirstMeshNode(instance.get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(ISceneNode::passesFor(mesh->typeCode(), IGraphicsSceneNode::type_code));

    struct Case
    {
        float x, y;
        bool identifiable;
        bool hit;
    };
    // The triangle (0, 0), (1, 0), (1, 1) lies at (10, 20)-(11, 21) on the map.
    const Case cases[] = {{10.8f, 20.2f, true, true}, {10.2f, 20.8f, true, false}, {10.8f, 20.2f, false, false},
                          {12.5f, 20.2f, true, false}};
    MeshTap before(10.8f, 20.2f);
    EXPECT_FALSE(instance->hitTest(before)); // no identity yet
    mesh->setIdentifier(7, 9, IIdentifyProcessor::identified_geometry);
    for (const Case& c : cases) {
        mesh->flags = c.identifiable ? 0u : 0x10u;
        MeshTap tap(c.x, c.y);
        EXPECT_EQ(instance->hitTest(tap), c.hit) << c.x << " " << c.y;
        EXPECT_EQ(tap.hits.size(), c.hit ? 1u : 0u);
        if (c.hit)
            EXPECT_EQ(tap.hits[0], std::make_pair(7u, 9u));
    }
    mesh->flags = 0;

    ASSERT_TRUE(mesh->computeFootprint());
    const std::vector<tmmath::vector2r>& footprint = mesh->getFootprint();
    ASSERT_EQ(footprint.size(), 3u);
    for (const tmmath::vector2r& p : footprint)
        EXPECT_TRUE((p.x == 10 && p.y == 20) || (p.x == 11 && p.y == 20) || (p.x == 11 && p.y == 21)) << p.x << " " << p.y;
    EXPECT_FLOAT_EQ(mesh->getHeight(), 3.0f);
    const tmmath::rect2r bounds = mesh->getProjectBoundRect();
    EXPECT_EQ(std::vector<float>({bounds.minX, bounds.minY, bounds.maxX, bounds.maxY}),
              std::vector<float>({10, 20, 11, 21}));
}

namespace {

// A tap made in a given viewport.
struct MeshTapInView : MeshTap
{
    MeshTapInView(float x, float y, const ISceneViewPort* view) : MeshTap(x, y), view(view) {}
    const ISceneViewPort* getViewPort() const override { return view; }
    const ISceneViewPort* view;
};

} // namespace

// A mesh is built and tapped only while the view's clearance is above its top (3 here, where the
// placement lifts it), or always when it is always visible.
TEST(ModelMeshes, TheViewMustKeepClearOfTheirTop)
{
    const boost::intrusive_ptr<CModelSceneInstance> instance = PlacedTriangle();
    CModelMeshSceneNode* mesh = FirstMeshNode(instance.get());
    ASSERT_NE(mesh, nullptr);
    mesh->setIdentifier(7, 9, IIdentifyProcessor::identified_geometry);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        float clearance;
        bool alwaysVisible;
        bool shown;
    } cases[] = {{3.5f, false, true}, {3.0f, false, false}, {2.0f, false, false},
                 {nan, false, false}, {2.0f, true, true},   {nan, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clearance << (c.alwaysVisible ? " always" : ""));
        mesh->mesh->alwaysVisible = c.alwaysVisible;
        FixedScene view;
        view.viewClearance = c.clearance;
        CSpecialRenderNodeList phase;
        SRenderTreeContext context;
        context.sceneContext = &view;
        context.renderList = &phase;
        instance->constructRenderTree(context);
        EXPECT_EQ(mesh->renderNode->refCount > 1, c.shown); // the model's list holds it too
        phase.clear();
        MeshTapInView tap(10.8f, 20.2f, &view);
        EXPECT_EQ(instance->hitTest(tap), c.shown);
    }
    // A tap without a viewport is not held back.
    mesh->mesh->alwaysVisible = false;
    MeshTap plain(10.8f, 20.2f);
    EXPECT_TRUE(instance->hitTest(plain));
}
