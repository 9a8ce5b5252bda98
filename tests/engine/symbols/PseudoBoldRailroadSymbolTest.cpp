#include "engine/symbols/PseudoBoldLineSymbol.h"
#include "engine/symbols/PseudoBoldPointSymbol.h"
#include "engine/symbols/RailroadLineSymbol.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using GeneratedLineTest::failure;
using GeneratedLineTest::FakeCoordSystem;
using GeneratedLineTest::morphOf;
using GeneratedLineTest::RecordedPseudoBoldAnimator;
using GeneratedLineTest::RecordedRailroadAnimator;
using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using Attributes = std::map<std::string, std::string>;

const float largest = tmmath::hardfloat::real32_t::Max;

class PseudoBoldRailroadSymbolTest : public ::testing::Test
{
protected:
    static Attributes pointAttributes()
    {
        return {{"color", "#FFFF0000"},
                {"border_color", "#FF000000"},
                {"width_screen_lmu", "6"},
                {"border_width_screen_lmu", "1"},
                {"scale_step", "50"}};
    }
    static Attributes railroadAttributes()
    {
        return {{"black_color", "#FF000000"},
                {"white_color", "#FFFFFFFF"},
                {"border_color", "#FF808080"},
                {"width_map_cm", "120"}};
    }

    GeneratedLineTest::ScopedGeneratedLineMakers recording;
    FakeCoordSystem quarterMetres{0.25f}; // 1 m is 4 scene units
};

TEST_F(PseudoBoldRailroadSymbolTest, LineSettingsAndDefaults)
{
    const struct
    {
        Attributes attributes;
        float borderWidth, step, minimum, maximum;
        tme::LineEndingType ending;
    } cases[] = {
        {{}, 0.0f, 1.1f, 1.0f, largest, tme::NotGiven},
        {{{"scale_step", "0"}, {"min_scale", "0"}, {"max_scale", "0"}}, 0.0f, 1.0f, 1.0f, largest, tme::NotGiven},
        {{{"border_width_screen_lmu", "2"},
          {"scale_step", "25"},
          {"min_scale", "300"},
          {"max_scale", "9000"},
          {"ending_type", "round"}},
         8.0f,
         1.25f,
         300.0f,
         9000.0f,
         tme::Round},
    };
    for (const auto& c : cases) {
        Attributes attributes = c.attributes;
        attributes["color"] = "#800000FF";
        attributes["width_screen_lmu"] = "5";
        for (const bool heavy : {true, false}) {
            tme::PseudoBoldLineSymbol symbol(element("pseudo_bold_line", attributes), nullptr, &quarterMetres, heavy,
                                             tme::tmrender::printer);
            EXPECT_EQ(symbol.isHeavy(), heavy);
            // Without "border_color" the border takes the line's colour.
            EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0x80000080u, 0x80000080u}));
            const auto animator = morphOf<RecordedPseudoBoldAnimator>(symbol);
            ASSERT_NE(animator, nullptr);
            const tme::PseudoBoldAnimatorSetup& setup = animator->setup;
            EXPECT_EQ(setup.width, 20.0f); // screen lengths go through the space unit as read
            EXPECT_EQ(setup.borderWidth, c.borderWidth);
            EXPECT_EQ(setup.scaleStep, c.step);
            EXPECT_EQ(setup.minScale, c.minimum);
            EXPECT_EQ(setup.maxScale, c.maximum);
            EXPECT_EQ(setup.endingType, c.ending);
            EXPECT_EQ(setup.deviceType, tme::tmrender::printer);
        }
    }
}

TEST_F(PseudoBoldRailroadSymbolTest, LineAnimationsAndFailures)
{
    tme::PseudoBoldLineSymbol symbol(
        element("pseudo_bold_line", {{"color", "#FFFFFFFF"}, {"border_color", "#FF000000"}, {"width_screen_lmu", "1"}},
                {element("animation", {{"time", "9"}, {"border_color", "#00000000"}})}),
        nullptr, &quarterMetres, true, tme::tmrender::screen);
    const auto fade = boost::dynamic_pointer_cast<RecordedAppearAnimator>(symbol.animators.defaultSkinAnimator);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->from(), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0u}));
    EXPECT_EQ(fade->to(), (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFF000000u}));

    const Attributes bad[] = {
        {{"width_screen_lmu", "1"}},
        {{"color", "#FF000000"}},
        {{"color", "#FF000000"}, {"width_screen_lmu", "1"}, {"border_color", "grey"}},
        {{"color", "#FF000000"}, {"width_screen_lmu", "1"}, {"border_width_screen_lmu", "-1"}},
        {{"color", "#FF000000"}, {"width_screen_lmu", "1"}, {"scale_step", "x"}},
        {{"color", "#FF000000"}, {"width_screen_lmu", "1"}, {"min_scale", "x"}},
        {{"color", "#FF000000"}, {"width_screen_lmu", "1"}, {"max_scale", "x"}},
    };
    for (const auto& attributes : bad)
        EXPECT_EQ(failure([&] {
                      tme::PseudoBoldLineSymbol(element("pseudo_bold_line", attributes), nullptr, &quarterMetres, true,
                                                tme::tmrender::screen);
                  }),
                  "Attribute value format error.");
}

TEST_F(PseudoBoldRailroadSymbolTest, PointSettings)
{
    for (const bool heavy : {true, false}) {
        tme::PseudoBoldPointSymbol symbol(element("pseudo_bold_point", pointAttributes()), nullptr, &quarterMetres,
                                          heavy);
        EXPECT_EQ(symbol.isHeavy(), heavy);
        EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Point);
        EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF000000u}));
        const auto animator = morphOf<RecordedPseudoBoldAnimator>(symbol);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->setup.width, 24.0f);
        EXPECT_EQ(animator->setup.borderWidth, 4.0f);
        EXPECT_EQ(animator->setup.scaleStep, 1.5f);
        EXPECT_EQ(animator->setup.minScale, 1.0f);
        EXPECT_EQ(animator->setup.maxScale, largest);
    }
    EXPECT_EQ(recording.makers->pointAnimators, 2);
    EXPECT_EQ(recording.makers->lineAnimators, 0);
}

TEST_F(PseudoBoldRailroadSymbolTest, PointAnimationsByType)
{
    tme::PseudoBoldPointSymbol symbol(element("pseudo_bold_point", pointAttributes(),
                                              {element("animation", {{"time", "5"}, {"color", "#00000000"}}),
                                               element("animation", {{"time", "8"}, {"type", "switch_down"}})}),
                                      nullptr, &quarterMetres, true);
    const auto fallback = boost::dynamic_pointer_cast<RecordedAppearAnimator>(
        symbol.getSkinAnimator(tme::tmrender::first_appear, tme::tmrender::CustomColor()));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->setup.duration, 5u);
    EXPECT_EQ(fallback->from(), (std::vector<std::uint32_t>{0u, 0xFF000000u}));
    EXPECT_FALSE(fallback->setup.colorIndex);
    const auto down = boost::dynamic_pointer_cast<RecordedAppearAnimator>(
        symbol.getSkinAnimator(tme::tmrender::switch_down, tme::tmrender::CustomColor()));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->setup.duration, 8u);
}

TEST_F(PseudoBoldRailroadSymbolTest, PointRequiresWhatTheLineDoesNot)
{
    const struct
    {
        std::string removed;
        Attributes changed;
        std::string expected;
    } cases[] = {
        {"border_color", {}, "Attribute value format error."},
        {"scale_step", {}, "Attribute value format error."},
        {"border_width_screen_lmu", {}, "Attribute value format error."},
        {"width_screen_lmu", {}, "Attribute value format error."},
        {"", {{"max_scale", "-"}}, "Attribute value format error."},
    };
    for (const auto& c : cases) {
        Attributes attributes = pointAttributes();
        attributes.erase(c.removed);
        for (const auto& change : c.changed)
            attributes[change.first] = change.second;
        EXPECT_EQ(failure([&] {
                      tme::PseudoBoldPointSymbol(element("pseudo_bold_point", attributes), nullptr, &quarterMetres,
                                                 false);
                  }),
                  c.expected)
            << c.removed;
    }
    EXPECT_EQ(failure([&] {
                  tme::PseudoBoldPointSymbol(element("pseudo_bold_point", pointAttributes(), {element("animation")}),
                                             nullptr, &quarterMetres, false);
              }),
              "Attribute value format error.");
}

TEST_F(PseudoBoldRailroadSymbolTest, RailroadWidthAndColours)
{
    tme::RailroadLineSymbol symbol(element("railroad_line", railroadAttributes()), nullptr, &quarterMetres,
                                   tme::tmrender::screen);
    const auto animator = morphOf<RecordedRailroadAnimator>(symbol);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->setup, 1.2f * 4.0f);
    EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0xFF000000u, 0xFFFFFFFFu, 0xFF808080u}));
    EXPECT_TRUE(symbol.isHeavy());

    const struct
    {
        std::string removed;
        std::string width;
        std::string expected;
    } cases[] = {
        {"width_map_cm", "", "Missed mandatory attribute with name :width_map_cm"},
        {"white_color", "120", "Attribute value format error."},
        {"white_color", "", "Attribute value format error."}, // the colours come first
        {"", "wide", "Attribute value format error."},
    };
    for (const auto& c : cases) {
        Attributes attributes = railroadAttributes();
        attributes.erase(c.removed);
        if (c.width.empty())
            attributes.erase("width_map_cm");
        else
            attributes["width_map_cm"] = c.width;
        EXPECT_EQ(failure([&] {
                      tme::RailroadLineSymbol(element("railroad_line", attributes), nullptr, &quarterMetres,
                                              tme::tmrender::screen);
                  }),
                  c.expected);
    }
}

TEST_F(PseudoBoldRailroadSymbolTest, NodesHaveNoWidthAndNoLinker)
{
    tme::PseudoBoldLineSymbol line(element("pseudo_bold_line", {{"color", "#FF00FF00"}, {"width_screen_lmu", "4"}}),
                                   nullptr, &quarterMetres, false, tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(line, {0xFF00FF00u, 0xFF00FF00u});
    tme::PseudoBoldPointSymbol point(element("pseudo_bold_point", pointAttributes()), nullptr, &quarterMetres, true);
    GeneratedLineTest::expectGeneratedNodes(point, {0xFFFF0000u, 0xFF000000u});
    tme::RailroadLineSymbol railroad(element("railroad_line", railroadAttributes()), nullptr, &quarterMetres,
                                     tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(railroad, {0xFF000000u, 0xFFFFFFFFu, 0xFF808080u});
}

} // namespace
