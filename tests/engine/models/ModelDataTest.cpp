#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "engine/models/CPrimitiveSetWithFlagsSceneNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace tme::tmrender;

namespace {

// A primitive over its own positions (x, y, z per vertex) drawing all of them as triangles.
CModelPrimitive* PrimitiveOver(const std::vector<float>& xyz)
{
    CModelPrimitive* primitive = new CModelPrimitive(Triangles, nullptr);
    std::unique_ptr<ModelPrimitiveGeometry> geometry(new ModelPrimitiveGeometry);
    StreamRef<SVertexStream> positions(new SVertexStream);
    positions->allocate(std::uint32_t(xyz.size() / 3), VertexHasZ);
    if (!xyz.empty())
        std::memcpy(positions->data, xyz.data(), xyz.size() * sizeof(float));
    geometry->setPositions(positions.get());
    geometry->setTriangleRange(Triangles, 0, positions->count);
    primitive->setGeometry(std::move(geometry));
    return primitive;
}

std::vector<float> Outline(const CModelMesh& mesh)
{
    std::vector<float> points;
    for (const auto& point : mesh.outline)
        points.insert(points.end(), {point.x, point.y});
    return points;
}

} // namespace

TEST(ModelScene, NodesStartAtIdentityAndNestThroughTheCursor)
{
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(2, 2));
    CModelNode* a = scene->createNode();
    EXPECT_EQ(std::vector<float>(a->matrix, a->matrix + 16),
              (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(a->referenceCount(), 1); // the parent's list holds the one reference
    scene->setCurrentNode(a);
    CModelNode* first = scene->createNode();
    CModelNode* second = scene->createNode();
    scene->leaveCurrentNode();
    ASSERT_EQ(a->children.size(), 2u);
    EXPECT_EQ(a->children[0].get(), first);
    EXPECT_EQ(a->children[1].get(), second);
    EXPECT_EQ(second->parent, a);
    EXPECT_EQ(scene->currentNode, scene.get());
    scene->leaveCurrentNode();
    EXPECT_EQ(scene->currentNode, scene.get());
}

TEST(ModelScene, MaterialsAndMeshesAreFoundByTheirFirstName)
{
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 0));
    CModelMaterial* first = new CModelMaterial("brick");
    scene->addMaterial(first);
    scene->addMaterial(new CModelMaterial("brick"));
    scene->addMaterial(nullptr);
    scene->addMesh(new CModelMesh("walls", 0));
    scene->addMesh(nullptr);
    EXPECT_EQ(scene->materials.size(), 2u);
    EXPECT_EQ(scene->findMaterial("brick"), first);
    EXPECT_EQ(scene->findMaterial("glass"), nullptr);
    EXPECT_EQ(scene->findMaterial(nullptr), nullptr);
    EXPECT_EQ(scene->findMesh("walls"), scene->meshList[0].get());
    EXPECT_EQ(scene->findMesh("roof"), nullptr);
    EXPECT_EQ(first->colors->count, 0u);
    EXPECT_EQ(first->sceneNode.load(), nullptr);
}

TEST(ModelMesh, OutlineIsTheConvexHullSeenFromAbove)
{
    struct Case
    {
        std::vector<float> xyz;
        std::vector<float> outline;
        float bottomZ;
        float topZ;
    };
    const float largest = tmmath::hardfloat::real32_t::Max;
    const Case cases[] = {
        {{1, 1, 0, 1, 1, 5, 1, 1, 2}, {1, 1}, 0, 5},
        {{1, 1, 0, 1, 3, 0, 1, 2, 0}, {1, 1, 1, 3}, 0, 0},
        // A square with a vertex in the middle of each edge: the four corners.
        {{0, 0, 0, 1, 0, 0, 2, 0, 0, 2, 1, 0, 2, 2, 0, 1, 2, 0, 0, 2, 0, 0, 1, 0, 1, 1, 0}, {0, 0, 2, 0, 2, 2, 0, 2}, 0, 0},
        {{0, 0, -3, 1, 0, -1, 0, 1, -2}, {0, 0, 1, 0, 0, 1}, -3, 0},
        {{}, {}, largest, 0},
    };
    for (const Case& c : cases) {
        boost::intrusive_ptr<CModelMesh> mesh(new CModelMesh("m", 1));
        mesh->addPrimitive(PrimitiveOver(c.xyz));
        mesh->addPrimitive(nullptr);
        mesh->computeOutline();
        EXPECT_EQ(Outline(*mesh), c.outline);
        EXPECT_EQ(mesh->bottomZ, c.bottomZ);
        EXPECT_EQ(mesh->topZ, c.topZ);
    }
    // Many columns, each x's lowest and highest y a corner; −0 joins 0.
    std::vector<float> lens{-0.0f, 0, 0};
    for (int i = 0; i < 100; ++i)
        lens.insert(lens.end(), {float(i), float(10000 - i * i), 0, float(i), float(i * i - 10000), 0, float(i), 0, 0});
    boost::intrusive_ptr<CModelMesh> many(new CModelMesh("m", 1));
    many->addPrimitive(PrimitiveOver(lens));
    many->computeOutline();
    EXPECT_EQ(many->outline.size(), 200u);
    EXPECT_EQ(std::vector<float>(many->bounds, many->bounds + 4), (std::vector<float>{0, -10000, 99, 10000}));
    boost::intrusive_ptr<CModelMesh> empty(new CModelMesh("m", 0));
    empty->computeOutline();
    EXPECT_EQ(std::vector<float>(empty->bounds, empty->bounds + 4), (std::vector<float>{largest, largest, -largest, -largest}));
}

TEST(PrimitiveSetsWithFlags, CarryTheirFlagList)
{
    boost::intrusive_ptr<CPrimitiveSetWithFlagsSceneNode> node(new CPrimitiveSetWithFlagsSceneNode);
    EXPECT_EQ(node->typeCode(), 0x4900113u);
    EXPECT_TRUE(node->getPrimitiveFlags().empty());
    node->flags = {1, 0};
    const IMorphAnimatedSceneNode& morph = *node;
    EXPECT_EQ(morph.getPrimitiveFlags(), (std::vector<std::uint32_t>{1, 0}));
    boost::intrusive_ptr<CPrimitiveSetSceneNode> plain(new CPrimitiveSetSceneNode);
    EXPECT_TRUE(static_cast<const IMorphAnimatedSceneNode&>(*plain).getPrimitiveFlags().empty());
}
