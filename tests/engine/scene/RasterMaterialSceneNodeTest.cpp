#include "engine/scene/CBRTexture.h"
#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureRenderNode.h"
#include "engine/scene/CTilingTextureMaterialSceneNode.h"
#include "tests/engine/scene/MaterialTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace tme;
using namespace tme::tmrender;
using namespace materialtest;

namespace {

TInterface<ISurface> image(int width, int height)
{
    return TInterface<ISurface>(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{width, height}, 0));
}

// A software render pass whose viewport turns tenths of a millimetre into as many dots.
struct IconPass
{
    IconPass()
    {
        viewport.dotsPerMillimetre = 10.0f;
        context.sceneContext = &viewport;
        context.renderTree = &tree;
    }
    ~IconPass() { tree.clear(); }
    SRenderTreeContext& begin()
    {
        tree.clear();
        context.renderList = &tree;
        return context;
    }
    FixedViewPort viewport;
    CRenderTree tree{static_cast<ISurfacePresenter*>(nullptr), false};
    SRenderTreeContext context;
};

boost::intrusive_ptr<CRasterMaterialSceneNode> iconMaterial(std::vector<int> widths, float size)
{
    boost::intrusive_ptr<CRasterMaterialSceneNode> node(new CRasterMaterialSceneNode(SRasterMargins()));
    node->setSize(size, 0.0f);
    for (int width : widths)
        node->addRaster(image(width, width).get(), tmmath::vector2r{0.5f, 1.0f});
    return node;
}

CRasterMaterialRenderNode* rasterNodeOf(const CMaterialSceneNode& node)
{
    return dynamic_cast<CRasterMaterialRenderNode*>(node.renderNode);
}

} // namespace

TEST(RasterMaterialSceneNode, NearestSizeAndMagnification)
{
    const std::map<std::uint32_t, std::uint32_t> sizes{{16, 0}, {24, 1}, {32, 2}};
    struct Case
    {
        std::int32_t dots;
        std::uint32_t index;
        float factor;
    };
    const Case cases[] = {{20, 0, 1.0f}, {21, 1, 1.0f}, {40, 2, 1.0f}, {48, 2, 2.0f}, {8, 0, 1.0f},
                          {16, 0, 1.0f}, {-1, 0, 1.0f}, {std::numeric_limits<std::int32_t>::max(), 2, 67108864.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(nearestSizeIndex(sizes, c.dots), c.index) << c.dots;
        EXPECT_EQ(sizeScaleFactor(32, c.dots), c.factor) << c.dots;
        // The same through a render pass: the node's render node takes index and factor.
        IconPass pass;
        auto node = iconMaterial({16, 24, 32}, float(c.dots));
        node->constructRenderTree(pass.begin());
        EXPECT_EQ(rasterNodeOf(*node)->textureIndexBase, std::int32_t(c.index)) << c.dots;
        EXPECT_EQ(rasterNodeOf(*node)->scaleFactor, c.factor) << c.dots;
    }
    EXPECT_EQ(nearestSizeIndex({}, 20), 0u);
    EXPECT_EQ(sizeScaleFactor(0, 20), 1.0f) << "an image of width 0 is never divided by";
}

TEST(RasterMaterialSceneNode, WantedSizeFollowsTheViewScaleOnlyWithAReferenceScale)
{
    struct Case
    {
        float referenceScale;
        float viewScale;
        float dots;
    };
    const Case cases[] = {{0.0f, 1.0f, 24.0f}, {0.0f, 7.0f, 24.0f}, {2.0f, 4.0f, 12.0f}, {2.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        FixedViewPort viewport;
        viewport.dotsPerMillimetre = 10.0f;
        viewport.scale = c.viewScale;
        EXPECT_FLOAT_EQ(wantedIconDots(24.0f, c.referenceScale, &viewport), c.dots);
    }
    EXPECT_EQ(wantedIconDots(24.0f, 0.0f, nullptr), 0.0f);
}

TEST(RasterMaterialSceneNode, ImagesBecomeTexturesOnceAndLaterImagesReplaceThem)
{
    IconPass pass;
    auto node = iconMaterial({16, 24, 32}, 32.0f);
    node->constructRenderTree(pass.begin());
    STextureStream* first = node->getTextureStream();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count, 3u);
    EXPECT_TRUE(node->pendingRasters.empty());
    EXPECT_EQ(node->getTexture(0), first->data[2]) << "indices count from the size in force";
    EXPECT_EQ(node->getTexture(-2), first->data[0]);
    EXPECT_EQ(node->getTexture(1), nullptr) << "an index past the stream gives no texture";
    EXPECT_EQ(node->getTexture(-3), nullptr);
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(node->getTextureStream(), first) << "nothing queued: the stream stays";

    // Only a 16-dot image is added: the new stream holds it alone, and the old widths are gone
    // from the size map instead of pointing past the new stream.
    node->addRaster(image(16, 16).get(), tmmath::vector2r{0, 0});
    node->constructRenderTree(pass.begin());
    ASSERT_EQ(node->getTextureStream()->count, 1u);
    EXPECT_EQ(node->sizeToIndex, (std::map<std::uint32_t, std::uint32_t>{{16, 0}}));
    EXPECT_EQ(rasterNodeOf(*node)->textureIndexBase, 0);
    EXPECT_EQ(rasterNodeOf(*node)->scaleFactor, 2.0f);
    EXPECT_NE(node->getTexture(0), nullptr);
}

TEST(RasterMaterialSceneNode, RasterParamsFromQueuedOrConvertedImages)
{
    FixedViewPort viewport;
    viewport.dotsPerMillimetre = 10.0f;
    auto node = iconMaterial({16, 32}, 48.0f);
    SRasterParams params;
    node->getRasterParams(params, &viewport, 7);
    EXPECT_EQ(params.imageSize[0], 32);
    EXPECT_EQ(params.textureSize[1], 32);
    EXPECT_EQ(params.scaleFactor, 2.0f);
    EXPECT_EQ(params.anchor.y, 1.0f);

    IconPass pass;
    node->constructRenderTree(pass.begin());
    node->size = 20.0f;
    node->getRasterParams(params, &viewport, 0);
    EXPECT_EQ(params.imageSize[0], 16);
    EXPECT_EQ(params.anchor.x, 0.5f);
    EXPECT_EQ(params.scaleFactor, 1.0f);

    // A size map entry without a texture behind it leaves the sizes at 0.
    node->sizeToIndex[20] = 9;
    node->getRasterParams(params, &viewport, 0);
    EXPECT_EQ(params.imageSize[0], 0);
    EXPECT_EQ(params.scaleFactor, 1.0f);

    auto bare = iconMaterial({}, 20.0f);
    bare->getRasterParams(params, &viewport, 0);
    EXPECT_EQ(params.imageSize[0], 0);
    EXPECT_EQ(params.scaleFactor, 20.0f) << "without images the largest width counts as 1";
}

TEST(RasterMaterialSceneNode, IconsBelowAreRoutedThroughTheRasterList)
{
    std::string log;
    IconPass pass;
    auto node = iconMaterial({16}, 16.0f);
    node->addChild(new GeometryNode("icon", &log, true));
    CVertexRenderNodeList outer;
    pass.context.rasterList = &outer;
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "build icon ");
    EXPECT_EQ(pass.tree.head, node->renderNode);
    EXPECT_EQ(listLength(*node->renderNode->getVertexList()), 1);
    EXPECT_EQ(pass.context.rasterList, &outer);
    EXPECT_EQ(pass.context.currentMaterial, node->renderNode);

    boost::intrusive_ptr<CRasterMaterialSceneNode> unsized(new CRasterMaterialSceneNode(SRasterMargins()));
    unsized->addChild(new GeometryNode("lost", &log, true));
    unsized->constructRenderTree(pass.begin());
    EXPECT_EQ(log, "build icon ") << "without a render node the icons are not visited";
}

TEST(RasterMaterialSceneNode, SetTexturesIndexesByWidthAndTheSkinValueSwitchesImages)
{
    auto node = iconMaterial({}, 16.0f);
    TInterface<ITexture2d> a(new CBRTexture(image(16, 16).get()));
    TInterface<ITexture2d> b(new CBRTexture(image(16, 16).get()));
    TInterface<ITexture2d> c(new CBRTexture(image(24, 24).get()));
    ITexture2d* entries[4] = {a.get(), nullptr, b.get(), c.get()};
    auto* stream = new STextureStream;
    stream->assign(entries, 4);
    node->setTextures(stream);
    EXPECT_EQ(node->sizeToIndex, (std::map<std::uint32_t, std::uint32_t>{{16, 2}, {24, 3}}));
    EXPECT_EQ(node->getTextureStream(), stream);

    ISkinAnimatedSceneNode* skin = static_cast<ISkinAnimatedSceneNode*>(node->getAnimatedNode());
    EXPECT_EQ(skin->getSkinValue(), 0);
    skin->beginAnimation(1);
    skin->saveAnimationState();
    skin->setSkinValue(3);
    EXPECT_EQ(skin->getSkinValue(), 3);
    EXPECT_EQ(node->getTexture(0), c.get());
    skin->restoreAnimationState(0);
    skin->setSkinValue(1);
    EXPECT_EQ(rasterNodeOf(*node)->textureIndexBase, 3) << "no capture: nothing written";
    skin->endAnimation();
}

TEST(DirectionalRasterMaterialSceneNode, PublishesTheNearestSetToItsChildrenOnly)
{
    // Reads the directional textures its parent publishes.
    struct Reader : ISceneNode
    {
        void constructRenderTree(SRenderTreeContext& context) override { seen = context.directionalTextures; }
        STextureStream* seen = reinterpret_cast<STextureStream*>(1);
    };
    IconPass pass;
    boost::intrusive_ptr<CDirectionalRasterMaterialSceneNode> node(new CDirectionalRasterMaterialSceneNode);
    auto* reader = new Reader;
    node->addChild(reader);
    node->setSize(30.0f, 0.0f);
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(reader->seen, nullptr) << "no sets: a null stream";

    const std::vector<int> widths{16, 32, 16};
    for (int width : widths)
        node->addRasterSet({{image(width, width), {0, 0}}, {image(width, width), {0, 0}}});
    EXPECT_EQ(node->sizeToSet, (std::map<std::uint32_t, std::uint32_t>{{16, 0}, {32, 1}}));
    node->constructRenderTree(pass.begin());
    ASSERT_EQ(node->textureSets.size(), 3u);
    EXPECT_EQ(reader->seen, node->textureSets[1]);
    EXPECT_EQ(reader->seen->count, 2u);
    EXPECT_EQ(pass.context.directionalTextures, nullptr) << "put back after the children";
    EXPECT_EQ(pass.tree.head, nullptr) << "no render node of its own";

    // Sets added later replace the old ones; the old widths no longer point past them.
    node->addRasterSet({{image(16, 16), {0, 0}}});
    node->constructRenderTree(pass.begin());
    ASSERT_EQ(node->textureSets.size(), 1u);
    EXPECT_EQ(reader->seen, node->textureSets[0]);

    EXPECT_EQ(node->typeCode(), 0x30000805u);
    EXPECT_EQ(findRasterMaterial(node.get()), nullptr) << "the icon-material code without the interface";
    auto icons = iconMaterial({16}, 16.0f);
    EXPECT_EQ(findRasterMaterial(icons.get()), static_cast<IRasterMaterial*>(icons.get()));
    EXPECT_EQ(findRasterMaterial(nullptr), nullptr);
}

TEST(TilingTextureMaterialSceneNode, FactoryAlwaysMakesATextureNodeBlendingOnlyForLowByteOne)
{
    const struct
    {
        unsigned flags;
        bool blend;
    } cases[] = {{0x200, false}, {0x201, true}, {0x401, true}, {0x000, false}, {0x102, false}, {0x101, true}};
    for (const auto& c : cases) {
        boost::intrusive_ptr<CTilingTextureMaterialSceneNode> node(new CTilingTextureMaterialSceneNode);
        node->rebuildRenderNode(c.flags);
        auto* texture = dynamic_cast<CTextureRenderNode*>(node->renderNode);
        ASSERT_NE(texture, nullptr) << std::hex << c.flags;
        EXPECT_EQ(texture->blend, c.blend) << std::hex << c.flags;
        EXPECT_EQ(node->typeCode(), 0x10000805u);
    }
}

TEST(TilingTextureMaterialSceneNode, TexturesAreMadeAtTheFirstBeginAndTexelsFollowTheDots)
{
    IconPass pass;
    pass.viewport.dotsPerMillimetre = 4.0f;     // a dot is 0.25 mm
    pass.viewport.spaceUnitsPerMetre = 1000.0f; // scene units are millimetres
    boost::intrusive_ptr<CTilingTextureMaterialSceneNode> node(new CTilingTextureMaterialSceneNode);
    node->rebuildRenderNode(0x200);
    node->addTexture(image(8, 16).get(), 0, 1);
    EXPECT_EQ(node->textureSize[0], 8.0f);
    EXPECT_EQ(node->textureSize[1], 16.0f);
    node->constructRenderTree(pass.begin());
    auto* texture = dynamic_cast<CTextureRenderNode*>(node->renderNode);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture->textures, nullptr);
    ASSERT_EQ(texture->textures->count, 1u);
    EXPECT_EQ(texture->textures->data[0]->flags(), 1);
    EXPECT_TRUE(node->pendingTextures.empty());
    EXPECT_FLOAT_EQ(texture->textureScale[0], 1.0f / (0.25f * 8.0f));
    EXPECT_FLOAT_EQ(texture->textureScale[1], 1.0f / (0.25f * 16.0f));

    node->textureScale = 0.0f;
    node->constructRenderTree(pass.begin());
    EXPECT_EQ(texture->textureScale[0], std::numeric_limits<float>::max());
    EXPECT_EQ(texture->textureScale[1], std::numeric_limits<float>::max());
}
