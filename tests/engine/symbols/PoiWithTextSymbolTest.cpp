#include "engine/style/FontInstance.h"
#include "engine/style/ItemResolution.h"
#include "engine/symbols/PoiWithTextSymbol.h"
#include "tests/engine/style/support/FakeImages.h"
#include "tests/engine/style/support/StyleWriter.h"
#include "tests/engine/symbols/PoiRecordingMakers.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedPoiHeightAnimator;
using SymbolTest::RecordedPoiWithTextNode;
using tme::tmrender::CustomColor;
using Attributes = std::map<std::string, std::string>;
using Colours = std::vector<std::uint32_t>;
using Children = std::vector<MapSymbol::IO::ElementPtr>;

class PoiWithTextSymbolTest : public ::testing::Test
{
protected:
    PoiWithTextSymbolTest()
    {
        const auto folder = StyleTest::block_folder({{"main.xml", "<font/>"},
                                                     {"main.png", StyleTest::image_text(4, 4)},
                                                     {"Old.GLF", "glf"}});
        fonts["main"] = boost::make_shared<tme::FontInstance>(*images.manager, folder->open_file("main.xml"),
                                                              folder->open_file("main.png"));
        fonts["old"] = boost::make_shared<tme::FontInstance>(*images.manager, folder->open_file("Old.GLF"), nullptr);
        rasters["pins"] = SymbolTest::poiRasters({24, 32, 48});
        rasters["cafe"] = SymbolTest::poiRasters({40});
    }
    boost::shared_ptr<tme::PoiWithTextSymbol> build(Attributes attributes, const Children& children = {})
    {
        attributes.emplace("width_screen_lmu", "24");
        attributes.emplace("raster_ref", "pins");
        auto e = element("poi_with_text", attributes);
        for (const auto& child : children)
            e->add(child);
        return boost::make_shared<tme::PoiWithTextSymbol>(e, &animations, &labelings, &rasters, &fonts);
    }
    // With a caption in the main font.
    boost::shared_ptr<tme::PoiWithTextSymbol> captioned(Attributes attributes, const Children& children = {})
    {
        attributes.emplace("font", "main");
        attributes.emplace("font_color", "#FF000000");
        attributes.emplace("halo_color", "#FFFFFFFF");
        return build(attributes, children);
    }
    std::string failure(const Attributes& attributes, const Children& children = {})
    {
        try {
            auto e = element("poi_with_text", attributes);
            for (const auto& child : children)
                e->add(child);
            tme::PoiWithTextSymbol(e, &animations, &labelings, &rasters, &fonts);
        } catch (const tme::AttributeConflictException& e) {
            return std::string("conflict: ") + e.what();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }
    static const tme::PoiWithTextNodeSetup& setupOf(const tme::tmrender::SceneNodePtr& node)
    {
        const auto* recorded = dynamic_cast<RecordedPoiWithTextNode*>(node.get());
        EXPECT_NE(recorded, nullptr);
        return recorded->setup;
    }

    SymbolTest::ScopedPoiMakers recording;
    StyleTest::FakeImages images;
    tme::DynamicsTable animations;
    tme::DynamicsTable labelings;
    tme::RastersTable rasters;
    tme::FontsTable fonts;
};

TEST_F(PoiWithTextSymbolTest, FailuresInReadingOrder)
{
    const Attributes icon{{"width_screen_lmu", "24"}, {"raster_ref", "pins"}};
    const auto with = [&](Attributes more) {
        more.insert(icon.begin(), icon.end());
        return more;
    };
    const std::string missed = "Missed mandatory attribute with name :";
    const struct
    {
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {{{"raster_ref", "pins"}, {"font", "nope"}}, missed + "width_screen_lmu"},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "x"}}, "Reference 'raster_ref=\"x\"' to unexisting item."},
        {with({{"with_height", "no"}, {"font", "main"}}), "Boolean value format error."},
        {with({{"2d_3d_switch_time", "x"}, {"font", "main"}}), "Attribute value format error."},
        {with({{"font", "main"}, {"halo_color", "#FFFFFF"}}), missed + "font_color"},
        {with({{"font", "main"}, {"font_color", "#FFFFFF"}}), missed + "halo_color"},
        {with({{"font", "main"}, {"font_color", "x"}, {"halo_color", "#FFFFFF"}}), "Attribute value format error."},
        {with({{"font", "nope"}, {"font_color", "#FFFFFF"}, {"halo_color", "#FFFFFF"}}), missed + "font"},
        {with({{"font", "nope"}, {"font_color", "#FFFFFF"}, {"halo_color", "#FFFFFF"}, {"letter_spacing", "x"}}),
         "Attribute has value 'x' that has invalid formatting."},
        {with({{"font", "old"}, {"font_color", "#FFFFFF"}, {"halo_color", "#FFFFFF"}}), "Invalid font type"},
        {with({{"halo_color", "#FFFFFF"}}),
         "conflict: Attribute: halo_color should not be used without attribute: font"},
        {with({{"line_height", "120"}, {"font_color", "#FFFFFF"}}),
         "conflict: Attribute: font_color should not be used without attribute: font"},
        {with({{"offset_y_lmu", "1"}}), "conflict: Attribute: offset_y_lmu should not be used without attribute: font"},
        {with({{"animation_ref", "nope"}, {"labeling_ref", "nope"}}),
         "Reference 'animation_ref=\"nope\"' to unexisting item."},
        {with({{"labeling_ref", "nope"}}), "Reference 'labeling_ref=\"nope\"' to unexisting item."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.attributes), c.expected);
    // A conflict is not a reason to try the symbol's next definition: loading stops on it.
    EXPECT_FALSE(MapSymbol::Private::is_soft_failure(tme::AttributeConflictException("halo_color", "font")));
}

TEST_F(PoiWithTextSymbolTest, ClassFailures)
{
    const Attributes icon{{"width_screen_lmu", "24"}, {"raster_ref", "pins"}};
    const struct
    {
        Attributes classAttributes;
        std::string expected;
    } cases[] = {
        {{{"raster_ref", "cafe"}}, "Missed mandatory attribute with name :id"},
        {{{"id", "65536"}}, "Attribute value format error: out of range [0, 65535]"},
        {{{"id", "7"}, {"width_screen_lmu", "-1"}}, "Attribute value format error."},
        {{{"id", "7"}, {"raster_ref", "x"}}, "Reference 'raster_ref=\"x\"' to unexisting item."},
        {{{"id", "65535"}}, "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(icon, {element("class_mapping", {}, {element("class", c.classAttributes)})}), c.expected);
    // Classes are read last: a bad labeling record comes first.
    EXPECT_EQ(failure(icon, {element("class_mapping", {}, {element("class")}),
                             element("labeling", {{"margin_top", "x"}})}),
              "Attribute value format error.");
}

TEST_F(PoiWithTextSymbolTest, CaptionValues)
{
    const auto symbol = captioned({{"font_color", "#80FF0000"}, {"halo_color", "#80FFFFFF"}, {"line_height", "120"},
                                   {"offset_y_lmu", "10"}, {"offset_x_lmu", "junk"}, {"font_height", "#FFFFFFFE"},
                                   {"letter_spacing", "1.5"}});
    EXPECT_EQ(tme::colorValues(*symbol->colors), (Colours{0x80808080u, 0xFFFF0000u, 0x80808080u}));
    EXPECT_FLOAT_EQ(symbol->lineHeightFactor, 1.2f);
    EXPECT_EQ(symbol->labelOffset.refScale, 0);
    EXPECT_EQ(symbol->labelOffset.dx, 0);
    EXPECT_EQ(symbol->labelOffset.dy, 10);
    EXPECT_EQ(symbol->fontHeight, -2.0f);
    EXPECT_EQ(symbol->letterSpacing, 1.5f);
    EXPECT_NE(symbol->font, nullptr);
    EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::PoiWithText);

    const auto plain = captioned({});
    EXPECT_EQ(plain->lineHeightFactor, 1.0f);
    const auto node = plain->createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
    const auto& setup = setupOf(node);
    EXPECT_EQ(setup.font, plain->font);
    EXPECT_EQ(setup.vAlign, tme::tmrender::VAlignTop);
    EXPECT_EQ(setup.hAlign, tme::tmrender::HAlignCenter);
    EXPECT_EQ(setup.colors, plain->colors);
    EXPECT_EQ(setup.heightScale, plain->heightScale);
    EXPECT_EQ(setup.lineHeightFactor, 1.0f);
}

TEST_F(PoiWithTextSymbolTest, WithHeightFixesTheCaptionScaleAndTheMorphAnimator)
{
    const struct
    {
        Attributes attributes;
        float scale;
        bool animator;
    } cases[] = {
        {{}, 1.0f, false},
        {{{"with_height", "true"}}, 1.0f, false},
        {{{"with_height", "false"}, {"2d_3d_switch_time", "500"}}, 0.0f, true},
    };
    for (const auto& c : cases) {
        const auto symbol = build(c.attributes);
        EXPECT_EQ(symbol->heightScale->value, c.scale);
        const auto height =
            boost::dynamic_pointer_cast<RecordedPoiHeightAnimator>(symbol->getMorphAnimator(tme::tmrender::switch_up));
        ASSERT_EQ(height != nullptr, c.animator);
        if (!height)
            continue;
        EXPECT_FALSE(height->withHeight);
        EXPECT_EQ(height->switchTime, 500u);
        EXPECT_EQ(symbol->getMorphAnimator(tme::tmrender::first_appear), height);
    }
}

TEST_F(PoiWithTextSymbolTest, AnimationsFadeTheCaptionOrTheIcon)
{
    animations["fade"] = SymbolTest::animationGroup({element("animation", {{"time", "30"}, {"type", "switch_down"}})});
    const auto icon = build({}, {element("animation", {{"time", "10"}})});
    const auto iconFade = boost::dynamic_pointer_cast<RecordedAppearAnimator>(icon->animators.defaultSkinAnimator);
    ASSERT_NE(iconFade, nullptr);
    EXPECT_EQ(iconFade->from(), Colours{0u});
    EXPECT_EQ(iconFade->to(), Colours{0xFFFFFFFFu});

    const auto caption = captioned({{"halo_color", "#80FFFFFF"}, {"animation_ref", "fade"}},
                                   {element("animation", {{"time", "10"}})});
    EXPECT_EQ(caption->animators.defaultSkinAnimator, nullptr);
    const auto captionFade = boost::dynamic_pointer_cast<RecordedAppearAnimator>(
        caption->getSkinAnimator(tme::tmrender::switch_down, CustomColor()));
    ASSERT_NE(captionFade, nullptr);
    EXPECT_EQ(captionFade->setup.duration, 30u);
    EXPECT_EQ(captionFade->from(), (Colours{0u, 0u, 0x80808080u}));
    EXPECT_EQ(captionFade->to(), tme::colorValues(*caption->colors));
}

TEST_F(PoiWithTextSymbolTest, ClassRastersDefaultToTheSymbolsOwnIcon)
{
    labelings["wide"] = SymbolTest::animationGroup({element("labeling", {{"margin_right", "40"}})});
    const auto symbol = build({{"reference_scale", "5000"}, {"labeling_ref", "wide"}},
                              {element("class_mapping", {},
                                       {element("class", {{"id", "7"}, {"raster_ref", "cafe"}, {"width_screen_lmu", "30"},
                                                          {"reference_scale", "100"}}),
                                        element("other"), element("class", {{"id", "8"}})}),
                               element("class", {{"id", "9"}})});
    ASSERT_EQ(symbol->classRasters.size(), 2u);
    EXPECT_EQ(symbol->classRasters[0].classId, 7u);
    EXPECT_EQ(symbol->classRasters[0].raster, rasters["cafe"]);
    EXPECT_EQ(symbol->classRasters[0].width, 30.0f);
    EXPECT_EQ(symbol->classRasters[0].referenceScale, 100.0f);
    EXPECT_EQ(symbol->classRasters[1].classId, 8u);
    EXPECT_EQ(symbol->classRasters[1].raster, rasters["pins"]);
    EXPECT_EQ(symbol->classRasters[1].width, 24.0f);
    EXPECT_EQ(symbol->classRasters[1].referenceScale, 5000.0f);
    EXPECT_FLOAT_EQ(symbol->labelingMargins.relative[3], 0.4f);
}

TEST_F(PoiWithTextSymbolTest, NodesShareOneTableFilledOnceThatOutlivesTheSymbol)
{
    auto symbol = build({}, {element("class_mapping", {}, {element("class", {{"id", "7"}, {"raster_ref", "cafe"}})})});
    const auto first = symbol->createSceneNode(CustomColor());
    const auto second = symbol->createSceneNode(CustomColor());
    const auto table = setupOf(first).rasterTable;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(setupOf(second).rasterTable, table);
    EXPECT_EQ(setupOf(first).font, nullptr);
    EXPECT_EQ(table->entries.size(), 4u);

    // The nodes keep the table and its rasters alive after the symbol and the style are gone.
    symbol.reset();
    rasters.clear();
    const auto surface = table->entries[3].surface;
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->getSize().x, 40);
}

} // namespace
