#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CRasterSceneNode.h"
#include "engine/scene/ISceneLinker.h"
#include "support/IdentifyFakes.h"
#include "support/ScreenFakes.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>

using namespace identify_fakes;
using namespace screen_fakes;

namespace {

// Counts what reaches a linker.
struct CountingLinker : ISceneLinker
{
    void addVertexStream(SVertexStream*) override { ++streams; }
    void addPrimitive(CPrimitiveRenderNode*) override { ++primitives; }
    void buildRenderNodes(SRenderTreeContext&) override {}
    void refreshData() override {}
    void reset() override {}
    bool hasContent() const override { return streams > 0; }
    bool isVisible(const float*) const override { return true; }
    int streams = 0, primitives = 0;
};

// Stops at the first primitive it is shown and remembers its stream.
struct StopAtFirst : IScenePrimitiveEnumerator
{
    bool addPrimitive(const CGraphicsPrimitive*) override
    {
        ++seen;
        return false;
    }
    SVertexStream* vertexStream() override { return stream; }
    void setVertexStream(SVertexStream* s) override { stream = s; }
    SVertexStream* stream = nullptr;
    int seen = 0;
};

// A 100 × 80 screen and, below an icon material with a 10 × 20 image anchored at the middle of
// its lower edge, one icon.
struct IconScene
{
    explicit IconScene(tmmath::vector2r at, float scaleFactor = 1.0f)
        : material(flat_icon_material(10, 20, {0.5f, 1.0f}, scaleFactor)), icon(new CRasterSceneNode)
    {
        icon->setRaster(at, 0);
        material->addChild(icon.get());
        context.sceneContext = &viewport;
        context.rasterList = &rasters;
    }
    ~IconScene() { rasters.clear(); }
    // Whether a render pass over the icon alone drew it.
    bool drawn()
    {
        rasters.clear();
        icon->constructRenderTree(context);
        const bool listed = rasters.head == icon->renderNode;
        EXPECT_EQ(listed, icon->renderNode->head == icon->pointPrimitive);
        return listed;
    }
    FlatViewPort viewport{100, 80};
    boost::intrusive_ptr<CRasterMaterialSceneNode> material;
    boost::intrusive_ptr<CRasterSceneNode> icon;
    CVertexRenderNodeList rasters;
    SRenderTreeContext context;
};

// An icon placed with labels answers a tap like a plain icon, through its material's texture
// and scale, but not while placement has hidden it.
TEST(RasterSceneNode, LabelableIconIdentifiedUnlessRejected)
{
    FlatViewPort viewport{100, 80};
    const auto material = flat_icon_material(10, 20, {0.5f, 1.0f}, 2.0f);
    boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(1));
    const float at[3] = {50, 40, 0};
    icon->setRaster(at, 0);
    icon->setIdentifier(7, 8, IIdentifyProcessor::identified_geometry);
    material->addChild(icon.get());
    const struct
    {
        tmmath::vector2i tap;
        bool rejected, hit;
    } cases[] = {
        {{50, 30}, false, true},
        {{42, 5}, false, true},   // inside the icon drawn twice its size: 40 … 60 × 0 … 40
        {{50, 30}, true, false},  // hidden by placement
        {{90, 30}, false, false}, // far beside it
    };
    for (const auto& c : cases) {
        if (c.rejected)
            icon->rejectPlacement();
        else
            icon->acceptPlacement(0, 0.0f);
        ScreenProcessor processor(&viewport);
        processor.tap = c.tap;
        processor.tolerance = 3.0f;
        processor.answer = true;
        EXPECT_EQ(material->hitTest(processor), c.hit) << c.tap.x << " " << c.rejected;
        ASSERT_EQ(processor.reports.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(processor.reports[0].objectId, 7u);
            EXPECT_EQ(processor.reports[0].hitPoint, (tmmath::vector3r{50, 40, 0}));
        }
    }
}

} // namespace

TEST(RasterSceneNode, WithoutARasterNothingIsThere)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    EXPECT_EQ(icon->typeCode(), 0x700110u);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{0, 0}));
    icon->setPosition(3, 4); // nothing to move
    EXPECT_EQ(icon->getVertexStream(), nullptr);
    auto counting = boost::make_shared<CountingLinker>();
    boost::shared_ptr<ISceneLinker> linker = counting;
    icon->linkRenderNodes(linker);
    EXPECT_EQ(counting->streams, 0);
    StopAtFirst stop;
    EXPECT_TRUE(icon->enumeratePrimitives(&stop));
    EXPECT_EQ(stop.seen, 0);
}

TEST(RasterSceneNode, PositionPointAndLinking)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    icon->setRaster({10, 20}, 3);
    CVertexRenderNode* first = icon->renderNode;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->textureIndex, 3);
    EXPECT_EQ(first->scale, 1.0f);
    EXPECT_EQ(icon->pointPrimitive->mode, Points);
    EXPECT_EQ(icon->pointPrimitive->count, 1u);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{10, 20}));
    EXPECT_EQ(icon->updateBoundRect(), (tmmath::rect2r{10, 20, 10, 20}));

    icon->setPosition(-1, 2);
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{-1, 2}));
    icon->setRaster({5, 6}, 0); // the old render nodes go
    EXPECT_EQ(icon->getPosition(), (tmmath::vector2r{5, 6}));
    EXPECT_EQ(icon->renderNode->refCount, 1);

    const struct
    {
        std::uint32_t flags;
        int linked;
    } cases[] = {{0x0, 1}, {0x2, 0}, {0x8, 0}, {0x10, 1}};
    for (const auto& c : cases) {
        icon->flags = c.flags;
        auto counting = boost::make_shared<CountingLinker>();
        boost::shared_ptr<ISceneLinker> linker = counting;
        icon->linkRenderNodes(linker);
        EXPECT_EQ(counting->streams, c.linked) << c.flags;
        EXPECT_EQ(counting->primitives, c.linked) << c.flags;
    }
}

TEST(RasterSceneNode, StopAtTheIconEndsTheWalk)
{
    boost::intrusive_ptr<CRasterSceneNode> icon(new CRasterSceneNode);
    icon->setRaster({1, 1}, 0);
    auto* below = new CRasterSceneNode;
    below->setRaster({2, 2}, 0);
    icon->addChild(below);
    StopAtFirst stop;
    EXPECT_FALSE(icon->enumeratePrimitives(&stop));
    EXPECT_EQ(stop.seen, 1);
    EXPECT_EQ(stop.stream, icon->getVertexStream());
}

TEST(RasterSceneNode, DrawnWhenACornerIsOnTheScreen)
{
    // The icon covers x − 5 … x + 5 and y − 20 … y.
    const struct
    {
        tmmath::vector2r at;
        float scaleFactor;
        bool drawn;
    } cases[] = {
        {{50, 40}, 1, true},
        {{-4, 40}, 1, true},   // off the screen, its right edge on it
        {{-6, 40}, 1, false},  // every corner off the screen
        {{50, 99}, 1, true},   // below the screen, its top corners on it
        {{50, 100}, 1, true},  // the corner y = 80 counts as on the screen
        {{50, 101}, 1, false},
        {{-60, 40}, 20, false}, // beyond the enlarged visible area, however large the icon
        {{50, 110}, 20, false}, // 200 × 400 around the screen: no corner on it
    };
    for (const auto& c : cases) {
        IconScene scene(c.at, c.scaleFactor);
        EXPECT_EQ(scene.drawn(), c.drawn) << c.at.x << ", " << c.at.y;
    }
    IconScene behind({50, 40});
    behind.viewport.behind = true;
    EXPECT_FALSE(behind.drawn());
}

TEST(RasterSceneNode, NothingWithoutAnIconTexture)
{
    IconScene scene({50, 40});
    scene.icon->setRaster({50, 40}, 1); // the material has no texture 1
    EXPECT_EQ(scene.icon->getTexture(), nullptr);
    EXPECT_FALSE(scene.drawn());

    // Outside every icon material: not drawn and never identified, even with an identity.
    boost::intrusive_ptr<CRasterSceneNode> loose(new CRasterSceneNode);
    loose->setRaster({50, 30}, 0);
    loose->setIdentifier(1, 2, IIdentifyProcessor::identified_geometry);
    EXPECT_EQ(loose->getTexture(), nullptr);
    EXPECT_EQ(loose->getScale(), 1.0f);
    scene.rasters.clear();
    loose->constructRenderTree(scene.context);
    EXPECT_TRUE(scene.rasters.empty());
    ScreenProcessor processor(&scene.viewport);
    processor.tap = {50, 30};
    EXPECT_FALSE(loose->hitTest(processor));
    EXPECT_TRUE(processor.reports.empty());
}

TEST(RasterSceneNode, MaterialsByExactCode)
{
    auto icons = flat_icon_material(4, 4, {0, 0});
    boost::intrusive_ptr<CDirectionalRasterMaterialSceneNode> directional(new CDirectionalRasterMaterialSceneNode);
    boost::intrusive_ptr<CMaterialSceneNode> plain(new CMaterialSceneNode);
    EXPECT_EQ(rasterMaterialOf(icons.get()), static_cast<IRasterMaterial*>(icons.get()));
    EXPECT_EQ(rasterMaterialOf(directional.get()), nullptr);
    EXPECT_EQ(rasterMaterialOf(plain.get()), nullptr);
    EXPECT_EQ(rasterMaterialOf(nullptr), nullptr);

    IconScene scene({50, 40}, 3);
    scene.icon->renderNode->scale = 0.5f;
    EXPECT_EQ(scene.icon->getScale(), 1.5f);
    ASSERT_NE(scene.icon->getTexture(), nullptr);
    EXPECT_EQ(scene.icon->getTexture(), scene.material->getTexture(0));
}

TEST(RasterSceneNode, IdentifiedByItsScreenQuad)
{
    // The icon covers 45 … 55 × 20 … 40; the tap is tested at the centre of its pixel.
    const struct
    {
        tmmath::vector2i tap;
        bool hit;
        float distance, eyeDistance;
    } cases[] = {
        {{50, 30}, true, 0.0f, 10.0f},                        // inside: the eye is 10 above the map
        {{57, 30}, true, 2.5f, std::sqrt(100.0f + 25.25f)},   // 2.5 dots right of the edge
        {{60, 30}, false, 0, 0},                              // beyond the tolerance of 3
    };
    for (const auto& c : cases) {
        IconScene scene({50, 40});
        scene.icon->setIdentifier(7, 8, IIdentifyProcessor::identified_model);
        ScreenProcessor processor(&scene.viewport);
        processor.tap = c.tap;
        processor.tolerance = 3.0f;
        processor.answer = true;
        EXPECT_EQ(scene.material->hitTest(processor), c.hit) << c.tap.x;
        ASSERT_EQ(processor.reports.size(), c.hit ? 1u : 0u) << c.tap.x;
        if (!c.hit)
            continue;
        const Report& r = processor.reports[0];
        EXPECT_EQ(r.objectId, 7u);
        EXPECT_EQ(r.objectSubId, 8u);
        EXPECT_EQ(r.type, IIdentifyProcessor::identified_geometry) << "icons report type 0";
        EXPECT_EQ(r.hitPoint, (tmmath::vector3r{50, 40, 0}));
        EXPECT_FLOAT_EQ(r.distance, c.distance);
        EXPECT_FLOAT_EQ(r.eyeDistance, c.eyeDistance);
    }

    IconScene behind({50, 40});
    behind.icon->setIdentifier(7, 8, IIdentifyProcessor::identified_geometry);
    behind.viewport.behind = true;
    ScreenProcessor processor(&behind.viewport);
    processor.tap = {50, 30};
    EXPECT_FALSE(behind.material->hitTest(processor));
    ScreenProcessor blind(nullptr);
    blind.tap = {50, 30};
    EXPECT_FALSE(behind.material->hitTest(blind)) << "no viewport: nothing on the screen is identified";
    EXPECT_TRUE(processor.reports.empty());
    EXPECT_TRUE(blind.reports.empty());
}
