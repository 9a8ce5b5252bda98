#include "engine/style/TypedValues.h"
#include "engine/symbols/LineSymbol.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedMaterialNode;
using tme::tmrender::CustomColor;

std::string lineFailure(const std::function<void()>& build)
{
    try {
        build();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<built>";
}

boost::shared_ptr<RecordedAppearAnimator> appearOf(const boost::shared_ptr<tme::tmrender::ISkinAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedAppearAnimator>(animator);
}

class LineSymbolTest : public ::testing::Test
{
protected:
    SymbolTest::ScopedRecordingMakers recording;
};

TEST_F(LineSymbolTest, ReadsWidthAndPremultipliedColour)
{
    const struct
    {
        std::string color, width;
        std::uint32_t expectedColour;
        float expectedWidth;
    } cases[] = {
        {"#FF102030", "25", 0xFF102030u, 2.5f},
        {"#80FF0000", "", 0x80800000u, 0.0f},
        {"#40FFFFFF", "0", 0x40404040u, 0.0f},
    };
    for (const auto& c : cases) {
        auto line = element("line", {{"color", c.color}});
        if (!c.width.empty())
            line->set("width_screen_lmu", c.width);
        tme::LineSymbol symbol(line, nullptr, tme::tmrender::screen);
        ASSERT_EQ(symbol.colors.count, 1u);
        EXPECT_EQ(symbol.colors.data[0], c.expectedColour) << c.color;
        EXPECT_EQ(symbol.width, c.expectedWidth) << c.width;
        EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Line);
        EXPECT_FALSE(symbol.isHeavy());
    }
}

TEST_F(LineSymbolTest, FailuresFollowTheReadingOrder)
{
    const struct
    {
        std::map<std::string, std::string> attributes;
        std::string expected;
    } cases[] = {
        {{}, "Attribute value format error."},
        {{{"color", "red"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"width_screen_lmu", "-3"}}, "Attribute value format error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineFailure([&] { tme::LineSymbol(element("line", c.attributes), nullptr, tme::tmrender::screen); }),
                  c.expected);

    // A child without "time" fails the whole symbol; a bad type is reported before the time.
    EXPECT_EQ(lineFailure([] {
                  tme::LineSymbol(element("line", {{"color", "#FF000000"}}, {element("animation")}), nullptr,
                                  tme::tmrender::screen);
              }),
              "Attribute value format error.");
    EXPECT_EQ(lineFailure([] {
                  tme::LineSymbol(element("line", {{"color", "#FF000000"}}, {element("animation", {{"type", "Switch_up"}})}),
                                  nullptr, tme::tmrender::screen);
              }),
              "Animation type value format error.");
}

TEST_F(LineSymbolTest, AnimationsFadeFromTheirColoursToTheSymbols)
{
    auto line = element("line", {{"color", "#FF0000FF"}},
                        {element("animation", {{"time", "100"}, {"color", "#00FFFFFF"}}),
                         element("labeling", {{"time", "bad"}}),
                         element("animation", {{"time", "200"}}),
                         element("animation", {{"time", "300"}, {"type", "switch_up"}}),
                         element("animation", {{"time", "400"}, {"type", "switch_up"}})});
    tme::LineSymbol symbol(line, nullptr, tme::tmrender::screen);

    const auto fallback = appearOf(symbol.animators.defaultSkinAnimator);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->setup.duration, 200u); // the second untyped entry replaced the first
    EXPECT_EQ(fallback->from(), std::vector<std::uint32_t>{0xFF0000FFu});
    EXPECT_EQ(fallback->to(), std::vector<std::uint32_t>{0xFF0000FFu});
    EXPECT_FALSE(fallback->setup.colorIndex);
    EXPECT_FALSE(fallback->setup.scaleThreshold);

    const auto up = appearOf(symbol.getSkinAnimator(tme::tmrender::switch_up, CustomColor()));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->setup.duration, 400u);
    EXPECT_EQ(appearOf(symbol.getSkinAnimator(tme::tmrender::first_appear, CustomColor())), fallback);
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::first_appear), nullptr);
}

TEST_F(LineSymbolTest, AnimationsOfANamedGroup)
{
    tme::DynamicsTable table;
    table["fade"] = SymbolTest::animationGroup({element("animation", {{"time", "7"}, {"color", "#00000000"}})});
    tme::LineSymbol grouped(element("line", {{"color", "#FFFFFFFF"}, {"animation_ref", "fade"}},
                                    {element("animation", {{"time", "1"}})}),
                            &table, tme::tmrender::screen);
    ASSERT_NE(appearOf(grouped.animators.defaultSkinAnimator), nullptr);
    EXPECT_EQ(appearOf(grouped.animators.defaultSkinAnimator)->setup.duration, 7u);
    EXPECT_EQ(appearOf(grouped.animators.defaultSkinAnimator)->from(), std::vector<std::uint32_t>{0u});

    tme::LineSymbol unknown(element("line", {{"color", "#FFFFFFFF"}, {"animation_ref", "none"}},
                                    {element("animation", {{"time", "1"}})}),
                            &table, tme::tmrender::screen);
    EXPECT_EQ(unknown.animators.defaultSkinAnimator, nullptr);
    EXPECT_TRUE(unknown.animators.skinAnimators.empty());
}

// A group's entries are read once and serve every symbol that refers to it: each symbol still
// fades from its own colours where the entry gives none, for its own colour list, symbols of
// the same colours share their animators, and a group that fails to read fails every symbol
// alike.
TEST_F(LineSymbolTest, OneNamedGroupServesSymbolsOfOtherColours)
{
    tme::DynamicsTable table;
    table["fade"] = SymbolTest::animationGroup(
        {element("animation", {{"type", "switch_up"}, {"time", "4"}, {"border_color", "#FF000000"}})});
    table["broken"] = SymbolTest::animationGroup({element("animation", {{"time", "soon"}})});
    const auto line = [&](const char* colour, const char* group) {
        return boost::make_shared<tme::LineSymbol>(
            element("line", {{"color", colour}, {"animation_ref", group}}), &table, tme::tmrender::screen);
    };
    const auto wide = [&](const char* colour, const char* border) {
        return boost::make_shared<tme::LineSymbol>(
            element("wide_line", {{"color", colour}, {"border_color", border}, {"animation_ref", "fade"}}), &table,
            tme::makeColorAttributeNames(), tme::tmrender::screen);
    };
    const auto fromOf = [](const tme::LineSymbol& symbol) {
        const auto appear = appearOf(symbol.animators.skinAnimators.at(tme::tmrender::switch_up));
        return appear ? appear->from() : std::vector<std::uint32_t>();
    };
    const auto first = line("#FF112233", "fade");
    const auto bordered = wide("#FF445566", "#80FFFFFF");
    const auto second = line("#FF778899", "fade");
    EXPECT_EQ(fromOf(*first), std::vector<std::uint32_t>{0xFF112233u});
    EXPECT_EQ(fromOf(*bordered), (std::vector<std::uint32_t>{0xFF445566u, 0xFF000000u}));
    EXPECT_EQ(fromOf(*second), std::vector<std::uint32_t>{0xFF778899u});
    EXPECT_EQ(appearOf(second->animators.skinAnimators.at(tme::tmrender::switch_up))->setup.duration, 4u);
    const auto upOf = [](const tme::LineSymbol& symbol) {
        return symbol.animators.skinAnimators.at(tme::tmrender::switch_up);
    };
    EXPECT_EQ(upOf(*line("#FF112233", "fade")), upOf(*first));
    EXPECT_NE(upOf(*second), upOf(*first));
    EXPECT_EQ(upOf(*wide("#FF445566", "#80FFFFFF")), upOf(*bordered));
    EXPECT_NE(upOf(*wide("#FF445566", "#FFFFFFFF")), upOf(*bordered));
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(lineFailure([&] { line("#FF112233", "broken"); }), "Attribute value format error.") << attempt;
}

TEST_F(LineSymbolTest, ColourListConstructorReadsEveryName)
{
    tme::LineSymbol symbol(element("wide_line", {{"color", "#FF112233"}, {"border_color", "#80FFFFFF"}},
                                   {element("animation", {{"time", "5"}, {"border_color", "#FF000000"}})}),
                           nullptr, tme::makeColorAttributeNames(), tme::tmrender::screen);
    EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0xFF112233u, 0x80808080u}));
    EXPECT_EQ(symbol.width, 0.0f);
    EXPECT_EQ(appearOf(symbol.animators.defaultSkinAnimator)->from(),
              (std::vector<std::uint32_t>{0xFF112233u, 0xFF000000u}));

    EXPECT_EQ(lineFailure([] {
                  tme::LineSymbol(element("wide_line", {{"color", "#FF112233"}}), nullptr,
                                  tme::makeColorAttributeNames(), tme::tmrender::screen);
              }),
              "Attribute value format error.");
}

TEST_F(LineSymbolTest, SceneNodesCarryOwnColoursWidthAndLinker)
{
    tme::LineSymbol screen(element("line", {{"color", "#80808080"}, {"width_screen_lmu", "30"}}), nullptr,
                           tme::tmrender::screen);
    const auto plain = screen.createSceneNode(CustomColor());
    auto* node = dynamic_cast<RecordedMaterialNode*>(plain.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->setup.materialCode, 0x101u);
    EXPECT_EQ(node->setup.flags, 0x100u);
    EXPECT_EQ(node->setup.lineWidth, 3.0f);
    EXPECT_FALSE(node->setup.trianglesMergeLinker);
    EXPECT_FALSE(node->setup.tilingTexture);
    EXPECT_EQ(node->colors(), tme::colorValues(screen.colors));
    EXPECT_NE(node->setup.colors.get(), &screen.colors);

    const auto tinted = screen.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFFFF0000u}));
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(tinted.get())->colors(),
              std::vector<std::uint32_t>{tmmath::premultiplyColor(0x80FF0000u).value});
    EXPECT_EQ(screen.colors.data[0], 0x80404040u); // the symbol's own colours are untouched

    tme::LineSymbol printer(element("line", {{"color", "#FF000000"}}), nullptr, tme::tmrender::printer);
    const auto first = printer.createSceneNode(CustomColor());
    EXPECT_TRUE(dynamic_cast<RecordedMaterialNode*>(first.get())->setup.trianglesMergeLinker);
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(first.get())->setup.lineWidth, 0.0f);
}

TEST_F(LineSymbolTest, ProgramMadeLinesCopyTheirColours)
{
    tme::tmrender::SColorStream colours({0xFF00FF00u, 0x80000080u});
    tme::LineSymbol symbol(colours, tme::tmrender::printer);
    colours.data[0] = 0;
    EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0xFF00FF00u, 0x80000080u}));
    EXPECT_EQ(symbol.width, 0.0f);
    EXPECT_EQ(symbol.animators.defaultSkinAnimator, nullptr);
    EXPECT_EQ(symbol.deviceType, tme::tmrender::printer);
}

} // namespace
