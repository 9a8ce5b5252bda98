#include "LabelTestSupport.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

namespace {

using namespace labeltest;

// An icon at `at` below a material whose image is `width` × `height` dots, anchored at its
// centre, in a 100 × 100 dot view of scene units 0 to 100.
struct IconScene
{
    explicit IconScene(tmmath::vector3r at = {50, 50, 0}, int width = 10, int height = 10)
        : material(new FixedRasterMaterial), icon(new CLabelableRasterSceneNode(7, 3))
    {
        material->params.imageSize[0] = width;
        material->params.imageSize[1] = height;
        material->params.anchor = {0.5f, 0.5f};
        const float position[3] = {at.x, at.y, at.z};
        icon->setRaster(position, 0);
        material->addChild(icon.get());
    }

    // Runs a labelling pass over the icon; answers whether it reached the placement tree.
    bool label()
    {
        RecordingPlacementTree tree;
        SRenderTreeContext context = labellingContext(scene, &tree);
        icon->collectLabels(context);
        return !tree.sources.empty();
    }
    // Runs a render pass over the icon; answers whether it listed its vertex render node.
    bool draw()
    {
        CVertexRenderNodeList rasters;
        SRenderTreeContext context;
        context.sceneContext = &scene;
        context.rasterList = &rasters;
        icon->constructRenderTree(context);
        return !rasters.empty();
    }

    LabelViewPort scene;
    boost::intrusive_ptr<FixedRasterMaterial> material;
    boost::intrusive_ptr<CLabelableRasterSceneNode> icon;
};

TEST(LabelableRasterSceneNodeTest, DrawnOnlyOnceAcceptedAndOnScreen)
{
    IconScene s;
    EXPECT_FALSE(s.draw()) << "undecided icons are not drawn";
    s.icon->acceptPlacement(0, 0.0f);
    CVertexRenderNodeList rasters;
    SRenderTreeContext context;
    context.sceneContext = &s.scene;
    context.rasterList = &rasters;
    s.icon->constructRenderTree(context);
    ASSERT_EQ(rasters.head, s.icon->getVertexRenderNode());
    ASSERT_NE(rasters.head->head, nullptr);
    EXPECT_EQ(rasters.head->head->mode, Points);
    EXPECT_EQ(rasters.head->head->count, 1u);
    rasters.clear();

    s.icon->rejectPlacement();
    EXPECT_FALSE(s.draw());

    IconScene off({140, 50, 0});
    off.icon->acceptPlacement(0, 0.0f);
    EXPECT_FALSE(off.draw());
}

TEST(LabelableRasterSceneNodeTest, PlacementDecisionsSetTheHiddenByteOnlyOnChange)
{
    // r: reject, a: accept, c: clear the byte, s: set the byte.
    const struct
    {
        const char* steps;
        int hidden;
        int state;
    } cases[] = {
        {"r", 1, 1}, {"rcr", 0, 1}, {"sa", 1, 2}, {"ra", 0, 2}, {"aca", 0, 2}, {"ar", 1, 1},
    };
    for (const auto& c : cases) {
        IconScene s;
        CVertexRenderNode* node = s.icon->getVertexRenderNode();
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'r': s.icon->rejectPlacement(); break;
            case 'a': EXPECT_TRUE(s.icon->acceptPlacement(4, 2.0f)); break;
            case 'c': node->hidden = 0; break;
            case 's': node->hidden = 1; break;
            }
        }
        EXPECT_EQ(node->hidden, c.hidden) << c.steps;
        EXPECT_EQ(s.icon->getLabelingState(), c.state) << c.steps;
        EXPECT_EQ(s.icon->isShown(), c.state == 2) << c.steps;
    }
}

TEST(LabelableRasterSceneNodeTest, OnScreenTest)
{
    const struct
    {
        const char* name;
        tmmath::vector3r at;
        int size;
        bool onScreen;
        bool projected;
    } cases[] = {
        {"inside", {50, 50, 0}, 10, true, true},
        {"outside the doubled area", {250, 50, 0}, 10, false, false},
        {"in the doubled area, off screen", {140, 50, 0}, 10, false, true},
        {"a corner on the edge", {105, 50, 0}, 10, true, true},
        {"covers the whole screen", {50, 50, 0}, 400, false, true},
        {"behind the camera", {50, 50, -1}, 10, false, true},
    };
    for (const auto& c : cases) {
        IconScene s(c.at, c.size, c.size);
        EXPECT_EQ(s.label(), c.onScreen) << c.name;
        EXPECT_EQ(s.scene.projections > 0, c.projected) << c.name;
    }
}

TEST(LabelableRasterSceneNodeTest, OnScreenTestRunsOnlyWhenTheViewMoved)
{
    IconScene s;
    EXPECT_TRUE(s.label());
    EXPECT_TRUE(s.label());
    EXPECT_EQ(s.scene.projections, 1);
    s.scene.area = areaOf(200, 200, 300, 300);
    EXPECT_FALSE(s.label());
    EXPECT_EQ(s.scene.projections, 1) << "outside the new doubled area: not projected";
}

TEST(LabelableRasterSceneNodeTest, LabellingMeasuresSizeAndMargins)
{
    IconScene s({50, 50, 0}, 20, 10);
    s.material->params.scaleFactor = 2.0f; // 40 × 20 dots
    s.material->margins.relative[0] = 0.5f;
    s.material->margins.relative[1] = 1.0f;
    s.material->margins.relative[2] = 0.25f;
    s.material->margins.relative[3] = 1.0f;
    const std::int32_t limits[4] = {10, 5, 100, 0};
    std::copy(limits, limits + 4, s.material->margins.absolute);
    s.scene.dotsPerMillimetre = 3.3f; // limits 3.3, 1.65, 33 and 0 dots, rounded
    ASSERT_TRUE(s.label());
    EXPECT_EQ(s.material->askedIndex, 3u);
    // A dot is 2 m, a metre 0.5 scene units.
    EXPECT_FLOAT_EQ(s.icon->getSize().x, 40.0f);
    EXPECT_FLOAT_EQ(s.icon->getSize().y, 20.0f);
    float margins[4];
    s.icon->getMargins(margins);
    const float expected[4] = {3, 2, 10, 0}; // min(20 × 0.5, 3), min(20, 2), min(40 × 0.25, 33), limit 0
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(margins[i], expected[i]) << i;
    EXPECT_EQ(s.icon->getPriority(), 7u);
    EXPECT_EQ(s.icon->getPlacementKind(), 0);
    EXPECT_EQ(s.icon->getHorizontalAlignment(), 1);
    EXPECT_EQ(s.icon->getVerticalAlignment(), 1);
}

TEST(LabelableRasterSceneNodeTest, RejectedIconIsHiddenAgainByTheLabellingPass)
{
    IconScene s;
    s.icon->rejectPlacement();
    CVertexRenderNode* node = s.icon->getVertexRenderNode();
    node->hidden = 0;
    ASSERT_TRUE(s.label());
    EXPECT_EQ(node->hidden, 1);
    s.icon->flags |= 0x8;
    EXPECT_FALSE(s.label()) << "hidden nodes take no part";
}

TEST(LabelableRasterSceneNodeTest, AnchorPointsFollowTheStreamInForce)
{
    CLabelableRasterSceneNode bare(1);
    int components = -1, stride = -1, count = -1;
    EXPECT_EQ(bare.getAnchorVertices(&components, &stride, &count), nullptr);
    EXPECT_EQ(count, 0);

    IconScene s({12, 34, 5});
    const float* data = s.icon->getAnchorVertices(nullptr, nullptr, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 12.0f);
    s.icon->getAnchorVertices(&components, &stride, &count);
    EXPECT_EQ(components, 3);
    EXPECT_EQ(stride, 12);
    EXPECT_EQ(count, 1);

    // An animator's 2-D vertex: two components, and its position reads z as 0.
    ASSERT_TRUE(s.icon->beginAnimation(2));
    std::uint8_t xy[8];
    const float moved[2] = {60, 70};
    std::memcpy(xy, moved, sizeof moved);
    StreamRef<SVertexStream> flat(new SVertexStream);
    flat->assign(xy, 1, 0, true);
    SVertexStream* const stream = flat.get();
    s.icon->setMorphVertexStream(stream);
    data = s.icon->getAnchorVertices(&components, &stride, &count);
    EXPECT_EQ(components, 2);
    EXPECT_EQ(stride, 8);
    EXPECT_EQ(data[0], 60.0f);
    EXPECT_EQ(data[1], 70.0f);
}

TEST(LabelableRasterSceneNodeTest, MorphAnimationRunsOnACopy)
{
    IconScene s;
    EXPECT_FALSE(s.icon->beginAnimation(1));
    EXPECT_EQ(s.icon->getMorphCopy(), nullptr);
    SVertexStream* const none = nullptr;
    s.icon->setMorphVertexStream(none); // no animation: nothing
    EXPECT_EQ(s.icon->getMorphVertexStream(), nullptr);

    ASSERT_TRUE(s.icon->beginAnimation(2));
    const auto* first = s.icon->getMorphCopy();
    ASSERT_TRUE(s.icon->beginAnimation(2));
    EXPECT_NE(s.icon->getMorphCopy(), first);
    EXPECT_EQ(s.icon->getOriginalVertexStream(), s.icon->getVertexRenderNode()->stream);

    StreamRef<SVertexStream> replacement(new SVertexStream);
    const float at[3] = {20, 30, 0};
    replacement->assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(at)), 1, VertexHasZ, true);
    SVertexStream* const stream = replacement.get();
    s.material->flags = 0;
    s.icon->setMorphVertexStream(stream);
    EXPECT_EQ(s.icon->getMorphVertexStream(), stream);
    EXPECT_NE(s.icon->currentVertexRenderNode(), s.icon->getVertexRenderNode());
    EXPECT_TRUE(s.icon->flags & ISceneNode::changed_bit);
    EXPECT_TRUE(s.material->flags & ISceneNode::changed_bit);
    s.icon->morphDataChanged(nullptr);
    EXPECT_TRUE(s.material->flags & ISceneNode::data_changed_bit);
    s.icon->acceptPlacement(0, 0.0f);
    CVertexRenderNodeList rasters;
    SRenderTreeContext context;
    context.sceneContext = &s.scene;
    context.rasterList = &rasters;
    s.icon->constructRenderTree(context);
    EXPECT_EQ(rasters.head, s.icon->currentVertexRenderNode()) << "drawn with the animator's vertex";
    rasters.clear();
    s.icon->endAnimation();
    EXPECT_EQ(s.icon->currentVertexRenderNode(), s.icon->getVertexRenderNode());

    const std::function<void()> unsupported[] = {
        [&] { s.icon->getVertexRange(); },
        [&] { s.icon->visitMorphPrimitives(nullptr); },
        [&] { s.icon->setMorphVertexRenderNode(nullptr); },
        [&] { s.icon->setMorphOption(1); },
        [&] { s.icon->getMorphOption(); },
        [&] { s.icon->setMorphOptionB(1); },
        [&] { s.icon->setMorphPrimitives(nullptr); },
    };
    for (const auto& call : unsupported) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Not implemented.");
        }
    }
    EXPECT_TRUE(s.icon->getMorphParameters().empty());
}

TEST(LabelableRasterSceneNodeTest, PlacementObjectGoesWithTheRenderNodes)
{
    int deleted = 0;
    {
        IconScene s;
        s.icon->setPlacementObject(new RecordingPlacementObject(s.icon.get(), &deleted));
        const float position[3] = {1, 2, 0};
        s.icon->setRaster(position, 0);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(s.icon->getPlacementObject(), nullptr);
        s.icon->setPlacementObject(new RecordingPlacementObject(s.icon.get(), &deleted));
    }
    EXPECT_EQ(deleted, 2);
}

TEST(LabelableRasterSceneNodeTest, RestoreInterfaceReachesThePlacementDecision)
{
    IconScene s;
    s.icon->setLabelingId(11, 22);
    ILabelableSceneNode& restored = *s.icon;
    EXPECT_EQ(restored.getLabelingId().first, 22u);
    EXPECT_EQ(restored.getLabelingId().second, 11u);
    restored.rejectPlacement();
    EXPECT_FALSE(s.icon->isShown());
    restored.acceptPlacement(0, 0.0f);
    restored.onPlacementAccepted();
    EXPECT_TRUE(s.icon->isShown());
}

TEST(LabelableRasterSceneNodeTest, DirectionalMaterialAboveIsNoIconMaterial)
{
    // The directional material carries the icon-material type code without the interface: the
    // icon measures nothing from it and cannot be tapped, but nothing breaks.
    boost::intrusive_ptr<CDirectionalRasterMaterialSceneNode> directional(new CDirectionalRasterMaterialSceneNode);
    boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(1));
    const float position[3] = {50, 50, 0};
    icon->setRaster(position, 0);
    directional->addChild(icon.get());
    LabelViewPort scene;
    RecordingPlacementTree tree;
    SRenderTreeContext context = labellingContext(scene, &tree);
    icon->collectLabels(context);
    EXPECT_EQ(tree.sources.size(), 1u);
    EXPECT_EQ(icon->getSize().x, 0.0f);
}

} // namespace
