#include "MapLabelTestSupport.h"
#include "engine/scene/CLabelMaterialSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace maplabeltest;

const float Pi = 3.14159265358979f;

struct Vertex
{
    float x, y;
};

Vertex vertexOf(const CLabelRenderNode& node, std::uint32_t i)
{
    return {node.positions->data[2 * i], node.positions->data[2 * i + 1]};
}

std::vector<float> anchorsOf(CMapLabelObject& label)
{
    int components = 0, stride = 0, count = 0;
    const float* data = label.getAnchorVertices(&components, &stride, &count);
    std::vector<float> out;
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), data + i * stride / 4, data + i * stride / 4 + 3);
    return out;
}

// Lays the label out, places it at (index, offset) and builds its nodes.
const std::vector<CLabelRenderNode*>& placeAndBuild(MapLabelScene& s, CMapLabelObject& label, std::int32_t index,
                                                    float offset)
{
    label.prepareLabel(s.context, {1, 2});
    label.showAt(index, offset);
    label.prepareRenderNode(s.context);
    return label.data().renderNodes.activeNodes();
}

TEST(MapLabelObjectTest, LayoutInSceneUnitsAndDots)
{
    MapLabelScene s;
    const std::int32_t block[4] = {10, 20, 30, 40};
    std::copy(block, block + 4, s.material.node->textBlock);
    s.material.node->textLimit = 300;
    auto label = s.label(L"abc", {10, 50, 0, 190, 50, 0}, 2);
    EXPECT_EQ(label->prepareLabel(s.context, {7, 8}), label.get());
    EXPECT_EQ(label->getLabelingId(), (labeling::LabelingID{7, 8}));
    // Three advances of 8 less the first lead of 1, one dot (scene unit) a texel.
    EXPECT_FLOAT_EQ(label->getSize().x, 23.0f);
    EXPECT_FLOAT_EQ(label->getSize().y, 10.0f);
    EXPECT_FLOAT_EQ(label->getPathTrimLength(), 4.0f);
    EXPECT_EQ(label->getSideInset(), 8);
    EXPECT_EQ(label->getBottomInset(), 12);
    EXPECT_FLOAT_EQ(label->getBandExtension(), 16.0f);
    EXPECT_FLOAT_EQ(label->getPathParameter(), 120.0f);
    EXPECT_EQ(label->getPlacementKind(), 3);
    EXPECT_EQ(label->getHorizontalAlignment(), 2);
    EXPECT_EQ(label->getVerticalAlignment(), 1);
    EXPECT_EQ(label->getPriority(), 5u);
}

TEST(MapLabelObjectTest, TopInsetGrowsWithTilt)
{
    struct Case
    {
        float tiltDegrees;
        std::int32_t bottomTenths;
        std::int32_t expected;
    } cases[] = {{20, 0, 0}, {25, 0, 0}, {35, 0, 15}, {45, 0, 20}, {60, 0, 20}, {20, 30, 12}, {35, 30, 15}};
    for (const Case& c : cases) {
        MapLabelScene s;
        s.material.node->fontScale = 0.5f; // half a dot a texel: no correction for large glyphs
        s.material.node->textBlock[2] = c.bottomTenths;
        s.view.tiltRadians = c.tiltDegrees * Pi / 180.0f;
        auto label = s.label(L"abc", {10, 50, 0, 190, 50, 0});
        label->prepareLabel(s.context, {1, 1});
        EXPECT_EQ(label->getTopInset(), c.expected) << c.tiltDegrees;
    }
}

TEST(MapLabelObjectTest, VisibilityAndCollisionBoxes)
{
    MapLabelScene s;
    auto far = s.label(L"abc", {300, 300, 0, 400, 300, 0});
    EXPECT_EQ(far->prepareLabel(s.context, {1, 1}), nullptr);
    far->prepareRenderNode(s.context);
    EXPECT_TRUE(far->data().renderNodes.activeNodes().empty());

    // Five glyphs (39 units) on a line of 10: the last box reaches 29 beyond its end.
    auto shortLine = s.label(L"abcde", {10, 50, 0, 20, 50, 0});
    ASSERT_NE(shortLine->prepareLabel(s.context, {1, 1}), nullptr);
    const auto& boxes = shortLine->data().collisionBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(boxes[0].minX, 0.0f);
    EXPECT_FLOAT_EQ(boxes[0].maxX, 59.0f);
    EXPECT_FLOAT_EQ(boxes[0].minY, 40.0f);
    EXPECT_FLOAT_EQ(boxes[0].maxY, 60.0f);
}

TEST(MapLabelObjectTest, PlacementsAndVerdicts)
{
    MapLabelScene s;
    auto label = s.label(L"abc", {0, 0, 0, 30, 0, 0, 30, 40, 0});
    label->prepareLabel(s.context, {1, 1});
    // The last point moves onto the last segment, its length added.
    EXPECT_TRUE(label->showAt(2, 1.5f));
    EXPECT_EQ(*label->data().placements.begin(), map_label_placement_key(1, 41.5f));
    EXPECT_TRUE(label->isShown());
    // An index outside the path is refused.
    EXPECT_FALSE(label->showAt(3, 0.0f));
    EXPECT_FALSE(label->showAt(-1, 0.0f));
    EXPECT_EQ(label->data().placements.size(), 1u);

    label->hide();
    EXPECT_TRUE(label->data().placements.empty());
    EXPECT_FALSE(label->isShown());
    label->showAt(0, 1.0f);
    label->hide(); // the second hide in a row keeps what was placed since
    label->showAt(0, 2.0f);
    EXPECT_TRUE(label->isShown());
    EXPECT_EQ(label->data().placements.size(), 1u);
    label->resetVisibility();
    EXPECT_FALSE(label->isShown());

    auto point = s.label(L"ab", {50, 50, 0});
    point->prepareLabel(s.context, {1, 1});
    EXPECT_TRUE(point->showAt(0, 0.0f));
    EXPECT_EQ(*point->data().placements.begin(), map_label_placement_key(0, 0.0f));
    EXPECT_EQ(point->getPlacementKind(), 0);
}

TEST(MapLabelObjectTest, GlyphStripAlongTheLine)
{
    MapLabelScene s;
    auto label = s.label(L"abcde", {10, 50, 0, 190, 50, 0});
    const auto& nodes = placeAndBuild(s, *label, 0, 0.0f);
    ASSERT_EQ(nodes.size(), 1u);
    const CLabelRenderNode& node = *nodes[0];
    EXPECT_EQ(node.primitive.count, 36u);
    EXPECT_EQ(node.primitive.mode, TriangleStrip);
    // The text starts at the segment's start; the line runs through the middle of the 'x'
    // (12 texels below the glyph tops), the 'a' spans texels 2 to 12 of its cell.
    const Vertex expected[4] = {{10, 60}, {10, 50}, {16, 60}, {16, 50}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(vertexOf(node, i).x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(vertexOf(node, i).y, expected[i].y) << i;
    }
    // The joining vertices repeat the neighbouring quads' corners.
    EXPECT_EQ(vertexOf(node, 4).x, vertexOf(node, 3).x);
    EXPECT_EQ(vertexOf(node, 5).y, vertexOf(node, 3).y);
    EXPECT_EQ(vertexOf(node, 6).x, vertexOf(node, 8).x);
    EXPECT_EQ(vertexOf(node, 7).y, vertexOf(node, 8).y);
    // Glyphs after the first step by their advance plus one hundredth of a map metre.
    EXPECT_NEAR(vertexOf(node, 8).x, 10 + 7.005f + 1, 1e-3);
    EXPECT_EQ(node.texCoords->count, 36u);
    EXPECT_FALSE(node.haloTexCoords);

    // A placement offset starts the text there; the label's own points are as before.
    const std::vector<float> before = anchorsOf(*label);
    const auto& moved = placeAndBuild(s, *label, 0, 30.0f);
    EXPECT_FLOAT_EQ(vertexOf(*moved[0], 0).x, 40.0f);
    EXPECT_EQ(anchorsOf(*label), before);
}

TEST(MapLabelObjectTest, TextReadsLeftToRightOnALineDrawnLeftwards)
{
    MapLabelScene s;
    auto label = s.label(L"abc", {190, 50, 0, 10, 50, 0});
    const auto& nodes = placeAndBuild(s, *label, 0, 0.0f);
    ASSERT_EQ(nodes.size(), 1u);
    const CLabelRenderNode& node = *nodes[0];
    const float first = vertexOf(node, 0).x, last = vertexOf(node, 16).x;
    EXPECT_LT(first, last);
    EXPECT_GT(first, 160.0f);
    // Upright: the glyph tops lie above the line.
    EXPECT_GT(vertexOf(node, 0).y, vertexOf(node, 1).y);

    // Beyond the last segment the text goes on straight.
    auto beyond = s.label(L"abc", {10, 50, 0, 20, 50, 0});
    const auto& over = placeAndBuild(s, *beyond, 0, 30.0f);
    EXPECT_FLOAT_EQ(vertexOf(*over[0], 0).x, 40.0f);
    EXPECT_FLOAT_EQ(vertexOf(*over[0], 0).y, 60.0f);
}

TEST(MapLabelObjectTest, PointLabelLinesAndAlignments)
{
    MapLabelScene s;
    auto label = s.label(L"ab\ncd\ne", {100, 50, 0});
    const auto& nodes = placeAndBuild(s, *label, 0, 0.0f);
    ASSERT_EQ(nodes.size(), 1u);
    // Three lines 20 apart: the first above the point, the second on it, the third below.
    EXPECT_FLOAT_EQ(vertexOf(*nodes[0], 0).y, 80.0f);
    EXPECT_FLOAT_EQ(vertexOf(*nodes[0], 16).y, 60.0f);
    EXPECT_FLOAT_EQ(vertexOf(*nodes[0], 32).y, 40.0f);
    EXPECT_EQ(nodes[0]->primitive.count, 36u);

    // "ab" is 15 wide: code 0 starts at the point, 2 ends there, others are centred.
    struct Case
    {
        std::int32_t code;
        float firstX;
    } cases[] = {{0, 100.0f}, {1, 92.5f}, {2, 85.0f}, {3, 92.5f}, {7, 92.5f}};
    for (const Case& c : cases) {
        auto line = s.label(L"ab", {100, 50, 0}, c.code);
        const auto& built = placeAndBuild(s, *line, 0, 0.0f);
        ASSERT_EQ(built.size(), 1u);
        EXPECT_FLOAT_EQ(vertexOf(*built[0], 0).x, c.firstX) << c.code;
    }
}

TEST(MapLabelObjectTest, TextOffsetKeepsItsAnchorAcrossViews)
{
    MapLabelScene s;
    s.material.node->offset.dx = 10; // 1 mm: 4 units along the screen axis
    auto label = s.label(L"ab", {100, 50, 0});
    label->prepareLabel(s.context, {1, 1});
    EXPECT_FLOAT_EQ(label->getOffset().x, 4.0f);
    EXPECT_FLOAT_EQ(anchorsOf(*label)[0], 104.0f);
    for (int i = 0; i < 3; ++i) {
        s.view.originX += 1.0f;
        s.view.resize(200.0f, 100.0f);
        label->prepareLabel(s.context, {1, 1});
    }
    EXPECT_FLOAT_EQ(anchorsOf(*label)[0], 104.0f);
}

TEST(MapLabelObjectTest, KeepsItsOwnCopyOfThePoints)
{
    MapLabelScene s;
    auto given = s.points({10, 50, 0, 190, 50, 0});
    CMapLabelObject label(SLabelObjectArgs(&s.material, L"abc", given.get(), 1, 3, 3, 5));
    given->data[0] = -500.0f;
    EXPECT_FLOAT_EQ(anchorsOf(label)[0], 10.0f);
    EXPECT_EQ(given->referenceCount(), 1);

    // No points, or no characters: nothing is laid out or built.
    CMapLabelObject empty(SLabelObjectArgs(&s.material, L"abc", nullptr, 0, 3, 3, 5));
    EXPECT_EQ(empty.prepareLabel(s.context, {1, 1}), nullptr);
    EXPECT_FALSE(empty.showAt(0, 0.0f));
    auto blank = s.label(L"", {10, 50, 0, 190, 50, 0});
    placeAndBuild(s, *blank, 0, 0.0f);
    EXPECT_EQ(blank->data().renderNodes.entryCount(), 0u);
}

TEST(MapLabelRenderNodesCacheTest, IdleNodesServeNewPlacements)
{
    MapLabelScene s;
    auto label = s.label(L"abc", {10, 50, 0, 190, 50, 0});
    label->prepareLabel(s.context, {1, 1});
    label->showAt(0, 0.0f);
    label->showAt(0, 50.0f);
    label->prepareRenderNode(s.context);
    const std::vector<CLabelRenderNode*> first = label->data().renderNodes.activeNodes();
    ASSERT_EQ(first.size(), 2u);
    label->submitRenderNode(s.context);
    EXPECT_EQ(s.material.node->labels.head, first[0]);
    EXPECT_EQ(first[0]->refCount, 2);
    s.material.node->clear();

    // One placement with a new key: an idle node serves it, the other stays idle.
    label->prepareLabel(s.context, {1, 1});
    label->showAt(0, 20.0f);
    label->prepareRenderNode(s.context);
    const auto& second = label->data().renderNodes.activeNodes();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0] == first[0] || second[0] == first[1]);
    EXPECT_EQ(label->data().renderNodes.entryCount(), 2u);
    EXPECT_FLOAT_EQ(vertexOf(*second[0], 0).x, 30.0f);

    // A frame without placements hands over no nodes.
    label->prepareLabel(s.context, {1, 1});
    label->prepareRenderNode(s.context);
    EXPECT_TRUE(label->data().renderNodes.activeNodes().empty());
    EXPECT_EQ(label->data().renderNodes.entryCount(), 2u);

    // An offset differing in its last bit is another key; the entry moves to it.
    label->prepareLabel(s.context, {1, 1});
    label->showAt(0, std::nextafter(20.0f, 100.0f));
    label->prepareRenderNode(s.context);
    EXPECT_EQ(label->data().renderNodes.entryCount(), 2u);
    EXPECT_EQ(label->data().renderNodes.activeNodes().size(), 1u);
}

} // namespace

namespace {

// A placement tree that shows every source it is handed at the start of its path.
class ShowingTree : public labeling::IPlacementTree
{
public:
    void addSource(labeling::IObject* source) override
    {
        source->resetVisibility();
        source->showAt(0, 0.0f);
        ++sources;
    }
    int sources = 0;
};

TEST(MapLabelSceneTest, LabelNodesUnderTheMapTextMaterialHangTheirGlyphsUnderItsRenderNode)
{
    MapLabelScene s;
    boost::intrusive_ptr<CLabelMaterialSceneNode> plane(new CLabelMaterialSceneNode);
    SLabelMaterialStyle style;
    style.font = s.font.get();
    style.size = 1.0f;
    style.colors = new SColorStream({0xFFFFFFFFu, 0xFF000000u});
    plane->createRenderNode(style);
    auto* material = dynamic_cast<CMapLabelMaterialRenderNode*>(plane->getLabelMaterialRenderNode());
    ASSERT_NE(material, nullptr);
    const std::int32_t block[4] = {10, 20, 30, 40};
    plane->setTextBlock(block);

    boost::intrusive_ptr<CLabelSceneNode> label(new CLabelSceneNode);
    label->setIdentifier(3, 4);
    label->setText(L"abc", s.points({10, 50, 0, 190, 50, 0}).get(), 1);
    plane->addChild(label.get());

    ShowingTree tree;
    SRenderTreeContext labelling = s.context;
    labelling.labelTree = &tree;
    plane->collectLabels(labelling);
    EXPECT_EQ(tree.sources, 1);
    auto* object = dynamic_cast<CMapLabelObject*>(label->getLabelObject());
    ASSERT_NE(object, nullptr);
    EXPECT_FLOAT_EQ(object->getPathTrimLength(), 4.0f);

    CSpecialRenderNodeList list;
    SRenderTreeContext render = s.context;
    render.renderList = &list;
    plane->constructRenderTree(render);
    EXPECT_EQ(list.head, material);
    ASSERT_NE(material->labels.head, nullptr);
    EXPECT_EQ(static_cast<CLabelRenderNode*>(material->labels.head)->primitive.count, 20u);
    EXPECT_EQ(material->labels.head->next, nullptr);
}

} // namespace

namespace {

TEST(MapLabelObjectTest, LinesOfOneDistinctPointOrOfNoNumbersBuildNothingVisible)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> lines = {
        {50, 50, 0, 50, 50, 0}, {50, 50, 0, nan, 50, 0}, {nan, nan, nan, 60, 50, 0, 70, 50, 0}};
    for (const std::vector<float>& points : lines) {
        MapLabelScene s;
        auto label = s.label(L"abc", points);
        label->prepareLabel(s.context, {1, 1});
        label->showAt(0, 0.0f);
        label->prepareRenderNode(s.context);
        for (const CLabelRenderNode* node : label->data().renderNodes.activeNodes()) {
            // Whatever was laid, the strip stays within its vertices and is drawn without harm.
            EXPECT_EQ(node->primitive.count, 20u);
            CBRFrameBufferARGB frame(16, 16);
            CBRRenderContext context(false);
            context.beginFrame(&frame, tmmath::IdentityMatrix, tmmath::IdentityMatrix, 0);
            s.material.node->labels.pushBack(const_cast<CLabelRenderNode*>(node));
            s.material.node->drawSoftware(context);
            s.material.node->clear();
        }
    }
}

} // namespace
