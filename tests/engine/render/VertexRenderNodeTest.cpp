#include "engine/render/software/CBRRasterDrawer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace rendertest;

TEST(VertexRenderNode, StreamsFromRawData)
{
    CVertexRenderNode none(nullptr, 4, 0, true);
    EXPECT_EQ(none.stream, nullptr);
    std::uint8_t byte = 0;
    CVertexRenderNode empty(&byte, 0, 0, true);
    EXPECT_EQ(empty.stream, nullptr);
    EntryFrame f(8, 8, {0xFFFFFFFF});
    addPrimitive(none, Triangles, 0, 3);
    none.renderSoftware(&f.context);
    EXPECT_EQ(f.changed(), 0);

    // Adopted data is the caller's new[] array; three components give a stride of 12.
    CVertexRenderNode adopted(positions({1, 2, 3, 4, 5, 6}), 2, VertexHasZ, false);
    ASSERT_NE(adopted.stream, nullptr);
    EXPECT_EQ(adopted.stream->stride, 12u);
    EXPECT_EQ(adopted.stream->count, 2u);
    EXPECT_EQ(adopted.stream->referenceCount(), 1);
}

TEST(VertexRenderNode, SetVertexStreamHoldsOneReference)
{
    CVertexRenderNode node;
    auto* stream = new SVertexStream;
    stream->grab();
    node.setVertexStream(stream);
    EXPECT_EQ(stream->referenceCount(), 2);
    node.setVertexStream(stream);
    EXPECT_EQ(stream->referenceCount(), 2);
    node.setVertexStream(nullptr);
    EXPECT_EQ(node.stream, nullptr);
    EXPECT_EQ(stream->referenceCount(), 1);
    stream->drop();
}

TEST(VertexRenderNode, CloneCopiesDeeplyAndShowsEveryPrimitive)
{
    auto node = nodeOf({0, 0, 1, 0, 0, 1, 1, 1}, false);
    node->cullMode = 1;
    node->scale = 2.5f;
    int tag = 0;
    node->associated = &tag;
    auto& first = addIndexed(*node, Triangles, {0, 1, 2}, 3);
    first.hidden = 1;
    auto& second = addPrimitive(*node, LineStrip, 1, 3, -5);
    second.hidden = 1;
    std::unique_ptr<CVertexRenderNode> copy(node->clone());
    ASSERT_NE(copy->stream, node->stream);
    EXPECT_EQ(copy->stream->count, 4u);
    EXPECT_EQ(copy->cullMode, 1);
    EXPECT_EQ(copy->scale, 2.5f);
    EXPECT_EQ(copy->associated, &tag);
    const CPrimitiveRenderNode* a = copy->head;
    ASSERT_NE(a, nullptr);
    const auto* b = static_cast<const CPrimitiveRenderNode*>(a->next);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->hidden, 0);
    EXPECT_EQ(b->hidden, 0);
    EXPECT_EQ(a->colorIndex, 3);
    EXPECT_EQ(b->colorIndex, 0);
    EXPECT_NE(a->data, first.data) << "own index list";
    EXPECT_EQ(a->indices32()[2], 2u);
    EXPECT_EQ(a->refCount, 1);
    node.reset(); // the copy stands alone
    EXPECT_EQ(copy->head->indices32()[1], 1u);
}

TEST(VertexRenderNode, ClearChildrenDeletesWhatNoListHolds)
{
    auto node = nodeOf({0, 0}, false);
    auto* shared = new CPrimitiveRenderNode(Points, 0, 1);
    node->pushBack(shared);
    CPrimitiveRenderNodeList other;
    other.pushBack(shared);
    EXPECT_EQ(shared->refCount, 2);
    node->clear();
    EXPECT_EQ(node->head, nullptr);
    EXPECT_EQ(node->tail, nullptr);
    EXPECT_EQ(shared->refCount, 1) << "still held by the other list";
}

namespace {

// Records where rasters would be drawn.
class RecordingDrawer : public CBRRasterDrawer
{
public:
    void drawAt(const float point[2]) override { points.emplace_back(point[0], point[1]); }
    std::vector<std::pair<float, float>> points;
};

} // namespace

TEST(VertexRenderNode, RastersAtTheVisiblePointsOnly)
{
    auto node = nodeOf({0, 0, 1, 0, 2, 2, 3, -1}, false);
    addPrimitive(*node, Points, 1, 2);
    addIndexed(*node, Points, {3, 0});
    addPrimitive(*node, Lines, 0, 2);            // not points
    addPrimitive(*node, Points, 0, 1).hidden = 1; // hidden
    addPrimitive(*node, Points, 3, 2);           // vertex 4 does not exist
    RecordingDrawer drawer;
    drawer.xScale = 10;
    drawer.xOffset = 100;
    drawer.yScale = -10;
    drawer.yOffset = 50;
    node->drawRastersAtVertices(drawer);
    const std::vector<std::pair<float, float>> expected = {{110, 50}, {120, 30}, {130, 60}, {100, 50}};
    EXPECT_EQ(drawer.points, expected);
}

TEST(RasterDrawer, ProjectsWithTheCombinedMatrixAndDividesByW)
{
    CBRRasterDrawer drawer;
    drawer.xScale = 100;
    drawer.xOffset = 50;
    drawer.yScale = 10;
    drawer.yOffset = 5;
    const float point3[3] = {1, 2, 3};
    float out[2];
    drawer.project3D(point3, out);
    EXPECT_FLOAT_EQ(out[0], 150);
    EXPECT_FLOAT_EQ(out[1], 25);
    drawer.combined.m[15] = 2; // w = 2
    drawer.project3D(point3, out);
    EXPECT_FLOAT_EQ(out[0], 100);
    EXPECT_FLOAT_EQ(out[1], 15);
    drawer.combined.m[15] = 0; // w = 0: the largest float
    const float origin[2] = {0, 0};
    drawer.project2D(origin, out);
    EXPECT_FLOAT_EQ(out[0], 50);
}
