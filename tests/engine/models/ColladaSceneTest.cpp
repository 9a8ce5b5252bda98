#include "ColladaTestSupport.h"

#include "engine/io/tmMath.h"
#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"
#include "tools/collada_writer/collada_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using modeltest::ElementReader;
using namespace tme::tmrender;
using namespace tme::tmrender::collada;

namespace {

// Loads documents with a scene unit of 1 metre, without textures.
class Loader
{
public:
    explicit Loader(float metresPerUnit = 1.0f)
        : unit_(metresPerUnit)
        , loader_(nullptr, unit_, nullptr)
    {
    }
    boost::intrusive_ptr<CModelScene> load(const std::string& text)
    {
        iotest::Released<tme::tml::IReadFile> file{iotest::MemoryFile(text)};
        return boost::intrusive_ptr<CModelScene>(loader_.load(file.get(), true));
    }

private:
    tmmath::SpaceUnit unit_;
    ColladaModelLoader loader_;
};

std::string Document(const std::string& asset, const std::string& body)
{
    return "<?xml version='1.0'?><COLLADA version='1.4.1'>" + asset + body + "</COLLADA>";
}

// A geometry of one triangle named `id`.
std::string TriangleGeometry(const std::string& id)
{
    return "<geometry id='" + id + "'><mesh><source id='" + id + "p'><float_array count='9'>0 0 0 1 0 0 0 1 0"
           "</float_array><technique_common><accessor stride='3'/></technique_common></source>"
           "<vertices id='" + id + "v'><input semantic='POSITION' source='#" + id + "p'/></vertices>"
           "<triangles><input semantic='VERTEX' source='#" + id + "v'/><p>0 1 2</p></triangles></mesh></geometry>";
}

std::string Scene(const std::string& nodes, const std::string& libraryNodes = "")
{
    return "<library_geometries>" + TriangleGeometry("g1") + TriangleGeometry("g2") + TriangleGeometry("g3") +
           "</library_geometries>" + (libraryNodes.empty() ? "" : "<library_nodes>" + libraryNodes + "</library_nodes>") +
           "<library_visual_scenes><visual_scene id='Scene'>" + nodes +
           "</visual_scene></library_visual_scenes><scene><instance_visual_scene url='#Scene'/></scene>";
}

// The node tree as text: each node's meshes in brackets, its children in parentheses.
std::string Tree(const CModelNode& node)
{
    std::string text = "[";
    for (const auto& mesh : node.meshes)
        text += mesh->name + (&mesh == &node.meshes.back() ? "" : " ");
    text += "]";
    if (!node.children.empty()) {
        text += "(";
        for (const auto& child : node.children)
            text += Tree(*child);
        text += ")";
    }
    return text;
}

std::size_t CountNodes(const CModelNode& node)
{
    std::size_t count = 1;
    for (const auto& child : node.children)
        count += CountNodes(*child);
    return count;
}

std::size_t Depth(const CModelNode& node)
{
    std::size_t deepest = 0;
    for (const auto& child : node.children)
        deepest = std::max(deepest, Depth(*child));
    return deepest + 1;
}

std::vector<float> Apply(const float* m, std::vector<float> p)
{
    std::vector<float> out(3);
    for (int j = 0; j < 3; ++j)
        out[std::size_t(j)] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
    return out;
}

} // namespace

TEST(ColladaTransforms, NodeMatricesComposeTheirTransforms)
{
    struct Case
    {
        std::string transforms;
        std::vector<float> point;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"<translate>1 2 3</translate>", {0, 0, 0}, {1, 2, 3}},
        {"<translate>10 0 0</translate><scale>2 2 2</scale>", {1, 0, 0}, {12, 0, 0}}, // the last listed applies first
        {"<matrix>1 0 0 5 0 1 0 6 0 0 1 7 0 0 0 1</matrix>", {0, 0, 0}, {5, 6, 7}},
        {"<rotate>0 0 1 90</rotate>", {1, 0, 0}, {0, -1, 0}},
        {"<rotate>0 0 0 45</rotate>", {1, 2, 3}, {1, 2, 3}},
        {"<rotate>0 0 1</rotate>", {1, 2, 3}, {1, 2, 3}},
        {"<lookat>0 0 10 0 0 0 0 1 0</lookat>", {1, 2, 3}, {1, 2, -7}},
        {"<skew>45 0 1 0 1 0 0</skew>", {1, 2, 3}, {1, 2, 3}},
        {"<matrix/>", {1, 2, 3}, {0, 0, 0}},
        {"<scale>2 2</scale>", {1, 1, 1}, {2, 2, 0}},
    };
    Loader loader;
    for (const Case& c : cases) {
        const auto model = loader.load(Document("", Scene("<node>" + c.transforms + "</node>")));
        ASSERT_EQ(model->children.size(), 1u) << c.transforms;
        const std::vector<float> got = Apply(model->children[0]->matrix, c.point);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.transforms;
    }
    const auto empty = loader.load(Document("", Scene("<node><matrix></matrix></node>")));
    EXPECT_EQ(empty->children[0]->matrix[15], 0.0f);
}

TEST(ColladaNodes, ModelNodesFollowChildrenThenInstances)
{
    struct Case
    {
        std::string nodes;
        std::string library;
        std::string tree;
    };
    const Case cases[] = {
        {"<node><translate>1 2 3</translate><instance_geometry url='#g1'/></node>", "", "[]([g1])"},
        {"<node><instance_light url='#l'/></node>", "", "[]"},
        {"<node><node><instance_camera url='#c'/></node></node>", "", "[]([])"},
        {"<node><node><instance_geometry url='#g1'/></node><instance_node url='#lib'/>"
         "<node><instance_geometry url='#g2'/></node></node>",
         "<node id='lib'><instance_geometry url='#g3'/></node>", "[]([]([g1][g2][g3]))"},
        {"<node><instance_node url='#lib'/><instance_node url='#lib'/></node>",
         "<node id='lib'><instance_geometry url='#g1'/><instance_geometry url='#g1'/></node>",
         "[]([]([g1 g1][g1 g1]))"},
        {"<node id='inner'><instance_geometry url='#g1'/></node><node><instance_node url='#inner'/></node>", "",
         "[]([g1][])"},
        {"<node><instance_geometry url='#missing'/></node>", "", "[]([])"},
        {"<node type='JOINT'><instance_geometry url='#g1'/></node><node type='joint'><instance_geometry url='#g2'/></node>",
         "", "[]([g1][g2])"},
    };
    Loader loader;
    for (const Case& c : cases) {
        const auto model = loader.load(Document("", Scene(c.nodes, c.library)));
        EXPECT_EQ(Tree(*model), c.tree) << c.nodes;
        EXPECT_EQ(model->currentNode, model.get());
    }
    // A library node referenced twice shares its meshes.
    const auto shared = loader.load(Document("", Scene(cases[4].nodes, cases[4].library)));
    const CModelNode& parent = *shared->children[0];
    EXPECT_EQ(parent.children[0]->meshes[0], parent.children[1]->meshes[0]);
}

TEST(ColladaDocument, RootTransformCarriesUnitAndUpAxis)
{
    struct Case
    {
        std::string asset;
        float metresPerUnit;
        std::vector<std::pair<int, float>> elements; // the rest is the identity's
    };
    const float s = 0.0254f * (1.0f / 0.5f);
    const Case cases[] = {
        {"<asset><up_axis>Z_UP</up_axis></asset>", 1.0f, {}},
        {"", 1.0f, {}},
        {"<asset><up_axis>Y_UP</up_axis></asset>", 1.0f, {{5, 0.0f}, {10, 0.0f}, {6, -1.0f}, {9, 1.0f}}},
        {"<asset/>", 1.0f, {{5, 0.0f}, {10, 0.0f}, {6, -1.0f}, {9, 1.0f}}},
        {"<asset><up_axis>X_UP</up_axis></asset>", 1.0f, {{0, 0.0f}, {10, 0.0f}, {2, -1.0f}, {8, 1.0f}}},
        {"<asset><unit meter='0.0254'/><up_axis>Z_UP</up_axis></asset>", 0.5f, {{0, s}, {5, s}, {10, s}}},
    };
    for (const Case& c : cases) {
        Loader loader(c.metresPerUnit);
        const auto model = loader.load(Document(c.asset, ""));
        float expected[16];
        std::copy(tmmath::IdentityMatrix.m, tmmath::IdentityMatrix.m + 16, expected);
        for (const auto& element : c.elements)
            expected[element.first] = element.second;
        EXPECT_EQ(std::vector<float>(model->matrix, model->matrix + 16), std::vector<float>(expected, expected + 16))
            << c.asset;
    }
}

TEST(ColladaDocument, ReadsTheFirstOfEachKindFromTheFirstColladaElement)
{
    Loader loader;
    const std::string inner = "<wrapper><other/><COLLADA>" + Scene("<node><instance_geometry url='#g1'/></node>") +
                              "<library_geometries>" + TriangleGeometry("late") + "</library_geometries>"
                              "<library_physics_scenes><physics_scene id='p'/></library_physics_scenes>"
                              "</COLLADA></wrapper>";
    const auto model = loader.load(inner);
    EXPECT_EQ(model->meshList.size(), 3u);
    EXPECT_EQ(model->findMesh("late"), nullptr);
    EXPECT_EQ(Tree(*model), "[]([g1])");

    const auto twoScenes = loader.load(Document("",
        "<library_geometries>" + TriangleGeometry("g1") + TriangleGeometry("g2") + "</library_geometries>"
        "<library_visual_scenes><visual_scene id='Scene'><node><instance_geometry url='#g1'/></node></visual_scene>"
        "<visual_scene id='Scene'><node><instance_geometry url='#g2'/></node></visual_scene></library_visual_scenes>"
        "<scene><instance_visual_scene url='#Scene'/><instance_physics_scene url='#p'/></scene>"));
    EXPECT_EQ(Tree(*twoScenes), "[]([g1])");

    const auto noScene = loader.load(Document("", "<library_geometries>" + TriangleGeometry("g1") + "</library_geometries>"));
    EXPECT_EQ(noScene->meshList.size(), 1u);
    EXPECT_TRUE(noScene->children.empty());

    for (const std::string& nothing : {std::string(), std::string("not xml at all"), std::string("<a><b/></a>")}) {
        const auto empty = loader.load(nothing);
        ASSERT_NE(empty, nullptr);
        EXPECT_TRUE(empty->meshList.empty());
        EXPECT_TRUE(empty->children.empty());
    }
}

TEST(ColladaDocument, TheLoaderKeepsOnlyItsLastModel)
{
    Loader loader;
    boost::intrusive_ptr<CModelScene> first = loader.load(collada_writer::write(collada_writer::house()));
    EXPECT_EQ(first->referenceCount(), 2); // ours and the loader's
    const auto second = loader.load(collada_writer::write(collada_writer::monument()));
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(second->referenceCount(), 2);
}

TEST(ColladaShapes, HouseAndMonumentReadWhole)
{
    Loader loader;
    const auto house = loader.load(collada_writer::write(collada_writer::house()));
    ASSERT_EQ(house->meshList.size(), 2u);
    EXPECT_EQ(Tree(*house), "[]([house-walls house-roof])");
    const CModelMesh& walls = *house->meshList[0];
    EXPECT_TRUE(walls.alwaysVisible); // stands on the ground
    EXPECT_FALSE(house->meshList[1]->alwaysVisible);
    EXPECT_EQ(walls.bottomZ, 0.0f);
    EXPECT_EQ(walls.topZ, 6.0f);
    EXPECT_EQ(std::vector<float>(walls.bounds, walls.bounds + 4), (std::vector<float>{0, 0, 10, 8}));
    EXPECT_EQ(walls.outline.size(), 4u);
    const ModelPrimitiveGeometry& sides = *walls.primitives[0]->geometry;
    EXPECT_EQ(sides.triangles.count, 30u);
    ASSERT_TRUE(sides.edges);
    EXPECT_EQ(sides.edges->count, 2u * 4u); // an open box: the rim of its open top

    const auto monument = loader.load(collada_writer::write(collada_writer::monument()));
    EXPECT_NEAR(monument->matrix[6], -0.01f, 1e-9f);
    EXPECT_NEAR(monument->matrix[9], 0.01f, 1e-9f);
    ASSERT_EQ(monument->meshList.size(), 2u);
    EXPECT_EQ(monument->meshList[1]->topZ, 40.0f); // the mesh keeps the file's axes; the root turns it
    EXPECT_EQ(monument->meshList[1]->primitives[0]->geometry->triangles.mode, TriangleFan);

    // The same documents with comments inside the lists and numbers spelled with exponents.
    collada_writer::Document spelled = collada_writer::house();
    spelled.commentsInLists = true;
    spelled.exponentSpelling = true;
    const auto same = loader.load(collada_writer::write(spelled));
    EXPECT_EQ(Tree(*same), Tree(*house));
    EXPECT_EQ(same->meshList[0]->primitives[0]->geometry->triangles.count, 30u);
}

TEST(ColladaDamage, BrokenDocumentsGiveWhatWasRead)
{
    Loader loader;
    const std::string house = collada_writer::write(collada_writer::house());
    for (std::size_t bytes = 0; bytes < house.size(); bytes += 97) {
        const auto model = loader.load(collada_writer::truncated(house, bytes));
        ASSERT_NE(model, nullptr);
        EXPECT_LE(model->meshList.size(), 2u);
    }

    const auto deep = loader.load(collada_writer::deeplyNested(20000));
    EXPECT_LE(Depth(*deep), std::size_t(CColladaElement::kMaxDepth));
    EXPECT_GT(Depth(*deep), 200u);

    const auto huge = loader.load(collada_writer::hugeCount(2000000000LL));
    ASSERT_EQ(huge->meshList.size(), 1u);

    const auto cycle = loader.load(collada_writer::instanceCycle());
    EXPECT_EQ(Tree(*cycle), "[]([]([house-walls]([])))");

    const auto fanOut = loader.load(collada_writer::instanceFanOut(40));
    EXPECT_LE(CountNodes(*fanOut), std::size_t(SColladaReadState::kNodeBudget) + 1);
}
