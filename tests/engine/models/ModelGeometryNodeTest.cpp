#include "engine/models/CModelGeometryRenderNode.h"
#include "engine/models/CModelPrimitive.h"
#include "engine/models/ModelMeshNodes.h"
#include "engine/models/ModelRenderNodes.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"
#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "tests/engine/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using rendertest::RecordingRender;
using namespace tme::tmrender;

namespace {

// The square (-0.5, -0.5)-(0.5, 0.5) as four vertices, counter-clockwise in clip space; with z when
// `format` has it. The identity frame maps clip y onto rows going down, so on the target they run
// clockwise.
StreamRef<SVertexStream> SquareCorners(std::uint32_t format)
{
    StreamRef<SVertexStream> stream(new SVertexStream);
    const float xy[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    stream->allocate(4, format);
    for (int i = 0; i < 4; ++i) {
        const float xyz[3] = {xy[i][0], xy[i][1], 0.0f};
        std::memcpy(stream->data + i * stream->stride, xyz, (format & VertexHasZ) ? 12 : 8);
    }
    return stream;
}

// A renderer whose vector and colour arrays exist, so that the programs they select can be seen.
class StreamArrayRender : public RecordingRender
{
public:
    glesv2::IVertexAttribArray* createVectorArray(const SVectorStream* stream, int usage) override
    {
        RecordingRender::createVectorArray(stream, usage);
        return new rendertest::RecordedArray(&arrays, &calls);
    }
    glesv2::IVertexAttribArray* createColorArray(const SColorStream* stream, int usage) override
    {
        RecordingRender::createColorArray(stream, usage);
        return new rendertest::RecordedArray(&arrays, &calls);
    }
};

CModelGeometryRenderNode* CountedNode(const CGraphicsPrimitive& faces, SVertexStream* positions)
{
    CModelGeometryRenderNode* node = new CModelGeometryRenderNode(faces, positions);
    ++node->refCount;
    return node;
}

CModelMaterialRenderNode* ColouredMaterial(std::uint32_t argb)
{
    CModelMaterialRenderNode* material = new CModelMaterialRenderNode;
    material->setColorStream(new SColorStream({argb}));
    return material;
}

// Draws `node` in software into a cleared 16 × 16 frame (with or without depth) and counts the
// pixels changed.
int PixelsDrawn(CModelGeometryRenderNode& node, bool depth, SColorStream* targetColours = nullptr,
                std::uint32_t* centre = nullptr)
{
    std::unique_ptr<CBRFrameBufferARGB> frame(depth ? new CBRFrameBufferARGBD(16, 16) : new CBRFrameBufferARGB(16, 16));
    frame->clearColour(0);
    if (depth)
        frame->clearDepth();
    CBRRenderContext context(depth);
    context.beginFrame(frame.get(), tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
    context.pixelShader->setColorStream(targetColours);
    node.drawSoftware(context);
    int drawn = 0;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            drawn += frame->pixelAt(row, column) != 0;
    if (centre)
        *centre = frame->pixelAt(8, 8);
    return drawn;
}

} // namespace

// Textured faces use the texture program, coloured ones the vertex-colour program; faces with
// neither apply their material and draw nothing. Arrays are made once, from the first streams.
TEST(ModelGeometryNodes, GlProgramFollowsTheStreams)
{
    const StreamRef<SVertexStream> positions = SquareCorners(VertexHasZ);
    SOwnedPrimitive faces;
    faces.setRange(TriangleFan, 0, 4);
    struct Case
    {
        bool texCoords, colours;
        const char* program; // null: nothing drawn
    };
    const Case cases[] = {{true, true, "useProgramWithArrays 1"},
                          {false, true, "useProgramWithArrays 2"},
                          {false, false, nullptr}};
    for (const Case& c : cases) {
        CModelGeometryRenderNode* node = CountedNode(faces, positions.get());
        node->setMaterial(ColouredMaterial(0xFF336699u));
        StreamRef<SVectorStream> uv(new SVectorStream);
        const float uvs[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        uv->assign(const_cast<float*>(uvs), 4, 4, true);
        if (c.texCoords)
            node->setTextureCoordinates(uv.get());
        if (c.colours)
            node->setColors(new SColorStream({1, 2, 3, 4}));
        StreamArrayRender renderer;
        node->draw(&renderer);
        const std::string first = renderer.take();
        EXPECT_NE(first.find("setDepthMode"), std::string::npos) << first; // the material's state
        EXPECT_EQ(first.find("createVertexArray 1") != std::string::npos, true) << first;
        if (c.program) {
            EXPECT_NE(first.find(std::string(c.program) + "; setCullMode 2; drawPrimitiveWithStreamColor 0"),
                      std::string::npos)
                << first;
        } else {
            EXPECT_EQ(first.find("drawPrimitive"), std::string::npos) << first;
        }
        // A second draw, after the coordinates were replaced, makes no array.
        if (c.texCoords) {
            StreamRef<SVectorStream> other(new SVectorStream);
            other->copyFrom(*uv);
            node->setTextureCoordinates(other.get());
        }
        node->draw(&renderer);
        const std::string second = renderer.take();
        EXPECT_EQ(second.find("Array 1"), std::string::npos) << second;
        dropRenderNodeCount(node);
    }
}

// In software: faces with z are culled unless they run counter-clockwise on the target, flat
// faces draw either way; the material's first colour is written opaque through the
// full coverage of an untextured face; a target without depth, or no colour at all, draws nothing.
TEST(ModelGeometryNodes, SoftwareFacesCullDepthAndColour)
{
    struct Case
    {
        std::uint32_t format;
        bool reversed;
        bool depth;
        bool material;
        int drawn;
    };
    const Case cases[] = {
        {VertexHasZ, true, true, true, 64}, {VertexHasZ, false, true, true, 0}, {0, false, true, true, 64},
        {0, true, true, true, 64},          {VertexHasZ, true, false, true, 0}, {VertexHasZ, true, true, false, 0},
    };
    for (const Case& c : cases) {
        const StreamRef<SVertexStream> positions = SquareCorners(c.format);
        SOwnedPrimitive faces;
        if (c.reversed)
            faces.setIndices16(Triangles, {0, 2, 1, 0, 3, 2});
        else
            faces.setIndices16(Triangles, {0, 1, 2, 0, 2, 3});
        CModelGeometryRenderNode* node = CountedNode(faces, positions.get());
        if (c.material)
            node->setMaterial(ColouredMaterial(0xFF4080C0u));
        std::uint32_t centre = 0;
        EXPECT_EQ(PixelsDrawn(*node, c.depth, nullptr, &centre), c.drawn)
            << c.format << " " << c.reversed << " " << c.depth << " " << c.material;
        if (c.drawn)
            EXPECT_EQ(centre, 0xFF3F7FBFu); // each channel scaled by 255/256
        dropRenderNodeCount(node);
    }
}

// A clone owns its indices and streams and has no material: it draws in the target's colour.
// Indices beyond the positions are passed over.
TEST(ModelGeometryNodes, ClonesOwnTheirDataAndDrawInTheTargetColour)
{
    const StreamRef<SVertexStream> positions = SquareCorners(VertexHasZ);
    SOwnedPrimitive faces;
    faces.setIndices16(Triangles, {0, 2, 1, 0, 3, 2, 0, 3, 9});
    CModelGeometryRenderNode* node = CountedNode(faces, positions.get());
    node->setMaterial(ColouredMaterial(0xFF4080C0u));
    CModelGeometryRenderNode* copy = node->clone();
    ++copy->refCount;
    EXPECT_EQ(copy->material, nullptr);
    EXPECT_NE(copy->positions.get(), node->positions.get());
    EXPECT_NE(copy->faces.indices16(), node->faces.indices16());
    dropRenderNodeCount(node);
    EXPECT_EQ(copy->faces.indices16()[8], 9);

    StreamRef<SColorStream> targetColours(new SColorStream({0xFF00FF00u}));
    std::uint32_t centre = 0;
    EXPECT_EQ(PixelsDrawn(*copy, true, targetColours.get(), &centre), 64);
    EXPECT_EQ(centre, 0xFF00FE00u);
    EXPECT_EQ(PixelsDrawn(*copy, true), 0); // no colour anywhere
    dropRenderNodeCount(copy);
}

namespace {

// Records the stream each primitive is walked over.
class StreamRecorder : public IScenePrimitiveEnumerator
{
public:
    SVertexStream* vertexStream() override { return stream; }
    void setVertexStream(SVertexStream* value) override { stream = value; }
    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        seen.push_back({stream, primitive->count});
        return true;
    }
    SVertexStream* stream = nullptr;
    std::vector<std::pair<SVertexStream*, std::uint32_t>> seen;
};

} // namespace

// A primitive with a geometry record draws its faces and has an outline node (without edges too);
// one without draws nothing and has none. Walking the geometry's faces leaves the walker's
// stream as it was.
TEST(ModelGeometryNodes, PrimitivesMakeTheirNodesAndWalkTheirOwnPositions)
{
    CModelPrimitive shared(Triangles, nullptr);
    shared.setRange(Triangles, 3, 6);
    ISpecialRenderNode* rangeNode = shared.makeGeometryRenderNode();
    ++rangeNode->refCount;
    ASSERT_NE(dynamic_cast<CModelPrimitiveRenderNode*>(rangeNode), nullptr);
    EXPECT_EQ(static_cast<CModelPrimitiveRenderNode*>(rangeNode)->indices.data, 3u);
    EXPECT_EQ(shared.makeOuterEdgesRenderNode(), nullptr);
    dropRenderNodeCount(rangeNode);

    CModelPrimitive own(Triangles, nullptr);
    std::unique_ptr<ModelPrimitiveGeometry> geometry(new ModelPrimitiveGeometry);
    const StreamRef<SVertexStream> positions = SquareCorners(VertexHasZ);
    geometry->setPositions(positions.get());
    geometry->setTriangleRange(Triangles, 0, 3);
    own.setGeometry(std::move(geometry));
    ISpecialRenderNode* faceNode = own.makeGeometryRenderNode();
    ++faceNode->refCount;
    EXPECT_NE(dynamic_cast<CModelGeometryRenderNode*>(faceNode), nullptr);
    ISpecialRenderNode* edgeNode = own.makeOuterEdgesRenderNode();
    ASSERT_NE(edgeNode, nullptr);
    ++edgeNode->refCount;
    dropRenderNodeCount(faceNode);
    dropRenderNodeCount(edgeNode);

    StreamRef<SVertexStream> meshStream(new SVertexStream);
    StreamRecorder recorder;
    recorder.stream = meshStream.get();
    EXPECT_TRUE(shared.enumerate(&recorder));
    EXPECT_TRUE(own.enumerate(&recorder));
    ASSERT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(recorder.seen[0].first, meshStream.get());
    EXPECT_EQ(recorder.seen[1].first, positions.get());
    EXPECT_EQ(recorder.stream, meshStream.get());
}

// A mesh render node binds the mesh's shared vertices once, with back faces culled, before its
// children; without them it only lets the children draw. Hidden children are skipped.
TEST(ModelGeometryNodes, MeshRenderNodesBindSharedVerticesOnce)
{
    const StreamRef<SVertexStream> shared = SquareCorners(VertexHasZ);
    for (SVertexStream* stream : {shared.get(), static_cast<SVertexStream*>(nullptr)}) {
        CModelMeshRenderNode* mesh = new CModelMeshRenderNode(stream);
        ++mesh->refCount;
        CModelMaterialRenderNode* shown = ColouredMaterial(0xFF000000u);
        CModelMaterialRenderNode* hidden = ColouredMaterial(0xFF000000u);
        mesh->pushBack(shown);
        mesh->pushBack(hidden);
        hidden->hidden = 1;
        RecordingRender renderer;
        mesh->draw(&renderer);
        const std::string first = renderer.take();
        mesh->draw(&renderer);
        const std::string second = renderer.take();
        if (stream) {
            EXPECT_EQ(first.find("createVertexArray 1; useProgramWithArrays 0; setCullMode 1; renderState"), 0u)
                << first;
            EXPECT_EQ(second.find("useProgramWithArrays 0; setCullMode 1"), 0u) << second;
        } else {
            EXPECT_EQ(first.find("useProgram"), std::string::npos) << first;
        }
        // One material state set: the hidden child is not drawn.
        EXPECT_EQ(first.find("setDepthMode"), first.rfind("setDepthMode")) << first;
        dropRenderNodeCount(mesh);
    }
}

// In software a mesh render node loads its shared vertices into the vertex stage, projected
// with w, back faces culled for 3-D vertices only; without them the stage is left as it was.
TEST(ModelGeometryNodes, MeshRenderNodesLoadSharedVerticesInSoftware)
{
    const struct
    {
        std::uint32_t format; // no stream when ~0
        std::int32_t cullMode;
    } cases[] = {{VertexHasZ, 2}, {0u, 0}, {~0u, 7}};
    for (const auto& c : cases) {
        const StreamRef<SVertexStream> shared = c.format == ~0u ? StreamRef<SVertexStream>() : SquareCorners(c.format);
        CModelMeshRenderNode* mesh = new CModelMeshRenderNode(shared.get());
        ++mesh->refCount;
        CBRFrameBufferARGBD frame(8, 8);
        CBRRenderContext software(true);
        tmmath::matrix4r projection = tmmath::IdentityMatrix;
        projection[15] = 2.0f; // w = 2 for every vertex
        software.beginFrame(&frame, projection, tmmath::IdentityMatrix, 0);
        software.vertexStage.cullMode = 7;
        software.vertexStage.vertexCount = 99;
        mesh->drawSoftware(software);
        const CBRVertexShader& stage = software.vertexStage;
        EXPECT_EQ(stage.cullMode, c.cullMode) << c.format;
        if (!shared) {
            EXPECT_EQ(stage.vertexCount, 99u);
        } else {
            ASSERT_EQ(stage.vertexCount, 4u);
            // (0.5, 0.5) over w = 2 is a quarter of the way from the middle to the edge.
            const SBRVertex& corner = stage.vertices[2];
            EXPECT_EQ(corner.inside, 1);
            EXPECT_FLOAT_EQ(corner.clipW, 2.0f);
            EXPECT_FLOAT_EQ(corner.screenX, stage.offsetX + 0.25f * stage.scaleX);
            EXPECT_FLOAT_EQ(corner.screenY, stage.offsetY + 0.25f * stage.scaleY);
        }
        dropRenderNodeCount(mesh);
    }
}
