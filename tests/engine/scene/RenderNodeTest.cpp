#include "engine/render/CPrimitiveRenderNode.h"
#include "tests/engine/support/RecordingRender.h"
#include "tests/engine/support/SceneDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace scenetest;

TEST(RenderNodeList, AppendingMakesANodeVisibleAndCountsIt)
{
    std::vector<std::string> log;
    CSpecialRenderNodeList list;
    auto* a = new RecordingSpecialNode(log, "a");
    auto* b = new RecordingSpecialNode(log, "b");
    a->hidden = 1;
    list.pushBack(a);
    list.pushBack(b);
    EXPECT_EQ(a->hidden, 0);
    EXPECT_EQ(a->refCount, 1);
    EXPECT_EQ(list.head, a);
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(list.tail, b);
    EXPECT_EQ(b->next, nullptr);
}

TEST(RenderNodeList, ClearingRunsEachNodesClearBeforeReleasingIt)
{
    std::vector<std::string> log;
    bool keptDeleted = false;
    CSpecialRenderNodeList list;
    auto* kept = new RecordingSpecialNode(log, "kept", &keptDeleted);
    ++kept->refCount; // a scene node caches it as well
    list.pushBack(kept);
    list.pushBack(new RecordingSpecialNode(log, "only"));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.tail, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"kept.clear", "only.clear", "only.destroyed"}));
    EXPECT_FALSE(keptDeleted);
    EXPECT_EQ(kept->next, nullptr);
    EXPECT_EQ(kept->refCount, 1);
    delete kept;
}

TEST(RenderNodeList, ClearingAMatrixNodeReleasesItsVertexNodesDepthFirst)
{
    std::vector<std::string> log;
    CSpecialRenderNodeList list;
    auto* matrix = new RecordingSpecialNode(log, "m");
    auto* vertices = new CVertexRenderNode(static_cast<SVertexStream*>(nullptr));
    vertices->pushBack(new CPrimitiveRenderNode(Points, 0, 1));
    matrix->pushBack(vertices);
    list.pushBack(matrix);
    list.clear(); // leaks of the vertex or primitive node would show under ASan
    EXPECT_EQ(log, (std::vector<std::string>{"m.clear", "m.destroyed"}));
}

TEST(PrimitiveRenderNode, ConstructorsFillThePrimitive)
{
    const std::uint16_t shorts[] = {4, 5, 6};
    const std::uint32_t longs[] = {70000, 1};
    CPrimitiveRenderNode range(TriangleFan, 2, 5);
    EXPECT_EQ(range.indexKind, NoIndices);
    EXPECT_EQ(range.mode, TriangleFan);
    EXPECT_EQ(range.data, 2u);
    EXPECT_EQ(range.count, 5u);
    EXPECT_EQ(range.flags, 0u);
    EXPECT_EQ(range.colorIndex, 0);
    EXPECT_EQ(range.refCount, 0);

    CPrimitiveRenderNode copied16(Lines, shorts, 3, true);
    EXPECT_EQ(copied16.indexKind, Indices16);
    EXPECT_NE(copied16.indices16(), shorts);
    EXPECT_EQ(copied16.indices16()[2], 6);
    CPrimitiveRenderNode copied32(Lines, longs, 2, true);
    EXPECT_EQ(copied32.indexKind, Indices32);
    EXPECT_EQ(copied32.indices32()[0], 70000u);

    for (const std::uint16_t* source : {static_cast<const std::uint16_t*>(nullptr), shorts}) {
        CPrimitiveRenderNode empty(Lines, source, source ? 0 : 3, true); // nothing to copy
        EXPECT_EQ(empty.data, 0u);
    }

    auto* adopted = new std::uint16_t[2]{1, 2};
    CPrimitiveRenderNode owner(Lines, adopted, 2, false); // frees the array (checked by ASan)
    EXPECT_EQ(owner.indices16(), adopted);
}

TEST(PrimitiveRenderNode, CopiesOwnTheirIndicesAndKeepAValidColourIndex)
{
    const std::uint32_t longs[] = {3, 2, 1};
    CPrimitiveRenderNode source(Triangles, longs, 3, true);
    source.flags = 0x5;
    for (int colour : {7, -1}) {
        source.colorIndex = colour;
        std::unique_ptr<CPrimitiveRenderNode> copy(CPrimitiveRenderNode::copyOf(source));
        EXPECT_NE(copy->indices32(), source.indices32());
        EXPECT_EQ(copy->indices32()[1], 2u);
        EXPECT_EQ(copy->flags, 0x5u);
        EXPECT_EQ(copy->colorIndex, colour < 0 ? 0 : colour);
    }
    CGraphicsPrimitive range;
    range.mode = Points;
    range.data = 9;
    range.count = 1;
    CPrimitiveRenderNode fromRange(range);
    EXPECT_EQ(fromRange.data, 9u);
}

TEST(PrimitiveRenderNode, DrawsIndexedThroughOneElementBufferMadeAtTheFirstDraw)
{
    const std::uint16_t shorts[] = {0, 1, 2};
    rendertest::RecordingRender r;
    CPrimitiveRenderNode node(Triangles, shorts, 3, true);
    node.colorIndex = 4;
    node.draw(&r);
    node.draw(&r);
    EXPECT_EQ(r.take(), "createElementArray16 3; drawElementsWithStreamColor 4; drawElementsWithStreamColor 4");
    node.releaseElementBuffer();
    EXPECT_EQ(node.elementBuffer, nullptr);
    node.draw(&r);
    EXPECT_EQ(r.take(), "createElementArray16 3; drawElementsWithStreamColor 4");

    CPrimitiveRenderNode range(Lines, 0, 2);
    range.draw(&r);
    EXPECT_EQ(r.take(), "drawPrimitiveWithStreamColor 0");
}

TEST(PrimitiveRenderNode, WithoutAnElementBufferItDrawsFromClientMemoryAndTriesAgain)
{
    const std::uint32_t longs[] = {0, 1};
    rendertest::RecordingRender r;
    r.failElements = true;
    CPrimitiveRenderNode node(Lines, longs, 2, true);
    node.draw(&r);
    node.draw(&r);
    EXPECT_EQ(r.take(), "createElementArray32 2; drawPrimitiveWithStreamColor 0; "
                        "createElementArray32 2; drawPrimitiveWithStreamColor 0");
}
