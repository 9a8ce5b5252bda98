#include "ColladaTestSupport.h"

#include "engine/models/CModelMesh.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/CModelScene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using modeltest::ElementReader;
using namespace tme::tmrender;
using namespace tme::tmrender::collada;

namespace {

std::string FloatSource(const std::string& id, const std::string& values, int count, const std::string& accessor)
{
    return "<source id='" + id + "'><float_array count='" + std::to_string(count) + "'>" + values +
           "</float_array><technique_common>" + accessor + "</technique_common></source>";
}

std::string Accessor(int stride, int offset = 0)
{
    return "<accessor stride='" + std::to_string(stride) + "' offset='" + std::to_string(offset) + "'/>";
}

std::vector<float> Floats(const SVectorStream* stream)
{
    return stream ? std::vector<float>(stream->data, stream->data + stream->count * stream->components)
                  : std::vector<float>();
}

// A mesh of four vertices (x = 10 × index), three normals and two texture coordinates, with
// `primitives` appended.
std::string MeshText(const std::string& primitives)
{
    return "<mesh>" + FloatSource("pos", "0 0 0 10 0 1 20 0 2 30 0 3", 12, Accessor(3)) +
           FloatSource("nrm", "1 0 0 0 1 0 0 0 1", 9, Accessor(3)) +
           FloatSource("uv", "0.25 0.75 0.5 0.5", 4, Accessor(2)) +
           FloatSource("flat", "1 2 3 4", 4, Accessor(2)) +
           "<vertices id='verts'><input semantic='POSITION' source='#pos'/></vertices>" + primitives + "</mesh>";
}

struct BuiltMesh
{
    boost::intrusive_ptr<CModelScene> scene;
    CModelMesh* mesh = nullptr;

    const CModelPrimitive& primitive(std::size_t i) const { return *mesh->primitives.at(i); }
};

BuiltMesh Build(const std::string& meshText, const std::vector<const char*>& materials = {}, bool outline = true)
{
    ElementReader xml(meshText);
    auto element = xml.read<CColladaMesh>(CColladaMesh::Mesh);
    BuiltMesh built;
    built.scene = new CModelScene(0, 0);
    for (const char* name : materials)
        built.scene->addMaterial(new CModelMaterial(name));
    built.mesh = element->buildModelMesh(*built.scene, "mesh", outline);
    return built;
}

std::vector<float> Positions(const ModelPrimitiveGeometry& geometry)
{
    const SVertexStream* stream = geometry.positions.get();
    std::vector<float> values(stream->count * stream->stride / 4);
    std::memcpy(values.data(), stream->data, values.size() * 4);
    return values;
}

std::vector<int> Edges(const SOwnedPrimitive* edges)
{
    if (!edges)
        return {};
    EXPECT_EQ(edges->indexKind, Indices16);
    EXPECT_EQ(edges->mode, Lines);
    return std::vector<int>(edges->indices16(), edges->indices16() + edges->count);
}

} // namespace

TEST(ColladaSources, VectorStreamsFollowTheAccessor)
{
    struct Case
    {
        std::string values;
        int count;
        int stride;
        int offset;
        std::uint32_t type;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"0 0 0 1 0 0", 6, 3, 0, 7, {0, 0, 0, 1, 0, 0}},
        {"0 0 0 1 0 0", 6, 2, 0, 5, {0, 0, 0, 1, 0, 0}},
        {"0 0 0 1 0 0", 6, 2, 2, 5, {0, 1, 0, 0}},
        {"1 2", 4, 2, 0, 5, {1, 2}},  // values read, not the count
        {"1 2 3 4", 4, 0, 0, 0, {}},  // stride 0 is 1: no stream
        {"1 2 3 4", 4, 4, 0, 0, {}},
        {"1 2 3 4", 4, 2, 4, 0, {}},  // offset at the end of the values
        {"1 2 3 4", 4, 2, -1, 0, {}},
        {"1 2 3 4", 0, 2, 0, 0, {}},  // no count: no values
    };
    for (const Case& c : cases) {
        ElementReader xml(FloatSource("s", c.values, c.count, Accessor(c.stride, c.offset)));
        auto source = xml.read<CColladaSource>();
        SVectorStream* stream = source->getVectorStream();
        EXPECT_EQ(Floats(stream), c.expected) << c.values << " stride " << c.stride << " offset " << c.offset;
        if (stream) {
            EXPECT_EQ(stream->type, c.type);
            EXPECT_EQ(source->getVectorStream(), stream); // made once, kept
        }
    }
}

TEST(ColladaSources, ArraysAccessorsAndOtherStreams)
{
    ElementReader two("<source><float_array count='2'>1 2</float_array><float_array count='2'>3 4</float_array>"
                      "<technique_common><accessor stride='2'/><accessor stride='3'/></technique_common></source>");
    auto first = two.read<CColladaSource>();
    EXPECT_EQ(first->array->floats, (std::vector<float>{1, 2}));
    EXPECT_EQ(first->accessor->stride, 2);

    ElementReader idrefs("<source><IDREF_array count='2'>#a b</IDREF_array></source>");
    auto refs = idrefs.read<CColladaSource>();
    ASSERT_EQ(refs->array->names.size(), 2u);
    EXPECT_STREQ(refs->array->names[0].c_str(), "a");
    EXPECT_EQ(refs->getParamStream(), nullptr); // names have no parameter stream

    ElementReader bools("<source><bool_array count='3'>true false true</bool_array>"
                        "<technique_common><accessor offset='1'/></technique_common></source>");
    auto flags = bools.read<CColladaSource>();
    const SParamStream* params = flags->getParamStream();
    ASSERT_NE(params, nullptr);
    ASSERT_EQ(params->count, 2u); // the offset counts elements, not words
    EXPECT_EQ(params->values[0], 0);
    EXPECT_EQ(params->values[1], 1);

    // One stream per kind: a colour request after a vector request gets colours.
    ElementReader colours(FloatSource("c", "1 0.5 0 0.25 0.5 1", 6, Accessor(3)));
    auto source = colours.read<CColladaSource>();
    ASSERT_NE(source->getVectorStream(), nullptr);
    const SColorStream* stream = source->getColorStream();
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->count, 2u);
    EXPECT_EQ(stream->data[0], 0xFFFF7F00u);
    EXPECT_EQ(stream->data[1], 0xFF3F7FFFu);

    OwnedList<CColladaSource> sources;
    ElementReader ab("<source id='ab'/>");
    sources.push_back(ab.read<CColladaSource>());
    ElementReader a("<source id='a'/>");
    sources.push_back(a.read<CColladaSource>());
    EXPECT_EQ(findById(sources, String("a")), sources[1].get());
}

TEST(ColladaSources, ColourChannelsPackDefinedValues)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, std::uint32_t> cases[] = {{0.0f, 0u},  {1.0f, 255u},          {0.5f, 127u},
                                                     {1.5f, 126u}, {-0.5f, 0u},        {inf, 0u},
                                                     {-inf, 0u},   {std::nanf(""), 0u}, {1e30f, 0u}};
    for (const auto& c : cases)
        EXPECT_EQ(packColorChannel(c.first), c.second) << c.first;
}

TEST(ColladaPrimitives, IndexListsExpandIntoStreams)
{
    const BuiltMesh built = Build(MeshText(
        "<triangles material='m1'><input semantic='VERTEX' source='#verts' offset='0'/>"
        "<input semantic='NORMAL' source='#nrm' offset='1'/><p>0 0 1 1 2 2 3</p></triangles>"
        "<triangles material='#m1'><input semantic='NORMAL' source='#nrm'/><p>2 1</p></triangles>"
        "<triangles><input semantic='VERTEX' source='#verts'/><input semantic='TEXCOORD' source='#uv' offset='1' set='1'/>"
        "<input semantic='TEXCOORD' source='#flat' offset='1' set='0'/><p>0 0 1 1</p></triangles>"
        "<lines><input semantic='VERTEX' source='#verts'/></lines>"),
        {"m1", "m2"});
    ASSERT_NE(built.mesh, nullptr);
    ASSERT_EQ(built.mesh->primitives.size(), 4u);

    const CModelPrimitive& first = built.primitive(0);
    EXPECT_EQ(first.material.get(), built.scene->materials[0].get());
    ASSERT_TRUE(first.geometry);
    EXPECT_EQ(first.geometry->triangles.mode, Triangles);
    EXPECT_EQ(first.geometry->triangles.indexKind, NoIndices);
    EXPECT_EQ(first.geometry->triangles.count, 3u); // 7 values of stride 2: the seventh is ignored
    EXPECT_EQ(first.geometry->positions->format, VertexHasZ);
    EXPECT_EQ(Positions(*first.geometry), (std::vector<float>{0, 0, 0, 10, 0, 1, 20, 0, 2}));
    EXPECT_EQ(Floats(first.geometry->normals.get()), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(first.geometry->normals->type, 7u);

    const CModelPrimitive& second = built.primitive(1);
    EXPECT_EQ(second.material, nullptr); // "#m1" names no material
    ASSERT_TRUE(second.geometry);
    EXPECT_FALSE(second.geometry->positions);
    EXPECT_EQ(Floats(second.geometry->normals.get()), (std::vector<float>{0, 0, 1, 0, 1, 0}));

    const CModelPrimitive& third = built.primitive(2);
    ASSERT_TRUE(third.geometry);
    // The first TEXCOORD input in document order, whatever its set; v becomes 1 − v.
    EXPECT_EQ(Floats(third.geometry->textureCoordinates.get()), (std::vector<float>{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(third.geometry->textureCoordinates->type, 5u);

    const CModelPrimitive& fourth = built.primitive(3);
    EXPECT_FALSE(fourth.geometry);
    EXPECT_EQ(fourth.indices.mode, Lines);
    EXPECT_EQ(fourth.indices.count, 4u); // no p: the mesh's vertices
}

TEST(ColladaPrimitives, LaterListsReplaceEarlierOnesAndBadListsBuildNothing)
{
    struct Case
    {
        const char* lists;
        std::vector<float> positions; // empty: no geometry
    };
    const Case cases[] = {
        {"<p>0 1 2</p><p>1 2 3</p>", {10, 0, 1, 20, 0, 2, 30, 0, 3}},
        {"<p>0 1 2</p><p>1 2 9</p>", {0, 0, 0, 10, 0, 1, 20, 0, 2}}, // a list beyond the vertices builds nothing
        {"<p>0 -1 2</p>", {}},
        {"<p>4 0 1</p>", {}},
    };
    for (const Case& c : cases) {
        const BuiltMesh built =
            Build(MeshText(std::string("<tristrips><input semantic='VERTEX' source='#verts'/>") + c.lists + "</tristrips>"));
        const CModelPrimitive& primitive = built.primitive(0);
        EXPECT_EQ(primitive.indices.mode, TriangleStrip);
        if (c.positions.empty()) {
            EXPECT_FALSE(primitive.geometry) << c.lists;
            continue;
        }
        ASSERT_TRUE(primitive.geometry) << c.lists;
        EXPECT_EQ(Positions(*primitive.geometry), c.positions) << c.lists;
    }

    // A two-component normal source: the missing component is 0; an index beyond it builds nothing.
    const BuiltMesh flat = Build(MeshText("<triangles><input semantic='NORMAL' source='#flat'/><p>1 0 1</p></triangles>"
                                          "<triangles><input semantic='NORMAL' source='#flat'/><p>0 1 2</p></triangles>"));
    ASSERT_TRUE(flat.primitive(0).geometry);
    EXPECT_EQ(Floats(flat.primitive(0).geometry->normals.get()), (std::vector<float>{3, 4, 0, 1, 2, 0, 3, 4, 0}));
    EXPECT_FALSE(flat.primitive(1).geometry);
}

TEST(ColladaPrimitives, PolygonsAndPolylistsAreReadButBuildNoGeometry)
{
    ElementReader xml("<polygons material='m'><input semantic='VERTEX' source='#v'/>"
                      "<ph><p>0 1 2 3</p><h>4 5 6</h><h>7 8 9</h><p>9</p></ph><ph><p>1 2 3</p></ph><p>0 1 2</p></polygons>");
    auto polygons = xml.read<CColladaPolygons>();
    ASSERT_EQ(polygons->polygons.size(), 2u);
    EXPECT_EQ(polygons->polygons[0]->outline, (std::vector<std::int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(polygons->polygons[0]->holes.size(), 2u);
    EXPECT_EQ(polygons->polygons[1]->outline, (std::vector<std::int32_t>{1, 2, 3}));

    const BuiltMesh built = Build(MeshText("<polylist material='m'><input semantic='VERTEX' source='#verts'/>"
                                           "<vcount>3</vcount><vcount>4</vcount><p>0 1 2</p></polylist>"
                                           "<polygons><input semantic='VERTEX' source='#verts'/><p>0 1 2</p></polygons>"),
                                  {"m"});
    EXPECT_EQ(built.primitive(0).indices.mode, 10);
    EXPECT_EQ(built.primitive(0).indices.count, 0u);
    EXPECT_FALSE(built.primitive(0).geometry);
    EXPECT_NE(built.primitive(0).material, nullptr);
    EXPECT_EQ(built.primitive(1).indices.mode, 11);
    EXPECT_FALSE(built.primitive(1).geometry);
}

TEST(ColladaOutlines, EdgesUsedByOneTriangleInKeyOrder)
{
    struct Case
    {
        std::int32_t mode;
        std::vector<std::uint32_t> indices;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {Triangles, {0, 1, 2, 2, 1, 3}, {0, 1, 2, 0, 4, 5, 5, 3}},
        {TriangleStrip, {0, 1, 2, 3}, {0, 1, 2, 0, 3, 1, 2, 3}},
        {TriangleFan, {0, 1, 2, 3}, {0, 1, 3, 0, 1, 2, 2, 3}},
        {TriangleStrip, {0, 1}, {}},
        {TriangleFan, {0}, {}},
        {Triangles, {0, 1}, {}},
        {Lines, {0, 1, 2}, {}},
        // Vertex numbers beyond 16 bits still tell edges apart.
        {Triangles, {0, 1, 65536}, {0, 1, 2, 0, 1, 2}},
        {Triangles, {0, 70000, 5, 5, 70000, 9}, {2, 0, 0, 1, 5, 3, 4, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Edges(buildOutlineIndices(c.mode, c.indices).get()), c.edges) << c.mode << " " << c.indices.size();

    // Outlines come only from VERTEX inputs and only when asked for.
    const std::string triangles = "<triangles><input semantic='VERTEX' source='#verts'/><p>0 1 2</p></triangles>"
                                  "<triangles><input semantic='POSITION' source='#pos'/><p>0 1 2</p></triangles>";
    const BuiltMesh withOutline = Build(MeshText(triangles));
    EXPECT_EQ(Edges(withOutline.primitive(0).geometry->edges.get()), (std::vector<int>{0, 1, 2, 0, 1, 2}));
    EXPECT_FALSE(withOutline.primitive(1).geometry->edges);
    EXPECT_FALSE(Build(MeshText(triangles), {}, false).primitive(0).geometry->edges);
}

TEST(ColladaMeshes, VertexStreamsInterleaveTheVerticesInputs)
{
    struct Case
    {
        std::string sources;
        std::string inputs;
        std::uint32_t format;
        std::uint32_t stride;
        std::vector<std::uint8_t> firstVertex;
    };
    const auto bytes = [](std::vector<float> floats, std::vector<std::uint8_t> tail = {}) {
        std::vector<std::uint8_t> out(floats.size() * 4);
        std::memcpy(out.data(), floats.data(), out.size());
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    const Case cases[] = {
        {FloatSource("p", "1 2 3", 3, Accessor(3)) + FloatSource("n", "0 0 1", 3, Accessor(3)),
         "<input semantic='POSITION' source='#p'/><input semantic='NORMAL' source='#n'/>", 9, 24,
         bytes({1, 2, 3, 0, 0, 1})},
        {FloatSource("p", "1 2", 2, Accessor(2)), "<input semantic='POSITION' source='#p'/>", 0, 8, bytes({1, 2})},
        {FloatSource("p", "1 2", 2, Accessor(2)) + FloatSource("t", "0.5 0.75", 2, Accessor(2)),
         "<input semantic='TEXCOORD' source='#t'/><input semantic='POSITION' source='#p'/>", 4, 16,
         bytes({1, 2, 0.5f, 0.75f})},
        {FloatSource("p", "1 2 3", 3, Accessor(3)) + "<source id='b'><bool_array count='1'>true</bool_array></source>",
         "<input semantic='POSITION' source='#p'/><input semantic='UV' source='#b'/>", 33, 13, bytes({1, 2, 3}, {1})},
        // The first POSITION whose source gives a stream; a lower-case semantic counts as POSITION.
        {FloatSource("bad", "1 2 3 4", 4, Accessor(4)) + FloatSource("p", "5 6 7", 3, Accessor(3)),
         "<input semantic='POSITION' source='#bad'/><input semantic='position' source='#p'/>", 1, 12, bytes({5, 6, 7})},
        // A normal stream shorter than the positions: the vertices it lacks get zeros.
        {FloatSource("p", "1 2 3 4 5 6", 6, Accessor(3)) + FloatSource("n", "0 0 1", 3, Accessor(3)),
         "<input semantic='POSITION' source='#p'/><input semantic='NORMAL' source='#n'/>", 9, 24,
         bytes({1, 2, 3, 0, 0, 1})},
    };
    for (const Case& c : cases) {
        ElementReader xml("<mesh>" + c.sources + "<vertices>" + c.inputs + "</vertices></mesh>");
        auto mesh = xml.read<CColladaMesh>(CColladaMesh::Mesh);
        const SVertexStream* stream = mesh->vertices->buildVertexStream(mesh->sources);
        ASSERT_NE(stream, nullptr) << c.inputs;
        EXPECT_EQ(stream->format, c.format) << c.inputs;
        EXPECT_EQ(stream->stride, c.stride) << c.inputs;
        EXPECT_EQ(std::vector<std::uint8_t>(stream->data, stream->data + stream->stride), c.firstVertex) << c.inputs;
        EXPECT_EQ(mesh->vertices->buildVertexStream(mesh->sources), stream);
    }
    ElementReader last("<mesh>" + FloatSource("p", "1 2 3 4 5 6", 6, Accessor(3)) + FloatSource("n", "0 0 1", 3, Accessor(3)) +
                       "<vertices><input semantic='POSITION' source='#p'/><input semantic='NORMAL' source='#n'/></vertices></mesh>");
    auto mesh = last.read<CColladaMesh>(CColladaMesh::Mesh);
    const SVertexStream* stream = mesh->vertices->buildVertexStream(mesh->sources);
    EXPECT_EQ(std::vector<std::uint8_t>(stream->data + 24, stream->data + 48), bytes({4, 5, 6, 0, 0, 0}));
}

TEST(ColladaMeshes, GeometriesBecomeNamedMeshesAndTheGroundIsMarked)
{
    const auto geometry = [](const char* id, float z) {
        const std::string zs = std::to_string(z);
        return std::string("<geometry id='") + id + "'><mesh>" +
               FloatSource(std::string(id) + "p", "0 0 " + zs + " 1 0 " + zs + " 0 1 " + zs, 9, Accessor(3)) +
               "<vertices id='v'><input semantic='POSITION' source='#" + id + "p'/></vertices>"
               "<triangles><input semantic='VERTEX' source='#v'/><p>0 1 2</p></triangles></mesh></geometry>";
    };
    struct Case
    {
        float heights[3];
        std::vector<bool> marked;
    };
    const Case cases[] = {{{-1, 0, 2}, {true, true, false}}, {{3, 1, 1}, {false, true, false}}};
    for (const Case& c : cases) {
        ElementReader xml("<library_geometries>" + geometry("a", c.heights[0]) + geometry("b", c.heights[1]) +
                          geometry("c", c.heights[2]) + "<geometry id='empty'/></library_geometries>");
        auto library = xml.read<CColladaGeometryLibrary>();
        boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 0));
        library->buildMeshes(*scene, true);
        ASSERT_EQ(scene->meshList.size(), 3u);
        std::vector<bool> marked;
        for (const auto& mesh : scene->meshList)
            marked.push_back(mesh->alwaysVisible);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(scene->findMesh("b"), scene->meshList[1].get());
        EXPECT_EQ(scene->meshList[0]->bottomZ, c.heights[0]);
    }

    ElementReader both("<geometry id='g'><mesh><source id='s'/></mesh><spline><source id='t'/>"
                       "<control_vertices/></spline></geometry>");
    auto first = both.read<CColladaGeometry>();
    EXPECT_EQ(first->mesh->kind, CColladaMesh::Mesh);

    ElementReader spline("<geometry id='g'><spline>" + FloatSource("p", "0 0 0", 3, Accessor(3)) +
                         "<control_vertices><input semantic='POSITION' source='#p'/></control_vertices></spline></geometry>");
    auto curve = spline.read<CColladaGeometry>();
    boost::intrusive_ptr<CModelScene> scene(new CModelScene(0, 0));
    CModelMesh* mesh = curve->mesh->buildModelMesh(*scene, "g", true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->primitives.empty());

    ElementReader empty("<library_geometries/>");
    auto library = empty.read<CColladaGeometryLibrary>();
    library->buildMeshes(*scene, true);
    EXPECT_EQ(scene->meshList.size(), 1u);
}

TEST(ColladaMeshes, FootprintsHoldTheVerticesTheKeptGeometryDraws)
{
    // A square of four vertices (z 0 to 3) and a far vertex 4 (z −5) that only some lists draw.
    const std::string positions = FloatSource("sq", "0 0 0 10 0 1 0 10 2 10 10 3 50 50 -5", 15, Accessor(3)) +
                                  "<vertices id='sqv'><input semantic='POSITION' source='#sq'/></vertices>";
    const auto drawnBy = [](const char* tag, const char* semantic, const char* lists) {
        return std::string("<") + tag + "><input semantic='" + semantic + "' source='" +
               (std::string(semantic) == "VERTEX" ? "#sqv" : "#sq") + "'/>" + lists + "</" + tag + ">";
    };
    struct Case
    {
        std::string primitives;
        std::vector<float> bounds;
        float bottomZ, topZ;
    };
    const Case cases[] = {
        {drawnBy("triangles", "VERTEX", "<p>0 1 3 0 3 2</p>"), {0, 0, 10, 10}, 0, 3},
        {drawnBy("tristrips", "VERTEX", "<p>4 1 2</p><p>0 1 2</p>"), {0, 0, 10, 10}, 0, 2}, // the last list wins
        {drawnBy("tristrips", "VERTEX", "<p>0 1 2</p><p>4 1 9</p>"), {0, 0, 10, 10}, 0, 2}, // a bad list adds nothing
        {drawnBy("triangles", "VERTEX", "<p>0 1 2</p>") + drawnBy("triangles", "POSITION", "<p>4 1 2</p>"),
         {0, 0, 50, 50}, -5, 2},
        {drawnBy("triangles", "VERTEX", "<p>0 1 2</p>") + drawnBy("lines", "VERTEX", ""), {0, 0, 10, 10}, 0, 2},
    };
    const auto flat = [](const CModelMesh& mesh) {
        std::vector<float> points;
        for (const auto& point : mesh.outline)
            points.insert(points.end(), {point.x, point.y});
        return points;
    };
    for (const Case& c : cases) {
        const BuiltMesh built = Build("<mesh>" + positions + c.primitives + "</mesh>");
        ASSERT_NE(built.mesh, nullptr) << c.primitives;
        EXPECT_EQ(std::vector<float>(built.mesh->bounds, built.mesh->bounds + 4), c.bounds) << c.primitives;
        EXPECT_EQ(built.mesh->bottomZ, c.bottomZ) << c.primitives;
        EXPECT_EQ(built.mesh->topZ, c.topZ) << c.primitives;
        // The same footprint as one gathered from every corner the primitives draw.
        const std::vector<float> footprint = flat(*built.mesh);
        built.mesh->computeOutline();
        EXPECT_EQ(flat(*built.mesh), footprint) << c.primitives;
    }
}
