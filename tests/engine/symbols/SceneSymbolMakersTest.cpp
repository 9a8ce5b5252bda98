#include "engine/animators/HeightTransformAnimator.h"
#include "engine/animators/MorphingLinker.h"
#include "engine/animators/ParameterAnimator.h"
#include "engine/animators/PoiHeightAnimator.h"
#include "engine/animators/PrimitiveHideAnimator.h"
#include "engine/animators/PseudoBoldLineAnimator.h"
#include "engine/animators/QuadRasterSetLinker.h"
#include "engine/animators/PseudoBoldPointAnimator.h"
#include "engine/animators/RailroadLineAnimator.h"
#include "engine/animators/SmoothAppearAnimator.h"
#include "engine/animators/TexturedAreaAnimator.h"
#include "engine/animators/TrafficLineAnimator.h"
#include "engine/animators/TrianglesMergeLinker.h"
#include "engine/scene/CAlphaColorRenderNode.h"
#include "engine/scene/CDirectionalRasterMaterialSceneNode.h"
#include "engine/scene/CFontMaterialSceneNode.h"
#include "engine/scene/CLabelMaterialSceneNode.h"
#include "engine/scene/CPoiWithTextMaterialSceneNode.h"
#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/scene/SRenderTreeContext.h"
#include "engine/scene/CRasterMaterialRenderNode.h"
#include "engine/scene/CRasterMaterialSceneNode.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTilingTextureMaterialSceneNode.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SceneSymbolMakers.h"
#include "engine/symbols/SymbolColors.h"
#include "engine/symbols/SymbolKinds.h"
#include "engine/symbols/PoiRasterTable.h"
#include "tests/engine/scene/LabelTestSupport.h"
#include "tests/engine/scene/TextFontFixture.h"
#include "tests/engine/symbols/PoiRecordingMakers.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/FakeSymbolResolver.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

using namespace tme::tmrender;
using SymbolTest::element;
using Colours = std::vector<std::uint32_t>;
using Proxy = boost::shared_ptr<tme::SurfaceProxy>;

tme::TInterface<ISurface> makersSurface(int width, int height)
{
    return tme::TInterface<ISurface>(new CSysMemSurface(1, {width, height}, 0u));
}

// Symbols built while the scene makers are installed.
class SceneSymbolMakersTest : public ::testing::Test
{
protected:
    SceneSymbolMakersTest() { tme::installSymbolMakers(boost::make_shared<tme::SceneSymbolMakers>()); }
    ~SceneSymbolMakersTest() override { tme::installSymbolMakers(nullptr); }

    tme::DynamicsTable animations;
    tme::TexturesTable textures;
    tme::RastersTable rasters;
    SymbolTest::FakeSymbolResolver resolver;
};

TEST_F(SceneSymbolMakersTest, AreasGetMaterialNodesWithTheirColours)
{
    const tme::TInterface<ISurface> brick = makersSurface(3, 2);
    textures["brick"] = brick;
    resolver.add("blue", boost::make_shared<tme::LineSymbol>(element("line", {{"color", "#FF0000FF"}}), nullptr,
                                                             screen));
    const auto definition = element("area", {{"color", "#80FFFFFF"}, {"border_ref", "blue"}, {"texture_ref", "brick"}});

    // On the screen: a plain material node drawing alpha-blended colours, the border's colour
    // read from the border symbol's own node.
    tme::AreaSymbol onScreen(definition, &animations, &textures, resolver, screen);
    const SceneNodePtr node = onScreen.createSceneNode(CustomColor());
    auto* material = dynamic_cast<CMaterialSceneNode*>(node.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(dynamic_cast<CTilingTextureMaterialSceneNode*>(material), nullptr);
    EXPECT_NE(dynamic_cast<CAlphaColorRenderNode*>(material->renderNode), nullptr);
    EXPECT_EQ(material->flags & 0x100u, 0x100u);
    ASSERT_NE(material->getColorStream(), nullptr);
    EXPECT_EQ(tme::colorValues(*material->getColorStream()), (Colours{0x80808080u, 0xFF0000FFu}));
    EXPECT_EQ(tme::colorValues(*tme::symbolMakers()->materialNodeColors(*node)),
              tme::colorValues(*material->getColorStream()));

    // On the printer: the texture tiles the area.
    tme::AreaSymbol printed(definition, &animations, &textures, resolver, printer);
    const SceneNodePtr tiled = printed.createSceneNode(CustomColor());
    auto* tiling = dynamic_cast<CTilingTextureMaterialSceneNode*>(tiled.get());
    ASSERT_NE(tiling, nullptr);
    ASSERT_EQ(tiling->pendingTextures.size(), 1u);
    EXPECT_EQ(tiling->pendingTextures[0].image, brick);
    EXPECT_EQ(tiling->textureSize[0], 3.0f);
    EXPECT_EQ(tiling->textureSize[1], 2.0f);

    // A node the makers did not make has no colours to give.
    ISceneNode plain;
    EXPECT_EQ(tme::symbolMakers()->materialNodeColors(plain), nullptr);
}

TEST_F(SceneSymbolMakersTest, PointsGetIconMaterialsWithEveryRasterInOrder)
{
    const std::vector<Proxy> sizes = {boost::make_shared<tme::SurfaceProxy>(makersSurface(20, 20), 0.0f, 0.0f),
                                      boost::make_shared<tme::SurfaceProxy>(makersSurface(3, 3), 0.5f, 1.0f)};
    rasters["pins"] = boost::make_shared<MapSymbol::RasterSetWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(sizes);
    tme::PointSymbol symbol(
        element("raster_marker", {{"width_screen_lmu", "32"}, {"reference_scale", "5000"}, {"raster_ref", "pins"}}),
        &animations, &rasters, screen);
    const SceneNodePtr node = symbol.createSceneNode(CustomColor());
    auto* icons = dynamic_cast<CRasterMaterialSceneNode*>(node.get());
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons->size, 32.0f);
    EXPECT_EQ(icons->referenceScale, 5000.0f);
    EXPECT_NE(dynamic_cast<CRasterMaterialRenderNode*>(icons->renderNode), nullptr);
    ASSERT_EQ(icons->pendingRasters.size(), 2u);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(icons->pendingRasters[i].image, sizes[i]->surface()) << i;
        EXPECT_EQ(icons->pendingRasters[i].anchor, sizes[i]->hotspot()) << i;
    }
    EXPECT_EQ(icons->getMargins().absolute[0], 0);
}

// A font node makes its text render node through the symbol's factory at its first pass, once.
TEST_F(SceneSymbolMakersTest, FontNodesMakeTheirTextThroughTheFactoryAtTheFirstPass)
{
    int made = 0;
    const ISceneViewPort* seen = reinterpret_cast<const ISceneViewPort*>(1);
    const auto node = tme::symbolMakers()->makeFontNode([&made, &seen](const ISceneViewPort* viewport) {
        ++made;
        seen = viewport;
        return static_cast<CFontRenderNode*>(nullptr);
    });
    auto* font = dynamic_cast<CFontMaterialSceneNode*>(node.get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(made, 0);
    SRenderTreeContext context;
    font->constructRenderTree(context);
    font->constructRenderTree(context);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(seen, nullptr); // no scene context: no viewport
}

TEST(SymbolMakersInstall, TheFirstInstalledMakersStay)
{
    tme::installSymbolMakers(nullptr);
    EXPECT_NE(dynamic_cast<tme::NoSymbolMakers*>(tme::symbolMakers().get()), nullptr) << "nothing by default";
    EXPECT_EQ(tme::symbolMakers()->makeMaterialNode(tme::MaterialNodeSetup()), nullptr);

    const auto scene = boost::make_shared<tme::SceneSymbolMakers>();
    tme::installSymbolMakersIfNone(scene);
    EXPECT_EQ(tme::symbolMakers(), scene);
    tme::installSymbolMakersIfNone(boost::make_shared<tme::NoSymbolMakers>());
    EXPECT_EQ(tme::symbolMakers(), scene) << "installed makers are kept";
    tme::installSymbolMakers(nullptr);
}

} // namespace

namespace {

template <class Made, class Pointer>
bool makes(const Pointer& made)
{
    return made && dynamic_cast<Made*>(made.get()) != nullptr;
}

} // namespace

TEST(SceneSymbolMakersHooks, EveryAnimatorHookMakesItsClass)
{
    tme::SceneSymbolMakers makers;
    EXPECT_TRUE(makes<tme::PrimitiveHideAnimator>(makers.makePrimitiveHideAnimator(false, true)));
    const auto scale = boost::make_shared<ParameterScaleFactor>();
    const auto parameter = makers.makeParameterAnimator(100, scale);
    ASSERT_TRUE(makes<tme::ParameterAnimator>(parameter));
    makers.setParameterDisplayMode(*parameter, 0);
    EXPECT_EQ(static_cast<tme::ParameterAnimator&>(*parameter).direction(), 0);
    const auto heights = makers.makePoiHeightAnimator(true, 200);
    ASSERT_TRUE(makes<tme::PoiHeightAnimator>(heights));
    makers.setPoiHeightDisplayMode(*heights, 0);
    EXPECT_EQ(static_cast<tme::PoiHeightAnimator&>(*heights).displayMode(), 0);
    makers.setPoiHeightDisplayMode(*parameter, 1); // not a POI-height animator: nothing
    EXPECT_TRUE(makes<tme::HeightTransformAnimator>(makers.makeHeightTransformAnimator(100, 0.1f, 1.0f)));
    EXPECT_TRUE(makes<tme::TexturedAreaAnimator>(makers.makeTexturedAreaAnimator(1.5f)));
    EXPECT_TRUE(makes<tme::PseudoBoldPointAnimator>(makers.makePseudoBoldPointAnimator(tme::PseudoBoldAnimatorSetup())));
    EXPECT_TRUE(makes<tme::PseudoBoldLineAnimator>(makers.makePseudoBoldLineAnimator(tme::PseudoBoldAnimatorSetup())));
    EXPECT_TRUE(makes<tme::RailroadLineAnimator>(makers.makeRailroadLineAnimator(0.5f)));

    tme::TrafficLineAnimatorSetup traffic;
    traffic.arrows = boost::make_shared<tme::ArrowLineAttributes>();
    const tme::TrafficLineAnimators faces = makers.makeTrafficLineAnimator(traffic);
    ASSERT_TRUE(makes<tme::TrafficLineAnimator>(faces.morph));
    EXPECT_EQ(dynamic_cast<tme::TrafficLineAnimator*>(faces.morph.get()),
              dynamic_cast<tme::TrafficLineAnimator*>(faces.skin.get()));

    tme::AppearAnimatorSetup appear;
    appear.duration = 300;
    appear.from.reset(new SColorStream(Colours{0x00000000u}));
    appear.to.reset(new SColorStream(Colours{0xFFFFFFFFu}));
    const auto plain = makers.makeAppearAnimator(appear);
    ASSERT_TRUE(makes<tme::SmoothAppearAnimator>(plain));
    EXPECT_FALSE(makes<tme::CustomColorSmoothAppearAnimator>(plain));
    std::uint64_t duration = 0;
    Colours from;
    ASSERT_TRUE(makers.appearAnimatorStart(*plain, duration, from));
    EXPECT_EQ(duration, 300u);
    EXPECT_EQ(from, Colours{0x00000000u});
    EXPECT_FALSE(makers.appearAnimatorStart(*faces.skin, duration, from));
    appear.colorIndex = 0;
    EXPECT_TRUE(makes<tme::CustomColorSmoothAppearAnimator>(makers.makeAppearAnimator(appear)));

    tme::MaterialNodeSetup merged;
    merged.trianglesMergeLinker = true;
    const SceneNodePtr node = makers.makeMaterialNode(merged);
    auto* material = dynamic_cast<CMaterialSceneNode*>(node.get());
    ASSERT_NE(material, nullptr);
    EXPECT_TRUE(makes<tme::TrianglesMergeLinker>(material->linker));
    tme::MaterialNodeSetup morphing;
    morphing.morphingLinker = true;
    const SceneNodePtr bordered = makers.makeMaterialNode(morphing);
    EXPECT_TRUE(makes<tme::MorphingLinker>(dynamic_cast<CMaterialSceneNode&>(*bordered).linker));
    tme::RasterNodeSetup points;
    points.quadRasterSetLinker = true;
    const SceneNodePtr icons = makers.makeRasterNode(points);
    EXPECT_TRUE(makes<tme::QuadRasterSetLinker>(dynamic_cast<CRasterMaterialSceneNode&>(*icons).linker));
}

TEST(SceneSymbolMakersHooks, LabelNodesTakeTheTextLayoutOfTheirSymbol)
{
    labeltest::ScopedLabelMakers labels;
    tme::SceneSymbolMakers makers;
    std::unique_ptr<CTextureFont> font = texttest::labelFont();
    tme::LabelNodeSetup text; // as a text symbol hands it over
    text.font = font.get();
    text.fontScale = 1.5f;
    text.referenceScale = 2000.0f;
    text.letterSpacingEm = 0.25f;
    text.lineHeightFactor = 1.3f;
    std::unique_ptr<CTextureFont> halo = texttest::labelFont();
    text.haloFont = halo.get();
    text.offset = {1000, 3, -4};
    text.colors.reset(new SColorStream(Colours{0xFF102030u, 0xFFFFFFFFu}));
    text.vAlign = VAlignBottom;
    text.hAlign = HAlignLeft;
    text.lineLabeling = tme::LineLabelingParameters{10, 20, 30, 40};
    text.duplicationSpacing = 300u;
    text.flags = 0x100;
    tme::LabelNodeSetup simple = text; // a simple text has neither labeling values nor spacing
    simple.lineLabeling = boost::none;
    simple.duplicationSpacing = boost::none;
    simple.flags = 0;
    const struct
    {
        const char* name;
        const tme::LabelNodeSetup* setup;
        std::int32_t block[4];
        std::int32_t limit;
        std::uint32_t flags;
    } cases[] = {{"text", &text, {10, 20, 30, 40}, 300, 0x100}, {"simple text", &simple, {0, 0, 0, 0}, 0, 0}};
    for (const auto& c : cases) {
        const SceneNodePtr node = makers.makeLabelNode(*c.setup);
        auto* material = dynamic_cast<CLabelMaterialSceneNode*>(node.get());
        ASSERT_NE(material, nullptr) << c.name;
        auto* render = dynamic_cast<labeltest::RecordingLabelRenderNode*>(material->getLabelMaterialRenderNode());
        ASSERT_NE(render, nullptr) << c.name;
        EXPECT_EQ(render->style.font, font.get()) << c.name;
        EXPECT_EQ(render->style.size, 1.5f) << c.name;
        EXPECT_EQ(render->style.referenceScale, 2000.0f) << c.name;
        EXPECT_EQ(render->style.haloFont, halo.get()) << c.name;
        EXPECT_EQ(render->style.letterSpacing, 0.25f) << c.name;
        EXPECT_EQ(render->style.lineHeight, 1.3f) << c.name;
        EXPECT_EQ(render->style.offset.dy, -4) << c.name;
        EXPECT_EQ(material->getColorStream(), c.setup->colors.get()) << c.name;
        EXPECT_EQ(render->verticalAlignment, VAlignBottom) << c.name;
        EXPECT_EQ(render->horizontalAlignment, HAlignLeft) << c.name;
        EXPECT_EQ(std::vector<std::int32_t>(render->textBlock, render->textBlock + 4),
                  std::vector<std::int32_t>(c.block, c.block + 4))
            << c.name;
        EXPECT_EQ(render->textLimit, c.limit) << c.name;
        EXPECT_EQ(material->flags & 0x100u, c.flags) << c.name;
    }
    // Without a label render node from the labels layer the node is made all the same.
    labels->makeRenderNodes = false;
    const SceneNodePtr bare = makers.makeLabelNode(text);
    ASSERT_TRUE(makes<CLabelMaterialSceneNode>(bare));
    EXPECT_EQ(dynamic_cast<CLabelMaterialSceneNode&>(*bare).getLabelMaterialRenderNode(), nullptr);
}

TEST(SceneSymbolMakersHooks, IconsWithCaptionsReadTheSymbolsRasterTable)
{
    tme::SceneSymbolMakers makers;
    EXPECT_EQ(makers.makePoiWithTextNode(tme::PoiWithTextNodeSetup()), nullptr) << "no table, no node";

    auto table = boost::make_shared<tme::PoiRasterTable>();
    table->prepareRasterTable(SymbolTest::poiRasters({16, 32}), 32.0f, 0.0f, {});
    std::unique_ptr<CTextureFont> font = texttest::labelFont();
    tme::PoiWithTextNodeSetup setup;
    setup.rasterTable = table;
    setup.margins.absolute[2] = 7;
    const SceneNodePtr iconsOnly = makers.makePoiWithTextNode(setup);
    setup.font = font.get();
    setup.colors.reset(new SColorStream(Colours{0xFF000000u, 0xFFFFFFFFu}));
    setup.heightScale = boost::make_shared<ParameterScaleFactor>();
    const SceneNodePtr captioned = makers.makePoiWithTextNode(setup);
    table.reset(); // the nodes keep the symbol's table

    auto* plain = dynamic_cast<CPoiWithTextMaterialSceneNode*>(iconsOnly.get());
    auto* withText = dynamic_cast<CPoiWithTextMaterialSceneNode*>(captioned.get());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(withText, nullptr);
    EXPECT_EQ(plain->getCaptionRenderNode(), nullptr);
    ASSERT_NE(withText->getCaptionRenderNode(), nullptr);
    EXPECT_EQ(withText->getTextRenderNodeProvider(), withText->getCaptionRenderNode());
    for (CPoiWithTextMaterialSceneNode* node : {plain, withText}) {
        EXPECT_EQ(node->getMargins().absolute[2], 7);
        EXPECT_NE(dynamic_cast<CRasterMaterialRenderNode*>(node->renderNode), nullptr);
        // 32 tenths of a millimetre at the view's 10 dots a millimetre: the 32-dot image.
        labeltest::LabelViewPort view;
        SRasterParams params;
        node->getRasterParams(params, &view, 0);
        EXPECT_EQ(params.imageSize[0], 32);
    }
}

TEST(SceneSymbolMakersHooks, DirectionalIconsGetOneSetPerImage)
{
    tme::SceneSymbolMakers makers;
    tme::DirectionalRasterNodeSetup setup;
    setup.screenWidth = 24.0f;
    setup.referenceScale = 5000.0f;
    for (int width : {16, 32}) {
        std::vector<tme::RotatedRaster> copies;
        for (int turn = 0; turn < 4; ++turn)
            copies.push_back({makersSurface(width, width), 0.25f * float(turn), 0.5f});
        setup.rotationSets.push_back(copies);
    }
    const SceneNodePtr node = makers.makeDirectionalRasterNode(setup);
    auto* directional = dynamic_cast<CDirectionalRasterMaterialSceneNode*>(node.get());
    ASSERT_NE(directional, nullptr);
    EXPECT_EQ(directional->size, 24.0f);
    EXPECT_EQ(directional->referenceScale, 5000.0f);
    ASSERT_EQ(directional->pendingSets.size(), 2u);
    for (std::size_t set = 0; set < 2; ++set) {
        ASSERT_EQ(directional->pendingSets[set].size(), 4u);
        for (std::size_t turn = 0; turn < 4; ++turn) {
            EXPECT_EQ(directional->pendingSets[set][turn].image, setup.rotationSets[set][turn].surface);
            EXPECT_EQ(directional->pendingSets[set][turn].anchor, (tmmath::vector2r{0.25f * float(turn), 0.5f}));
        }
    }
    EXPECT_EQ(directional->sizeToSet, (std::map<std::uint32_t, std::uint32_t>{{16, 0}, {32, 1}}));
}
