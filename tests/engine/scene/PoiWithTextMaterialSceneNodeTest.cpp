#include "LabelTestSupport.h"
#include "TextFontFixture.h"

#include "engine/render/CVertexRenderNode.h"
#include "engine/render/ITexture2d.h"
#include "engine/scene/CLabelSceneNode.h"
#include "engine/scene/CLabelableRasterSceneNode.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRenderTree.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFontRenderNode.h"

#include <gtest/gtest.h>

namespace {

using namespace labeltest;
using tme::TInterface;

TInterface<ISurface> image(int width, int height)
{
    return TInterface<ISurface>(new CSysMemSurface(SF_ARGB8888, tmmath::vector2i{width, height}, 0u));
}

// A symbol's table: images of 32 and 64 dots; raster index 5 wants `size` dots at the test
// viewport's 10 dots per millimetre (size in tenths of a millimetre = dots).
SIconImageTable table(float size = 70.0f, float referenceScale = 0.0f)
{
    SIconImageTable t;
    t.images.push_back({image(32, 20), {0.5f, 0.5f}});
    t.images.push_back({image(64, 40), {0.5f, 1.0f}});
    SIconSizeEntry& entry = t.sizeEntries[5];
    entry.size = size;
    entry.referenceScale = referenceScale;
    entry.sizeToIndex = {{32, 0}, {64, 1}};
    t.defaultSizeEntry.size = 10.0f;
    t.defaultSizeEntry.sizeToIndex = {{32, 0}};
    return t;
}

TEST(PoiWithTextMaterialSceneNodeTest, ImageChoice)
{
    const std::map<std::uint32_t, std::uint32_t> sizes = {{32, 0}, {64, 1}};
    const std::map<std::uint32_t, std::uint32_t> none;
    const struct
    {
        const std::map<std::uint32_t, std::uint32_t>* sizes;
        float wanted;
        std::uint32_t index;
        std::uint16_t magnification;
    } cases[] = {
        {&sizes, 70.0f, 1, 1},
        {&sizes, 200.0f, 1, 3}, // 200 / 64 = 3.125
        {&sizes, 48.0f, 0, 1},  // halfway: the smaller image
        {&sizes, 0.0f, 0, 1},
        {&sizes, 1e9f, 1, 65535}, // saturates instead of wrapping
        {&sizes, 1e30f, 1, 65535},
        {&none, 0.0f, 0, 1},
        {&none, 5.0f, 0, 0},
    };
    for (const auto& c : cases) {
        const SIconImageChoice choice = chooseIconImage(*c.sizes, c.wanted);
        EXPECT_EQ(choice.index, c.index) << c.wanted;
        EXPECT_EQ(choice.magnification, c.magnification) << c.wanted;
    }
}

TEST(PoiWithTextMaterialSceneNodeTest, RasterParamsForTheWantedSize)
{
    const struct
    {
        const char* name;
        float size, referenceScale, viewScale;
        unsigned rasterIndex;
        int width;
        float scale;
    } cases[] = {
        {"70 dots", 70, 0, 1, 5, 64, 1},
        {"200 dots", 200, 0, 1, 5, 64, 3},
        {"following the scale", 140, 2, 4, 5, 64, 1}, // 140 × 2 / 4 = 70
        {"view scale 0", 140, 2, 0, 5, 32, 1},
        {"missing index: default entry", 70, 0, 1, 9, 32, 1},
    };
    for (const auto& c : cases) {
        SIconImageTable t = table(c.size, c.referenceScale);
        CPoiWithTextMaterialSceneNode poi(&t, {});
        LabelViewPort scene;
        scene.scale = c.viewScale;
        SRasterParams out;
        poi.getRasterParams(out, &scene, c.rasterIndex);
        EXPECT_EQ(out.imageSize[0], c.width) << c.name;
        EXPECT_EQ(out.textureSize[0], c.width) << c.name;
        EXPECT_EQ(out.imageSize[1], c.width == 64 ? 40 : 20) << c.name;
        EXPECT_EQ(out.scaleFactor, c.scale) << c.name;
        EXPECT_EQ(out.anchor.y, c.width == 64 ? 1.0f : 0.5f) << c.name;
    }
}

TEST(PoiWithTextMaterialSceneNodeTest, IndicesOutsideTheImagesGiveNoSize)
{
    SIconImageTable t = table();
    t.sizeEntries[5].sizeToIndex = {{64, 7}}; // no image 7
    t.images[0].image.reset();
    t.defaultSizeEntry.sizeToIndex = {{32, 0}}; // image 0 is missing
    CPoiWithTextMaterialSceneNode poi(&t, {});
    LabelViewPort scene;
    for (unsigned index : {5u, 1u}) {
        SRasterParams out;
        poi.getRasterParams(out, &scene, index);
        EXPECT_EQ(out.imageSize[0], 0) << index;
        EXPECT_EQ(out.imageSize[1], 0) << index;
    }
    EXPECT_EQ(poi.getTexture(0), nullptr) << "no render node";
    EXPECT_EQ(poi.getScaleFactor(), 1.0f);
}

// A material with icons and their captions under one scene, as the icon-with-caption layer builds
// it: icons first, then captions whose shared data is their icon.
struct PoiScene
{
    explicit PoiScene(bool withCaptions, int icons = 1)
        : imageTable(table()), poi(new CPoiWithTextMaterialSceneNode(&imageTable, {})),
          font(texttest::makeFont({{'A', 0, 0, 4, 6, 0, 0, 5}}, {}))
    {
        if (withCaptions)
            poi->initRenderNodes(font.get(), boost::make_shared<ParameterScaleFactor>(), 1.0f, nullptr, {});
        else
            poi->initRenderNodes();
        boost::intrusive_ptr<ISceneNode> iconGroup(new ISceneNode);
        boost::intrusive_ptr<ISceneNode> captionGroup(new ISceneNode);
        poi->addChild(iconGroup.get());
        poi->addChild(captionGroup.get());
        for (int i = 0; i < icons; ++i) {
            boost::intrusive_ptr<CLabelableRasterSceneNode> icon(new CLabelableRasterSceneNode(1, 5));
            const float at[3] = {50.0f + float(i), 50.0f, 0.0f};
            icon->setRaster(at, 0);
            iconGroup->addChild(icon.get());
            boost::intrusive_ptr<CLabelSceneNode> caption(new CLabelSceneNode);
            caption->setText(L"A", nullptr, 0);
            caption->setSharedData(icon.get());
            captionGroup->addChild(caption.get());
            this->icons.push_back(icon);
            captions.push_back(caption);
        }
    }

    // One render pass; the render list's nodes in order.
    std::vector<ISpecialRenderNode*> render()
    {
        CSpecialRenderNodeList list;
        SRenderTreeContext context;
        context.sceneContext = &scene;
        context.renderTree = &tree;
        context.renderList = &list;
        poi->constructRenderTree(context);
        std::vector<ISpecialRenderNode*> listed;
        list.forEach([&listed](ISpecialRenderNode& node) { listed.push_back(&node); });
        return listed;
    }

    SIconImageTable imageTable;
    boost::intrusive_ptr<CPoiWithTextMaterialSceneNode> poi;
    std::unique_ptr<CTextureFont> font;
    LabelViewPort scene;
    CRenderTree tree{static_cast<ISurfacePresenter*>(nullptr), false};
    std::vector<boost::intrusive_ptr<CLabelableRasterSceneNode>> icons;
    std::vector<boost::intrusive_ptr<CLabelSceneNode>> captions;
};

TEST(PoiWithTextMaterialSceneNodeTest, CaptionsComeBeforeIconsAndOnlyWhenSomethingIsShown)
{
    ScopedLabelMakers makers;
    PoiScene s(true);
    EXPECT_TRUE(s.render().empty()) << "nothing placed yet";
    ASSERT_EQ(makers->made.size(), 1u);
    EXPECT_EQ(makers->made[0]->args.icon, s.icons[0].get()) << "the caption knows its icon";
    EXPECT_EQ(makers->made[0]->args.material, static_cast<ILabelMaterial*>(s.poi.get()));

    s.icons[0]->acceptPlacement(0, 0.0f);
    const auto listed = s.render();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], static_cast<ISpecialRenderNode*>(s.poi->getCaptionRenderNode()));
    EXPECT_EQ(listed[1], s.poi->renderNode);

    // A hidden caption leaves only the icons.
    s.captions[0]->flags |= 0x1;
    const auto iconsOnly = s.render();
    ASSERT_EQ(iconsOnly.size(), 1u);
    EXPECT_EQ(iconsOnly[0], s.poi->renderNode);
}

TEST(PoiWithTextMaterialSceneNodeTest, WithoutCaptionFontCaptionsHaveNoLabelObject)
{
    ScopedLabelMakers makers;
    PoiScene s(false);
    EXPECT_EQ(s.poi->getTextRenderNodeProvider(), nullptr);
    EXPECT_EQ(s.poi->createLabelObject(L"A", nullptr, 0, 1, 0, 1, s.icons[0].get()), nullptr);
    s.icons[0]->acceptPlacement(0, 0.0f);
    const auto listed = s.render();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], s.poi->renderNode);
    EXPECT_TRUE(makers->made.empty());
    EXPECT_EQ(s.captions[0]->getLabelObject(), nullptr);
}

TEST(PoiWithTextMaterialSceneNodeTest, EveryIconGetsItsImageAndMagnificationEachPass)
{
    ScopedLabelMakers makers;
    PoiScene s(false);
    CLabelableRasterSceneNode& icon = *s.icons[0];
    const struct
    {
        float size;
        std::int32_t index;
        float scale;
    } passes[] = {{70, 1, 1}, {200, 1, 3}, {20, 0, 1}};
    for (const auto& p : passes) {
        s.imageTable.sizeEntries[5].size = p.size;
        s.render();
        EXPECT_EQ(icon.getVertexRenderNode()->textureIndex, p.index) << p.size;
        EXPECT_EQ(icon.getVertexRenderNode()->scale, p.scale) << p.size;
    }
    // While a morph animation runs, its render node gets them (none before it has one).
    ASSERT_TRUE(icon.beginAnimation(2));
    s.imageTable.sizeEntries[5].size = 200;
    s.render();
    EXPECT_EQ(icon.getVertexRenderNode()->scale, 1.0f);
    StreamRef<SVertexStream> moved(new SVertexStream);
    const float at[3] = {40, 40, 0};
    moved->assign(reinterpret_cast<std::uint8_t*>(const_cast<float*>(at)), 1, VertexHasZ, true);
    SVertexStream* const stream = moved.get();
    icon.setMorphVertexStream(stream);
    s.render();
    EXPECT_EQ(icon.currentVertexRenderNode()->scale, 3.0f);
}

TEST(PoiWithTextMaterialSceneNodeTest, TexturesAreMadeOncePerSymbolAndAgainWhenImagesChange)
{
    ScopedLabelMakers makers;
    PoiScene s(false);
    s.render();
    STextureStream* made = s.imageTable.textures.get();
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->count, 2u);
    EXPECT_EQ(made->data[1]->size()[0], 64);

    // A second node of the symbol shares them; a second pass keeps them.
    CPoiWithTextMaterialSceneNode other(&s.imageTable, {});
    other.initRenderNodes();
    SRenderTreeContext context;
    context.renderTree = &s.tree;
    other.constructRenderTree(context);
    s.render();
    EXPECT_EQ(s.imageTable.textures.get(), made);
    EXPECT_EQ(other.renderNode->getTextureStream(), made);
    EXPECT_EQ(s.poi->renderNode->getTextureStream(), made);

    // An image added later gets its texture; the render nodes move to the new stream.
    s.imageTable.images.push_back({image(128, 80), {0, 0}});
    s.imageTable.images.push_back({TInterface<ISurface>(), {0, 0}});
    s.render();
    ASSERT_EQ(s.imageTable.textures->count, 4u);
    EXPECT_EQ(s.imageTable.textures->data[2]->size()[0], 128);
    EXPECT_EQ(s.imageTable.textures->data[3]->size()[0], 0) << "a missing image gives an empty texture";
    EXPECT_EQ(s.poi->renderNode->getTextureStream(), s.imageTable.textures.get());
    EXPECT_EQ(s.poi->getTexture(2), s.imageTable.textures->data[2]);
    EXPECT_EQ(s.poi->getTexture(4), nullptr);
    EXPECT_EQ(s.poi->getTexture(-1), nullptr);
}

TEST(PoiWithTextMaterialSceneNodeTest, ColourAnimationReachesCaptionsAndIcons)
{
    ScopedLabelMakers makers;
    PoiScene s(true);
    StreamRef<SColorStream> colors(new SColorStream({0x80FFFFFF}));
    ASSERT_TRUE(s.poi->beginAnimation(1));
    s.poi->saveAnimationState();
    s.poi->setSavedColorStream(colors.get());
    EXPECT_EQ(s.poi->getCaptionRenderNode()->getColors(), colors.get());
    EXPECT_EQ(s.poi->getSavedColorStream(), colors.get());
    s.poi->restoreAnimationState(0);
    s.poi->endAnimation();
}

} // namespace
