#include "tests/engine/support/RecordingRender.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace {

// Primitive nodes draw through drawPrimitiveWithStreamColor or drawElementsWithStreamColor.
std::unique_ptr<CVertexRenderNode> lineNode(bool withAttributes)
{
    auto node = nodeOf({0, 0, 1, 0, 1, 1, 0, 1}, false);
    if (withAttributes)
        node->setLineAttributes(boost::shared_ptr<std::vector<std::int16_t>>(
            new std::vector<std::int16_t>{1, 0, -1, 0, 1, 0, -1, 0}));
    return node;
}

} // namespace

TEST(VertexRenderNodeGL, BindingStateAcrossPointsPlainAndPolygonalLines)
{
    RecordingRender r;
    auto node = lineNode(true);
    addPrimitive(*node, Triangles, 0, 3, 2);
    addPrimitive(*node, Points, 1, 2);
    addPrimitive(*node, LineStrip, 0, 4, 1);
    auto& line1 = addPrimitive(*node, LineStrip, 0, 2);
    line1.flags = CGraphicsPrimitive::PolygonalLine;
    auto& line2 = addPrimitive(*node, LineStrip, 2, 2);
    line2.flags = CGraphicsPrimitive::PolygonalLine;
    addPrimitive(*node, Lines, 0, 2, 3);
    r.program = 7;
    node->render(r);
    EXPECT_EQ(r.take(),
              "createVertexArray 2; setCullMode 0; renderState; "
              "bind a a a - -; constant 3 0; constant 4 2; drawPrimitiveWithStreamColor 2; "
              "drawRasterAtPoint; drawRasterAtPoint; "
              "bind a a a - -; constant 3 0; constant 4 1; drawPrimitiveWithStreamColor 1; "
              "createAttribArray 4 1 4 2 1; bind a16 a0 a32 a0 a2; drawPrimitiveWithStreamColor 0; "
              "drawPrimitiveWithStreamColor 0; "
              "bind a a a - -; constant 3 0; constant 4 3; drawPrimitiveWithStreamColor 3");
    // The arrays are kept: a second frame makes none.
    node->render(r);
    EXPECT_EQ(r.take().find("create"), std::string::npos);
}

TEST(VertexRenderNodeGL, PolygonalLinesWithoutLineAttributesAreSkipped)
{
    RecordingRender r;
    auto node = lineNode(false);
    auto& line = addPrimitive(*node, LineStrip, 0, 4);
    line.flags = CGraphicsPrimitive::PolygonalLine;
    addPrimitive(*node, LineStrip, 0, 4);
    node->render(r);
    EXPECT_EQ(r.take(), "createVertexArray 2; setCullMode 0; renderState; bind a; drawPrimitiveWithStreamColor 0");
}

TEST(VertexRenderNodeGL, ElementArraysAndDeviceObjects)
{
    RecordingRender r;
    auto node = nodeOf({0, 0, 0, 1, 0, 0, 1, 1, 0}, true);
    node->cullMode = 1;
    auto& indexed = addIndexed(*node, Triangles, {0, 1, 2});
    node->render(r);
    EXPECT_EQ(r.take(), "createVertexArray 2; setCullMode 1; renderState; bind a; createElementArray32 3; "
                        "drawElementsWithStreamColor 0");
    ASSERT_TRUE(indexed.elementBuffer);
    node->render(r);
    EXPECT_EQ(r.take(), "setCullMode 1; renderState; bind a; drawElementsWithStreamColor 0");
    node->releaseDeviceObjects();
    EXPECT_FALSE(node->vertexBuffer);
    EXPECT_FALSE(indexed.elementBuffer);
    r.failElements = true;
    node->render(r);
    EXPECT_EQ(r.take(), "createVertexArray 2; setCullMode 1; renderState; bind a; createElementArray32 3; "
                        "drawPrimitiveWithStreamColor 0")
        << "without an element array the range is drawn from its vertices";
}

TEST(VertexRenderNodeGL, StreamsUploadOnlyWhenTheyChange)
{
    RecordingRender r;
    auto node = nodeOf({0, 0, 1, 1}, false);
    node->setVertexStream(node->stream); // the current stream: no upload, and no array yet anyway
    node->render(r);
    r.take();
    auto* other = new SVertexStream;
    other->assign(positions({1, 2, 3, 4, 5, 6}), 3, 0, false);
    node->setVertexStream(other);
    EXPECT_EQ(r.take(), "setData 24 2");
    node->setVertexStream(other);
    EXPECT_EQ(r.take(), "");
    // A clone of a node with a GPU array but no stream shares the array.
    node->setVertexStream(nullptr);
    std::unique_ptr<CVertexRenderNode> copy(node->clone());
    EXPECT_EQ(copy->vertexBuffer, node->vertexBuffer);
    EXPECT_EQ(copy->stream, nullptr);
}
