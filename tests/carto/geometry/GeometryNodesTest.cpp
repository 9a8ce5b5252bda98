#include "carto/geometry/ComplexGeometry.h"
#include "carto/geometry/GeometryNodes.h"

#include "engine/data/LocalBoundRectSceneNode.h"
#include "engine/data/SharedStream.h"
#include "engine/labels/CDirectionalObjectSceneNode.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

using tme::tmrender::ISceneNode;

constexpr int kUnit = 65536; // map units of one scene unit

std::vector<ISceneNode*> children_of(const ISceneNode& node)
{
    std::vector<ISceneNode*> out;
    for (ISceneNode* c = node.getFirstChild(); c; c = c->getNextSibling())
        out.push_back(c);
    return out;
}

// "fan 0 1 2" / "strip 0 1 2 0": each primitive's mode and the vertices it draws.
std::vector<std::string> primitives_of(const tme::tmrender::CPrimitiveSetSceneNode& node)
{
    std::vector<std::string> out;
    node.forEachPrimitive([&out](const tme::tmrender::CPrimitiveRenderNode* p) {
        std::string line = p->mode == tme::tmrender::TriangleFan ? "fan" : p->mode == tme::tmrender::LineStrip ? "strip" : "other";
        p->forEachVertex([&line](std::uint32_t v) { line += " " + std::to_string(v); });
        out.push_back(line);
    });
    return out;
}

// The shared stream of a vertex node; null for any other node.
const tme::tmrender::SVertexStream* stream_of(const tme::tmrender::SceneNodePtr& node)
{
    auto* vertices = dynamic_cast<tme::tmrender::CVertexSceneNode*>(node.get());
    return vertices ? vertices->getVertexStream() : nullptr;
}

const tme::tmrender::IGraphicsSceneNode& graphics(const ISceneNode* node)
{
    return *static_cast<const tme::tmrender::IGraphicsSceneNode*>(node);
}

boost::shared_ptr<const Carto::PolygonGeometry> triangle(std::vector<Carto::Point2d<int>> ring, int unit = kUnit)
{
    for (auto& p : ring)
        p = {p.x * unit, p.y * unit};
    return boost::make_shared<const Carto::PolygonGeometry>(ring);
}

TEST(CartoGeometryNodes, PremultipliedColours)
{
    const struct
    {
        std::uint32_t colour, premultiplied;
    } cases[] = {
        {0x80FFFFFFu, 0x80808080u}, // alpha 128 counts as 129
        {0x7FFFFFFFu, 0x7F7F7F7Fu},
        {0xFF123456u, 0xFF123456u},
        {0x00FFFFFFu, 0x00000000u},
        {0x80FF0040u, 0x80800020u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Carto::premultiply_color(Carto::Color(c.colour)).value_or(1), c.premultiplied) << std::hex << c.colour;
    EXPECT_FALSE(Carto::premultiply_color(boost::none));
}

TEST(CartoGeometryNodes, TextStyleTables)
{
    const int a[] = {0, 0, 0, 0, 1, 2, 2};
    for (int code = 0; code < 7; ++code)
        EXPECT_EQ(Carto::text_style_a(code), a[code]) << code;
    EXPECT_EQ(Carto::text_style_a(9), 1);
    EXPECT_EQ(Carto::text_style_a(-1), 1);
    for (int code = 0; code < 3; ++code)
        EXPECT_EQ(Carto::text_style_b(code), code);
    EXPECT_EQ(Carto::text_style_b(5), 0);
}

TEST(CartoGeometryNodes, OutlineSegmentsLeaveSharedEdgesOut)
{
    using Ring = std::vector<Carto::Point2d<int>>;
    using S = Carto::Segment2d<int>;
    const auto first = boost::make_shared<const Carto::PolygonGeometry>(Ring{{0, 0}, {10, 0}, {0, 10}});
    const auto second = boost::make_shared<const Carto::PolygonGeometry>(Ring{{10, 0}, {10, 10}, {0, 10}});
    const Carto::ComplexGeometry compound(Carto::ComplexGeometry::Polygons{first, second});
    const Carto::SegmentSet set = Carto::outline_segment_set(compound);
    const std::vector<S> expected{{{0, 0}, {0, 10}}, {{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}, {{10, 0}, {10, 10}}};
    ASSERT_EQ(set.size(), expected.size());
    std::size_t i = 0;
    for (const S& s : set) {
        EXPECT_EQ(s.a, expected[i].a) << i;
        EXPECT_EQ(s.b, expected[i].b) << i;
        ++i;
    }
    // A lone polygon's outline is its whole ring; a point has none.
    EXPECT_EQ(Carto::outline_segment_set(*first).size(), 3u);
    EXPECT_TRUE(Carto::outline_segment_set(Carto::PointGeometry({1, 2, 3})).empty());
}

TEST(CartoGeometryNodes, TriangleFillsAndOutlinesItsRing)
{
    const auto node = Carto::build_geometry_node(*triangle({{0, 0}, {10, 0}, {0, 10}}), {7, 42});
    const auto* stream = stream_of(node);
    ASSERT_TRUE(stream);
    ASSERT_EQ(stream->count, 3u);
    const float* xy = reinterpret_cast<const float*>(stream->data);
    EXPECT_EQ(std::vector<float>(xy, xy + 6), (std::vector<float>{0, 0, 10, 0, 0, 10}));
    const auto kids = children_of(*node);
    ASSERT_EQ(kids.size(), 1u);
    const auto* set = dynamic_cast<tme::tmrender::CPrimitiveSetSceneNode*>(kids[0]);
    ASSERT_TRUE(set);
    EXPECT_EQ(primitives_of(*set), (std::vector<std::string>{"fan 0 1 2", "strip 0 1 2 0"}));
    EXPECT_TRUE(set->isIdentifiable());
    EXPECT_EQ(set->getObjectId(), 42u);
    EXPECT_EQ(set->getObjectSubId(), 7u);
    EXPECT_EQ(graphics(set).getObjectType(), 1u);
}

TEST(CartoGeometryNodes, SharedEdgeOfAnAreaIsNeverDrawn)
{
    const Carto::ComplexGeometry area(
        Carto::ComplexGeometry::Polygons{triangle({{0, 0}, {10, 0}, {0, 10}}), triangle({{10, 0}, {10, 10}, {0, 10}})});
    const auto node = Carto::build_geometry_node(area, {1, 2});
    ASSERT_EQ(stream_of(node)->count, 6u);
    const auto kids = children_of(*node);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(primitives_of(*static_cast<tme::tmrender::CPrimitiveSetSceneNode*>(kids[0])),
              (std::vector<std::string>{"fan 0 1 2", "strip 0 1", "strip 2 0"}));
    // The second triangle's corners on the first one's resolve to the first one's vertices.
    EXPECT_EQ(primitives_of(*static_cast<tme::tmrender::CPrimitiveSetSceneNode*>(kids[1])),
              (std::vector<std::string>{"fan 3 4 5", "strip 1 4 2"}));
}

TEST(CartoGeometryNodes, PrimitiveSetFollowsHeightAndLevel)
{
    using Line = std::vector<Carto::Point2d<int>>;
    const Line points{{0, 0}, {kUnit, 0}};
    const struct
    {
        boost::optional<int> height;
        boost::optional<unsigned char> level;
        std::uint32_t type;
    } cases[] = {
        {3 * kUnit, boost::none, tme::tmrender::CPrimitiveSetWithHeightSceneNode::type_code},
        {3 * kUnit, 2, tme::tmrender::CPrimitiveSetWithHeightSceneNode::type_code},
        {boost::none, 2, tme::tmrender::CPrimitiveSetWithLevelSceneNode::type_code},
        {boost::none, boost::none, tme::tmrender::CPrimitiveSetSceneNode::type_code},
    };
    for (const auto& c : cases) {
        const Carto::PolylineGeometry line(points, c.height, c.level);
        const auto node = Carto::build_geometry_node(line, {1, 1});
        const auto kids = children_of(*node);
        ASSERT_EQ(kids.size(), 1u);
        EXPECT_EQ(kids[0]->typeCode(), c.type);
        EXPECT_EQ(primitives_of(*static_cast<tme::tmrender::CPrimitiveSetSceneNode*>(kids[0])),
                  (std::vector<std::string>{"strip 0 1"}));
        if (c.height)
            EXPECT_EQ(static_cast<tme::tmrender::CPrimitiveSetWithHeightSceneNode*>(kids[0])->height, 3.0f);
        else if (c.level)
            EXPECT_EQ(static_cast<tme::tmrender::CPrimitiveSetWithLevelSceneNode*>(kids[0])->level, 2u);
    }
}

TEST(CartoGeometryNodes, PointsBecomeIdentifiableIcons)
{
    const auto lone = Carto::build_geometry_node(Carto::PointGeometry({kUnit, 2 * kUnit, 0}), {3, 9});
    ASSERT_TRUE(dynamic_cast<tme::tmrender::LocalBoundRectSceneNode*>(lone.get()));
    auto kids = children_of(*lone);
    ASSERT_EQ(kids.size(), 1u);
    ASSERT_TRUE(dynamic_cast<tme::tmrender::CRasterSceneNode*>(kids[0]));
    EXPECT_EQ(graphics(kids[0]).getObjectType(), 0u);
    EXPECT_EQ(kids[0]->getObjectId(), 9u);

    // A point with a caption: its icon, then the caption placed with it.
    const Carto::PointWithTextGeometry poi({kUnit, kUnit, 0}, 5, 1, 4, 6, L"Cafe");
    const auto withText = Carto::build_geometry_node(poi, {3, 10});
    kids = children_of(*withText);
    ASSERT_EQ(kids.size(), 2u);
    const auto* caption = dynamic_cast<tme::tmrender::CLabelSceneNode*>(kids[1]);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getText(), L"Cafe");
    EXPECT_EQ(caption->getObjectId(), 10u);

    // No part at all: the empty bounding node alone.
    const Carto::ComplexGeometry empty{Carto::ComplexGeometry::Polygons{}};
    EXPECT_TRUE(children_of(*Carto::build_geometry_node(empty, {1, 1})).empty());
}

// Streams beyond the 16-bit indices draw outlines from each polygon's own vertices, with its first
// vertex repeated after its ring.
TEST(CartoGeometryNodes, OutlinesBeyondSixteenBitIndicesStayClosed)
{
    std::vector<Carto::Point2d<int>> road;
    for (int i = 0; i < 65536; ++i)
        road.push_back({i, i % 2});
    const Carto::ComplexGeometry area(
        Carto::ComplexGeometry::Points{}, Carto::ComplexGeometry::Polylines{boost::make_shared<const Carto::PolylineGeometry>(road)},
        Carto::ComplexGeometry::Polygons{triangle({{0, 0}, {10, 0}, {0, 10}})});
    const auto node = Carto::build_geometry_node(area, {1, 1});
    EXPECT_EQ(stream_of(node)->count, 65536u + 4);
    const auto kids = children_of(*node);
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(primitives_of(*static_cast<tme::tmrender::CPrimitiveSetSceneNode*>(kids.back())),
              (std::vector<std::string>{"fan 65536 65537 65538", "strip 65536 65537 65538 65539"}));
}

TEST(CartoGeometryNodes, SpecialBuildersCarryTheConstructionIdentity)
{
    const Carto::PointGeometry at({2 * kUnit, 3 * kUnit, 0});
    const auto arrow = Carto::build_directional_node(at, {4, 5}, 1.5f);
    ASSERT_TRUE(dynamic_cast<tme::tmrender::CDirectionalObjectSceneNode*>(arrow.get()));
    const auto vertices = children_of(*arrow);
    ASSERT_EQ(vertices.size(), 1u);
    const auto sets = children_of(*vertices[0]);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->getObjectId(), 5u);
    EXPECT_EQ(graphics(sets[0]).getObjectType(), 2u);

    const Carto::PolylineGeometry path({{0, 0}, {kUnit, 0}, {2 * kUnit, kUnit}});
    const auto text = Carto::build_text_node(path, {4, 6}, L"Main St", 12, 9, 5);
    const auto* label = dynamic_cast<tme::tmrender::CLabelSceneNode*>(text.get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getText(), L"Main St");
    EXPECT_EQ(label->getObjectId(), 6u);
    ASSERT_TRUE(label->getAnchorPoints());
    EXPECT_EQ(label->getAnchorPoints()->count, 3u);
    EXPECT_EQ(label->textData().vAlign, 1); // style code A 9 maps to 1
    EXPECT_EQ(label->textData().hAlign, 0); // style code B 5 maps to 0

    const Carto::ComplexGeometry points(Carto::ComplexGeometry::Points{
        boost::make_shared<const Carto::PointGeometry>(Carto::Point3d<int>{kUnit, 0, 0}),
        boost::make_shared<const Carto::PointGeometry>(Carto::Point3d<int>{0, kUnit, 0})});
    const auto multipoint = Carto::build_multipoint_node(points, {4, 7});
    ASSERT_EQ(stream_of(multipoint)->count, 2u);
    const auto pointSets = children_of(*multipoint);
    ASSERT_EQ(pointSets.size(), 1u);
    EXPECT_EQ(pointSets[0]->getObjectId(), 7u);
    // A kind the multipoint does not draw gives an empty set.
    EXPECT_EQ(stream_of(Carto::build_multipoint_node(path, {4, 7}))->count, 0u);
}

} // namespace
