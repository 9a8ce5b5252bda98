#include "engine/scene/CTextureFontRenderNode.h"
#include "engine/style/FontInstance.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SimpleTextSymbol.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/TextSymbol.h"
#include "tests/engine/style/support/FakeImages.h"
#include "tests/engine/style/support/StyleWriter.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedFontNode;
using SymbolTest::RecordedLabelNode;
using SymbolTest::RecordedParameterAnimator;
using tme::tmrender::CustomColor;
using Colours = std::vector<std::uint32_t>;
using Attributes = std::map<std::string, std::string>;

class TextSymbolTest : public ::testing::Test
{
protected:
    TextSymbolTest()
    {
        const auto folder = StyleTest::block_folder({{"main.xml", "<font/>"},
                                                     {"main.png", StyleTest::image_text(4, 4)},
                                                     {"plain", "<font/>"},
                                                     {"Old.GLF", "glf"}});
        fonts["main"] = boost::make_shared<tme::FontInstance>(*images.manager, folder->open_file("main.xml"),
                                                              folder->open_file("main.png"));
        fonts["halo"] = boost::make_shared<tme::FontInstance>(*images.manager, folder->open_file("plain"),
                                                              folder->open_file("main.png"));
        fonts["old"] = boost::make_shared<tme::FontInstance>(*images.manager, folder->open_file("Old.GLF"), nullptr);
    }
    SymbolTest::FakeElementPtr simple(Attributes attributes, std::initializer_list<MapSymbol::IO::ElementPtr> children = {})
    {
        attributes.emplace("color", "#FF000000");
        attributes.emplace("height", "12");
        attributes.emplace("font", "main");
        return element("simple_text", attributes, children);
    }
    std::string simpleFailure(const Attributes& attributes)
    {
        try {
            tme::SimpleTextSymbol(element("simple_text", attributes), &animations, &labelings, &fonts);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }
    std::string textFailure(const Attributes& attributes)
    {
        try {
            tme::TextSymbol(element("text", attributes), &animations, &labelings, &fonts);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    SymbolTest::ScopedRecordingMakers recording;
    StyleTest::FakeImages images;
    tme::DynamicsTable animations;
    tme::DynamicsTable labelings;
    tme::FontsTable fonts;
};

TEST_F(TextSymbolTest, SimpleTextColourEntries)
{
    const struct
    {
        Attributes attributes;
        Colours expected;
    } cases[] = {
        {{{"color", "#80FF0000"}}, {0x80808080u, 0xFFFF0000u, 0xFFFF0000u}},
        {{{"color", "#FF0000"}}, {0xFFFFFFFFu, 0xFFFF0000u, 0xFFFF0000u}},
        {{{"color", "#FF123456"}, {"halo_color", "#80FFFFFF"}}, {0xFFFFFFFFu, 0xFF123456u, 0x80808080u}},
    };
    for (const auto& c : cases) {
        tme::SimpleTextSymbol symbol(simple(c.attributes), &animations, &labelings, &fonts);
        EXPECT_EQ(tme::colorValues(*symbol.colors), c.expected);
        EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Text);
    }
}

TEST_F(TextSymbolTest, SimpleTextFailuresInReadingOrder)
{
    const struct
    {
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {{}, "Attribute value format error."},
        {{{"color", "#FF000000"}}, "Missed mandatory attribute with name :height"},
        {{{"color", "#FF000000"}, {"height", "x"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"height", "1"}}, "Missed mandatory attribute with name :font"},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "nope"}}, "Missed mandatory attribute with name :font"},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "main"}, {"with_height", "yes"}}, "Boolean value format error."},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "main"}, {"offset_x_lmu", "-5"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "main"}, {"letter_spacing", "abc"}},
         "Attribute has value 'abc' that has invalid formatting."},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "old"}}, "Invalid font type"},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "main"}, {"halo_font", "nope"}, {"font_scale", "x"}}, "<built>"},
        {{{"color", "#FF000000"}, {"height", "1"}, {"font", "main"}, {"new_fonts", "true"}, {"font_scale", "x"}},
         "Attribute has value 'x' that has invalid formatting."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(simpleFailure(c.attributes), c.expected);

    // A bad animation entry is reported before a bad font type.
    EXPECT_THROW(tme::SimpleTextSymbol(element("simple_text", {{"color", "#FF000000"}, {"height", "1"}, {"font", "old"}},
                                               {element("animation")}),
                                       &animations, &labelings, &fonts),
                 MapSymbol::WrongValueFormatException);
}

TEST_F(TextSymbolTest, SimpleTextValues)
{
    tme::SimpleTextSymbol symbol(simple({{"line_height", "150"},
                                         {"reference_scale", "#FFFFFFFF"},
                                         {"vertical_align", "Top"},
                                         {"horizontal_align", "left"},
                                         {"offset_x_lmu", "#FFFFFFFB"},
                                         {"offset_y_lmu", "7"},
                                         {"letter_spacing", "2"},
                                         {"letter_spacing_em", "0.25"}}),
                                 &animations, &labelings, &fonts);
    EXPECT_EQ(symbol.lineHeightFactor, 1.5f);
    EXPECT_EQ(symbol.referenceScale, -1.0f);
    EXPECT_EQ(symbol.verticalAlignment, tme::tmrender::VAlignFromLabel);
    EXPECT_EQ(symbol.horizontalAlignment, tme::tmrender::HAlignLeft);
    EXPECT_EQ(symbol.labelOffset.dx, -5);
    EXPECT_EQ(symbol.labelOffset.dy, 7);
    EXPECT_EQ(symbol.letterSpacingEm, 0.25f);
    EXPECT_NE(symbol.font, nullptr);
    EXPECT_EQ(symbol.haloFont, nullptr);
    EXPECT_EQ(symbol.fontScale, 1.0f);
    EXPECT_FALSE(symbol.withHeight);
    EXPECT_EQ(symbol.heightScale->value, 0.0f);
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::first_appear), nullptr);
    symbol.setDisplayMode(0); // nothing to hand it to

    tme::SimpleTextSymbol zero(simple({{"line_height", "0"}, {"vertical_align", "bottom"}, {"horizontal_align", "right"}}),
                               &animations, &labelings, &fonts);
    EXPECT_EQ(zero.lineHeightFactor, 0.0f);
    EXPECT_EQ(zero.verticalAlignment, tme::tmrender::VAlignBottom);
    EXPECT_EQ(zero.horizontalAlignment, tme::tmrender::HAlignFromLabel);
}

TEST_F(TextSymbolTest, SimpleTextHeightAnimator)
{
    tme::SimpleTextSymbol symbol(simple({{"with_height", "true"}}), &animations, &labelings, &fonts);
    EXPECT_EQ(symbol.heightScale->value, 1.0f);
    const auto parameter =
        boost::dynamic_pointer_cast<RecordedParameterAnimator>(symbol.getMorphAnimator(tme::tmrender::switch_down));
    ASSERT_NE(parameter, nullptr);
    EXPECT_EQ(parameter->duration, 200u);
    EXPECT_EQ(parameter->scale, symbol.heightScale);
    symbol.setDisplayMode(0);
    EXPECT_EQ(parameter->modes, (std::vector<std::int32_t>{0, 0, 0})); // once per type, one animator

    tme::SimpleTextSymbol timed(simple({{"with_height", "true"}, {"2d_3d_switch_time", "50"}}), &animations, &labelings,
                                &fonts);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedParameterAnimator>(timed.animators.defaultMorphAnimator)->duration, 50u);
}

TEST_F(TextSymbolTest, SimpleTextAnimationsAndMargins)
{
    labelings["wide"] = SymbolTest::animationGroup({element("labeling", {{"margin_top", "10"}}),
                                                    element("labeling", {{"margin_left", "50"}})});
    tme::SimpleTextSymbol symbol(simple({{"color", "#FF102030"}, {"labeling_ref", "wide"}},
                                        {element("animation", {{"time", "5"}, {"color", "#40FFFFFF"}}),
                                         element("animation", {{"time", "6"}}),
                                         element("animation", {{"time", "7"}, {"type", "switch_up"}}),
                                         element("animation", {{"time", "8"}, {"type", "switch_up"}})}),
                                 &animations, &labelings, &fonts);
    const auto fallback = boost::dynamic_pointer_cast<RecordedAppearAnimator>(symbol.animators.defaultSkinAnimator);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->setup.duration, 6u);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(
                  symbol.getSkinAnimator(tme::tmrender::switch_up, CustomColor()))->setup.duration,
              8u);

    tme::SimpleTextSymbol faded(simple({{"color", "#FF102030"}}, {element("animation", {{"time", "5"}, {"color", "#40FFFFFF"}})}),
                                &animations, &labelings, &fonts);
    const auto fade = boost::dynamic_pointer_cast<RecordedAppearAnimator>(faded.animators.defaultSkinAnimator);
    EXPECT_EQ(fade->from(), (Colours{0x40404040u, 0xFF102030u, 0xFF102030u}));
    EXPECT_EQ(fade->to(), (Colours{0xFFFFFFFFu, 0xFF102030u, 0xFF102030u}));

    // The margins of the last labeling entry reach the render nodes the factory makes.
    std::unique_ptr<tme::tmrender::CFontRenderNode> provider(symbol.renderNodeFactory(nullptr));
    ASSERT_NE(dynamic_cast<tme::tmrender::CTextureFontRenderNode*>(provider.get()), nullptr);
}

TEST_F(TextSymbolTest, SimpleTextNodesByPath)
{
    tme::SimpleTextSymbol bitmap(simple({{"with_height", "true"}}), &animations, &labelings, &fonts);
    const auto node = bitmap.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFFFF0000u}));
    auto* fontNode = dynamic_cast<RecordedFontNode*>(node.get());
    ASSERT_NE(fontNode, nullptr);
    std::unique_ptr<tme::tmrender::CFontRenderNode> provider(fontNode->factory(nullptr));
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->getScaleFactor(), 1.0f);
    bitmap.heightScale->value = 0.5f; // shared, not copied
    EXPECT_EQ(provider->getScaleFactor(), 0.5f);

    tme::SimpleTextSymbol label(simple({{"new_fonts", "true"}, {"halo_font", "halo"}, {"font_scale", "1.25"},
                                        {"color", "#80FF0000"}, {"vertical_align", "center"}}),
                                &animations, &labelings, &fonts);
    EXPECT_NE(label.haloFont, nullptr);
    EXPECT_EQ(label.fontScale, 1.25f);
    const auto tinted = label.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
    const auto* labelNode = dynamic_cast<RecordedLabelNode*>(tinted.get());
    ASSERT_NE(labelNode, nullptr);
    EXPECT_EQ(labelNode->colors(), (Colours{0x80008000u, 0xFF00FF00u, 0xFF00FF00u}));
    EXPECT_EQ(labelNode->setup.font, label.font);
    EXPECT_EQ(labelNode->setup.haloFont, label.haloFont);
    EXPECT_EQ(labelNode->setup.fontScale, 1.25f);
    EXPECT_EQ(labelNode->setup.vAlign, tme::tmrender::VAlignCenter);
    EXPECT_FALSE(labelNode->setup.lineLabeling);
    EXPECT_EQ(tme::colorValues(*label.colors), (Colours{0x80808080u, 0xFFFF0000u, 0xFFFF0000u}));
}

TEST_F(TextSymbolTest, ProgramMadeSimpleText)
{
    const auto font = boost::dynamic_pointer_cast<tme::tmrender::CTextureFont>(fonts["main"]->font());
    tme::SimpleTextSymbol symbol(font.get(), tmmath::CPremultipliedColor{0xFF112233u},
                                 tmmath::CPremultipliedColor{0x80808080u}, tme::tmrender::VAlignFromLabel,
                                 tme::tmrender::HAlignFromLabel, tme::tmrender::SLabelOffset{1, 2, 3});
    EXPECT_EQ(tme::colorValues(*symbol.colors), (Colours{0xFFFFFFFFu, 0xFF112233u, 0x80808080u}));
    EXPECT_EQ(symbol.heightScale->value, 0.0f);
    EXPECT_EQ(symbol.labelOffset.dy, 3);
    const auto node = symbol.createSceneNode(CustomColor());
    ASSERT_NE(dynamic_cast<RecordedFontNode*>(node.get()), nullptr);
    std::unique_ptr<tme::tmrender::CFontRenderNode> provider(dynamic_cast<RecordedFontNode*>(node.get())->factory(nullptr));
    EXPECT_EQ(provider->getScaleFactor(), 0.0f);
}

TEST_F(TextSymbolTest, TextReadsColoursAndLineLabeling)
{
    labelings["lines"] = SymbolTest::animationGroup(
        {element("labeling", {{"duplication_spacing_lmu", "500"}, {"endings_offset_lmu", "9"}}),
         element("labeling", {{"endings_offset_lmu", "1"}, {"label_margins_lmu", "2"}, {"screen_offset_x_lmu", "3"},
                              {"screen_offset_y_lmu", "4"}})});
    tme::TextSymbol symbol(element("text", {{"color", "#80FF0000"}, {"font", "old"}, {"labeling_ref", "lines"},
                                            {"halo_font", "nope"}, {"font_scale", "2"}},
                                   {element("animation", {{"time", "3"}, {"halo_color", "#00000000"}})}),
                           &animations, &labelings, &fonts);
    EXPECT_EQ(tme::colorValues(symbol.colors), (Colours{0x80800000u, 0x80800000u}));
    EXPECT_EQ(symbol.duplicationSpacing, 300u); // the last entry has none
    EXPECT_EQ(symbol.lineLabeling.endingsOffset, 1u);
    EXPECT_EQ(symbol.lineLabeling.labelMargins, 2u);
    EXPECT_EQ(symbol.lineLabeling.screenOffsetX, 3u);
    EXPECT_EQ(symbol.lineLabeling.screenOffsetY, 4u);
    EXPECT_EQ(symbol.haloFont, nullptr);
    EXPECT_EQ(symbol.fontScale, 2.0f);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(symbol.animators.defaultSkinAnimator)->from(),
              (Colours{0x80800000u, 0u}));

    const auto node = symbol.createSceneNode(CustomColor());
    const auto* label = dynamic_cast<RecordedLabelNode*>(node.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->setup.flags, 0x100u);
    ASSERT_TRUE(label->setup.lineLabeling);
    EXPECT_EQ(label->setup.lineLabeling->screenOffsetY, 4u);
    EXPECT_TRUE(label->setup.duplicationSpacing == 300u);
    EXPECT_EQ(label->colors(), tme::colorValues(symbol.colors));

    tme::TextSymbol halo(element("text", {{"color", "#FF000000"}, {"halo_color", "#80FFFFFF"}, {"font", "main"}}),
                         &animations, &labelings, &fonts);
    EXPECT_EQ(tme::colorValues(halo.colors), (Colours{0xFF000000u, 0x80808080u}));
    EXPECT_EQ(halo.duplicationSpacing, 300u);
}

TEST_F(TextSymbolTest, TextFailures)
{
    const struct
    {
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {{{"font", "main"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}}, "Missed mandatory attribute with name :font"},
        {{{"color", "#FF000000"}, {"font", "main"}, {"letter_spacing_em", "x"}},
         "Attribute has value 'x' that has invalid formatting."},
        {{{"color", "#FF000000"}, {"font", "main"}, {"height", "x"}, {"with_height", "x"}, {"letter_spacing", "x"}},
         "<built>"},
        {{{"color", "#FF000000"}, {"font", "main"}, {"font_scale", "?"}},
         "Attribute has value '?' that has invalid formatting."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textFailure(c.attributes), c.expected);
}

} // namespace
