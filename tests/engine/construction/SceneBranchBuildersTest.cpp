#include "engine/construction/SceneBranchBuilders.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/models/CPrimitiveSetWithFlagsSceneNode.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/CVertexSceneNode.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tme::tmrender;

namespace {

std::vector<ISceneNode*> children_of(const ISceneNode* node)
{
    std::vector<ISceneNode*> children;
    for (ISceneNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        children.push_back(child);
    return children;
}

tmmath::rect2r bounds_of(ISceneNode* node)
{
    return static_cast<LocalBoundRectSceneNode*>(node)->updateBoundRect();
}

const tmmath::rect2r empty_bounds{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};

PoiWithTextConstructionData::DataItem poi(float x, float y, const wchar_t* caption, std::uint32_t id)
{
    PoiWithTextConstructionData::DataItem item;
    item.x = x;
    item.y = y;
    item.z = 1.0f;
    item.caption = caption;
    item.identifier = id;
    item.label = id | 0x80000000u;
    item.icon1 = 7;
    item.icon2 = 2;
    item.captionPriority = 40;
    return item;
}

StreamRef<SVectorStream> path_of(std::uint32_t points)
{
    StreamRef<SVectorStream> path(new SVectorStream);
    std::vector<float> values(3 * std::size_t(points), 1.0f);
    path->assign(values.data(), points, 7, true);
    return path;
}

// A primitive set over 4 vertices with one object holding a strip, a fan and, unless
// `inRange`, a strip past the stream's end.
PrimitiveSetConstructionData primitive_set(std::uint32_t geometryType, bool inRange = true)
{
    PrimitiveSetConstructionData data;
    data.geometryType = geometryType;
    data.identifiable = true;
    data.sublayer = 9;
    data.identifyKind = 2;
    StreamRef<SVertexStream> stream(new SVertexStream);
    float vertices[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    stream->assign(reinterpret_cast<std::uint8_t*>(vertices), 4, 0, true);
    data.setVertexStream(stream.get());
    std::unique_ptr<PrimitiveSetConstructionData::DataItem> item(new PrimitiveSetConstructionData::DataItem);
    item->identifier = 31;
    item->height = 12.5f;
    item->level = 3;
    item->lineFlags[0] = 5;
    item->lineFlags[1] = 6;
    std::unique_ptr<SPrimitive> strip(new SPrimitive);
    strip->mode = 3;
    strip->count = 4;
    item->primitives.push_back(std::move(strip));
    std::unique_ptr<SPrimitive> fan(new SPrimitive);
    fan->kind = 2;
    fan->mode = 6;
    fan->indexes = {0, 1, 2, std::uint16_t(inRange ? 3 : 4)};
    fan->count = 4;
    item->primitives.push_back(std::move(fan));
    if (!inRange) {
        std::unique_ptr<SPrimitive> past(new SPrimitive);
        past->mode = 3;
        past->first = 2;
        past->count = 3;
        item->primitives.push_back(std::move(past));
    }
    data.items.push_back(std::move(item));
    data.computeBounds();
    return data;
}

} // namespace

TEST(SceneBranchBuilders, AreInstalledByDefaultSoMapDataBecomesNodes)
{
    ASSERT_TRUE(bool(scene_node_builder()));
    RasterConstructionData data;
    data.items.push_back({4, 1.0f, 2.0f});
    SceneNodePtr root = data.constructSceneNode();
    ASSERT_TRUE(root);
    ASSERT_EQ(children_of(root.get()).size(), 1u);
    EXPECT_EQ(children_of(root.get())[0]->typeCode(), CRasterSceneNode::type_code);
}

TEST(SceneBranchBuilders, IconsWithCaptionsKeepIconsFirstAndLinkEachCaptionToItsIcon)
{
    PoiWithTextConstructionData plain(2);
    plain.items[0] = poi(1, 2, L"", 1);
    plain.items[1] = poi(3, 4, L"", 2);
    SceneNodePtr root = plain.constructSceneNode();
    ASSERT_EQ(children_of(root.get()).size(), 1u) << "no caption group without captions";
    EXPECT_EQ(children_of(children_of(root.get())[0]).size(), 2u);
    EXPECT_EQ(bounds_of(root.get()), (tmmath::rect2r{1, 2, 3, 4}));

    PoiWithTextConstructionData captioned(2);
    captioned.identifiable = true;
    captioned.sublayer = 5;
    captioned.items[0] = poi(1, 2, L"", 1);
    captioned.items[1] = poi(3, 4, L"Museum", 2);
    root = captioned.constructSceneNode();
    const auto groups = children_of(root.get());
    ASSERT_EQ(groups.size(), 2u);
    const auto icons = children_of(groups[0]);
    const auto captions = children_of(groups[1]);
    ASSERT_EQ(icons.size(), 2u);
    ASSERT_EQ(captions.size(), 1u);
    auto* icon = static_cast<CLabelableRasterSceneNode*>(icons[1]);
    EXPECT_EQ(icon->getPriority(), 7u);
    EXPECT_EQ(icon->getRasterIndex(), 2u);
    EXPECT_EQ(icon->getLabelingId(), (labeling::LabelingID{5, 2u | 0x80000000u}));
    EXPECT_TRUE(icon->isIdentifiable());
    EXPECT_EQ(icon->getObjectId(), 2u);
    EXPECT_EQ(icon->getObjectSubId(), 5u);
    auto* caption = static_cast<CLabelSceneNode*>(captions[0]);
    EXPECT_EQ(caption->getText(), L"Museum");
    EXPECT_EQ(caption->textData().sharedData, icon);
    EXPECT_EQ(caption->textData().multiPoint, 0);
    EXPECT_EQ(caption->textData().vAlign, 1);
    EXPECT_EQ(caption->textData().hAlign, 0);
    EXPECT_EQ(caption->getPriority(), 40u);
    ASSERT_TRUE(caption->getAnchorPoints());
    EXPECT_EQ(caption->getAnchorPoints()->count, 1u);
    EXPECT_EQ(caption->getAnchorPoints()->data[0], 3.0f);
    EXPECT_EQ(caption->getAnchorPoints()->data[2], 1.0f);
}

TEST(SceneBranchBuilders, EmptyPointKindsKeepTheEmptyRectangle)
{
    RasterConstructionData rasters;
    LabelableRasterConstructionData labelable;
    PoiWithTextConstructionData pois(0);
    for (ISceneConstruction* data : std::vector<ISceneConstruction*>{&rasters, &labelable, &pois}) {
        SceneNodePtr root = data->constructSceneNode();
        ASSERT_TRUE(root);
        EXPECT_EQ(bounds_of(root.get()), empty_bounds);
        EXPECT_EQ(children_of(root.get()).size(), data == &pois ? 1u : 0u);
    }
}

TEST(SceneBranchBuilders, LabelableRastersAlwaysCarryTheirLabelingPair)
{
    LabelableRasterConstructionData data;
    data.sublayer = 8;
    data.items.push_back({11, 21, 1.0f, 2.0f, 3.0f, 0x10005});
    SceneNodePtr root = data.constructSceneNode();
    auto* icon = static_cast<CLabelableRasterSceneNode*>(children_of(root.get()).at(0));
    EXPECT_EQ(icon->getPriority(), 5u) << "the low 16 bits";
    EXPECT_EQ(icon->getRasterIndex(), 0u);
    EXPECT_EQ(icon->getLabelingId(), (labeling::LabelingID{8, 21}));
    EXPECT_FALSE(icon->isIdentifiable());
}

TEST(SceneBranchBuilders, TextsTellSinglePointsFromPathsAndRaisePriorityInSixteenBits)
{
    struct Case
    {
        std::uint32_t points;
        std::uint16_t priority;
        std::int32_t multiPoint;
        std::uint16_t expectedPriority;
    };
    const Case cases[] = {{1, 10, 0, 13}, {2, 65535, 1, 2}, {5, 65533, 1, 0}, {0, 0, 0, 3}};
    TextConstructionData data;
    data.sublayer = 4;
    for (const Case& c : cases) {
        std::unique_ptr<TextConstructionData::DataItem> item(new TextConstructionData::DataItem);
        item->identifier = c.points;
        item->text = L"Main St";
        item->styleA = 2;
        item->styleB = 1;
        item->priority = c.priority;
        if (c.points)
            item->path = path_of(c.points);
        data.items.push_back(std::move(item));
    }
    SceneNodePtr root = data.constructSceneNode();
    const auto labels = children_of(root.get());
    ASSERT_EQ(labels.size(), 4u);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* label = static_cast<CLabelSceneNode*>(labels[i]);
        EXPECT_EQ(label->textData().multiPoint, cases[i].multiPoint) << i;
        EXPECT_EQ(label->getPriority(), cases[i].expectedPriority) << i;
        EXPECT_EQ(label->getLabelingId(), (labeling::LabelingID{4, cases[i].points})) << i;
        EXPECT_EQ(label->textData().vAlign, 2);
        EXPECT_EQ(label->textData().hAlign, 1);
    }
}

TEST(SceneBranchBuilders, PrimitiveSetsMakeOneNodeKindPerGeometryType)
{
    const std::uint32_t codes[] = {CPrimitiveSetWithFlagsSceneNode::type_code,
                                   CPrimitiveSetWithLevelSceneNode::type_code, CPrimitiveSetSceneNode::type_code,
                                   CPrimitiveSetWithLevelSceneNode::type_code,
                                   CPrimitiveSetWithHeightSceneNode::type_code};
    for (std::uint32_t type = 1; type <= 5; ++type) {
        PrimitiveSetConstructionData data = primitive_set(type);
        SceneNodePtr root = data.constructSceneNode();
        ASSERT_EQ(root->typeCode(), CVertexSceneNode::type_code);
        auto* vertices = static_cast<CVertexSceneNode*>(root.get());
        ASSERT_TRUE(vertices->renderNode);
        EXPECT_EQ(vertices->bufferUsers, 1);
        EXPECT_EQ(bounds_of(root.get()), (tmmath::rect2r{0, 0, 10, 10}));
        const auto children = children_of(root.get());
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0]->typeCode(), codes[type - 1]) << type;
        auto* set = static_cast<CPrimitiveSetSceneNode*>(children[0]);
        EXPECT_EQ(set->primitives.size(), 2u);
        EXPECT_EQ(set->getObjectId(), 31u);
        EXPECT_EQ(set->getObjectSubId(), 9u);
        EXPECT_EQ(set->getObjectType(), IIdentifyProcessor::identified_model);
        EXPECT_EQ(set->bufferCallback, vertices);
        if (type == 1)
            EXPECT_EQ(static_cast<CPrimitiveSetWithFlagsSceneNode*>(set)->flags, (std::vector<std::uint32_t>{5, 6}));
        if (type == 2 || type == 4)
            EXPECT_EQ(static_cast<CPrimitiveSetWithLevelSceneNode*>(set)->level, 3u);
        if (type == 5)
            EXPECT_EQ(static_cast<CPrimitiveSetWithHeightSceneNode*>(set)->height, 12.5f);
    }
}

TEST(SceneBranchBuilders, PrimitivesPastTheStreamAndMissingStreamsAreLeftOut)
{
    PrimitiveSetConstructionData data = primitive_set(3, false);
    SceneNodePtr root = data.constructSceneNode();
    auto* set = static_cast<CPrimitiveSetSceneNode*>(children_of(root.get()).at(0));
    EXPECT_EQ(set->primitives.size(), 1u) << "only the strip names vertices inside the stream";

    PrimitiveSetConstructionData bare = primitive_set(3);
    bare.setVertexStream(nullptr);
    root = bare.constructSceneNode();
    EXPECT_FALSE(static_cast<CVertexSceneNode*>(root.get())->renderNode);
    EXPECT_TRUE(static_cast<CPrimitiveSetSceneNode*>(children_of(root.get()).at(0))->primitives.empty());
}

TEST(SceneBranchBuilders, UnknownGeometryTypeFailsOnlyWithItems)
{
    PrimitiveSetConstructionData data = primitive_set(7);
    try {
        data.constructSceneNode();
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "PrimitiveSetConstructionData::constructSceneNode: unknown geometry type");
    }
    PrimitiveSetConstructionData empty;
    empty.geometryType = 7;
    SceneNodePtr root = empty.constructSceneNode();
    ASSERT_TRUE(root);
    EXPECT_TRUE(children_of(root.get()).empty());
}

TEST(SceneBranchBuilders, OtherKindsGetNoBranch)
{
    ISceneConstruction other;
    EXPECT_FALSE(build_scene_branch(other));
}
