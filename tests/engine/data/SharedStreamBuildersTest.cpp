#include "engine/data/SharedStreamBuilders.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace tme::tmrender;

std::vector<float> floats_of(const SVertexStream& stream)
{
    std::vector<float> out(std::size_t(stream.count) * stream.stride / 4);
    if (!out.empty())
        std::memcpy(out.data(), stream.data, out.size() * 4);
    return out;
}

// The one primitive of a set drawing `count` points from vertex 0.
void expect_points_primitive(const CPrimitiveSetSceneNode& set, std::uint32_t count)
{
    ASSERT_EQ(set.primitives.size(), 1u);
    const CPrimitiveRenderNode& primitive = *set.primitives[0];
    EXPECT_EQ(primitive.mode, Points);
    EXPECT_EQ(primitive.indexKind, NoIndices);
    EXPECT_EQ(primitive.data, 0u);
    EXPECT_EQ(primitive.count, count);
}

TEST(SharedStreamBuildersTest, LabelNodesCopyTheirPointsAsThreeFloatVectors)
{
    const struct
    {
        std::vector<tmmath::vector3r> points;
        std::int32_t multiPoint;
    } cases[] = {{{{1, 2, 3}}, 0}, {{{1, 2, 3}, {4, 5, 6}}, 1}, {{}, 1}};
    for (const auto& c : cases) {
        auto label = buildLabelNode(c.points, L"Nevsky", 1, 2, 65535);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->referenceCount(), 1);
        EXPECT_EQ(label->getText(), L"Nevsky");
        EXPECT_EQ(label->textData().multiPoint, c.multiPoint) << c.points.size() << " points";
        EXPECT_EQ(label->textData().vAlign, 1);
        EXPECT_EQ(label->textData().hAlign, 2);
        EXPECT_EQ(label->getPriority(), 65535);
        ASSERT_TRUE(label->getAnchorPoints());
        const SVectorStream& anchors = *label->getAnchorPoints();
        EXPECT_EQ(anchors.type, 7u);
        EXPECT_EQ(anchors.components, 3u);
        ASSERT_EQ(anchors.count, c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_EQ(anchors.data[3 * i], c.points[i].x);
            EXPECT_EQ(anchors.data[3 * i + 1], c.points[i].y);
            EXPECT_EQ(anchors.data[3 * i + 2], c.points[i].z);
        }
    }
}

TEST(SharedStreamBuildersTest, PointSetsDrawEveryPointOfATwoDimensionalStream)
{
    const std::vector<tmmath::vector2r> points = {{1.5f, -2}, {3, 4}, {-5, 6.25f}};
    auto vertices = buildPointSetNode(points);
    EXPECT_EQ(vertices->referenceCount(), 1);
    ASSERT_NE(vertices->renderNode, nullptr);
    SVertexStream* stream = vertices->renderNode->stream;
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->format, 0u);
    EXPECT_EQ(stream->stride, 8u);
    EXPECT_EQ(floats_of(*stream), (std::vector<float>{1.5f, -2, 3, 4, -5, 6.25f}));

    auto* set = dynamic_cast<CPrimitiveSetSceneNode*>(vertices->getFirstChild());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getNextSibling(), nullptr);
    EXPECT_EQ(set->vertexStream.get(), stream) << "one stream shared by both nodes";
    EXPECT_EQ(set->bufferCallback, vertices.get());
    EXPECT_EQ(vertices->bufferUsers, 1);
    expect_points_primitive(*set, 3);
    EXPECT_EQ(set->firstVertex, 0u);
    EXPECT_EQ(set->endVertex, 3u);

    auto empty = buildPointSetNode({});
    EXPECT_EQ(empty->renderNode->stream->count, 0u);
    expect_points_primitive(*static_cast<CPrimitiveSetSceneNode*>(empty->getFirstChild()), 0);
}

TEST(SharedStreamBuildersTest, DirectionalObjectsDrawOnePointAtTheirOrigin)
{
    for (const boost::optional<float>& angle : {boost::optional<float>(), boost::optional<float>(0.75f)}) {
        auto object = buildDirectionalObjectNode(true, false, {120.0f, -40.0f}, angle);
        EXPECT_EQ(object->referenceCount(), 1);
        EXPECT_TRUE(object->followsViewScale());
        EXPECT_FALSE(object->usesGlobalScale());
        EXPECT_EQ(object->getPosition().x, 120.0f);
        EXPECT_EQ(object->getPosition().y, -40.0f);
        EXPECT_EQ(object->getAngle(), angle ? *angle : 0.0f);

        auto* vertices = dynamic_cast<CVertexSceneNode*>(object->getFirstChild());
        ASSERT_NE(vertices, nullptr);
        auto* set = dynamic_cast<CDirectionalPrimitiveSetSceneNode*>(vertices->getFirstChild());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->directionSource, object.get());
        ASSERT_NE(vertices->renderNode, nullptr);
        const SVertexStream* stream = vertices->renderNode->stream;
        EXPECT_EQ(set->vertexStream.get(), stream);
        EXPECT_EQ(floats_of(*stream), (std::vector<float>{0, 0}));
        expect_points_primitive(*set, 1);
    }
}

} // namespace
