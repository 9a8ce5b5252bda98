#include "engine/animators/LineGeneralizationAnimator.h"
#include "engine/symbols/LineWithAutogenSymbol.h"
#include "engine/symbols/LineWithWidthSymbol.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

using GeneratedLineTest::failure;
using GeneratedLineTest::FakeCoordSystem;
using GeneratedLineTest::morphOf;
using GeneratedLineTest::RecordedPseudoBoldAnimator;
using SymbolTest::element;
using SymbolTest::RecordedMaterialNode;
using Attributes = std::map<std::string, std::string>;

class GeneralizedWideLineSymbolTest : public ::testing::Test
{
protected:
    GeneratedLineTest::ScopedGeneratedLineMakers recording;
    FakeCoordSystem quarterMetres{0.25f}; // 1 m is 4 scene units
};

TEST_F(GeneralizedWideLineSymbolTest, GeneralizationThresholdsInSceneUnits)
{
    const struct
    {
        Attributes attributes;
        float maxDeviation, minLongSection;
    } cases[] = {
        {{{"max_deviation_lmu", "5"}, {"deviation_reference_scale", "2000"}}, 4.0f, 0.0f},
        {{{"max_deviation_lmu", "5"}, {"deviation_reference_scale", "0"}, {"min_long_section_cm", "250"}}, 0.0f, 10.0f},
        {{{"max_deviation_lmu", "0"}, {"deviation_reference_scale", "7"}, {"min_long_section_cm", "25"}}, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        Attributes attributes = c.attributes;
        attributes["color"] = "#FF000000";
        tme::LineWithAutogenSymbol symbol(element("gen_line", attributes), nullptr, &quarterMetres,
                                          tme::tmrender::screen);
        const auto animator = morphOf<tme::LineGeneralizationAnimator>(symbol);
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->maxDeviationSquared, c.maxDeviation * c.maxDeviation);
        EXPECT_EQ(animator->minLongSectionSquared, c.minLongSection * c.minLongSection);
        EXPECT_FALSE(symbol.isHeavy());
    }
}

TEST_F(GeneralizedWideLineSymbolTest, GeneralizedLineFailures)
{
    const Attributes bad[] = {
        {{"deviation_reference_scale", "1"}},
        {{"max_deviation_lmu", "1"}},
        {{"max_deviation_lmu", "x"}, {"deviation_reference_scale", "1"}},
        {{"max_deviation_lmu", "1"}, {"deviation_reference_scale", "1"}, {"min_long_section_cm", "long"}},
        {{"max_deviation_lmu", "1"}, {"deviation_reference_scale", "1"}, {"width_screen_lmu", "-"}},
    };
    for (Attributes attributes : bad) {
        attributes["color"] = "#FF000000";
        EXPECT_EQ(failure([&] {
                      tme::LineWithAutogenSymbol(element("gen_line", attributes), nullptr, &quarterMetres,
                                                 tme::tmrender::screen);
                  }),
                  "Attribute value format error.");
    }
}

TEST_F(GeneralizedWideLineSymbolTest, GeneralizedNodesKeepTheScreenWidthWithoutLinker)
{
    tme::LineWithAutogenSymbol symbol(element("gen_line", {{"color", "#FF102030"},
                                                           {"width_screen_lmu", "25"},
                                                           {"max_deviation_lmu", "1"},
                                                           {"deviation_reference_scale", "1"}}),
                                      nullptr, &quarterMetres, tme::tmrender::printer);
    const auto node = symbol.createSceneNode(tme::tmrender::CustomColor());
    const auto* material = dynamic_cast<RecordedMaterialNode*>(node.get());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->setup.lineWidth, 2.5f);
    EXPECT_FALSE(material->setup.trianglesMergeLinker);
    EXPECT_EQ(material->setup.flags, 0x100u);
    EXPECT_EQ(material->colors(), std::vector<std::uint32_t>{0xFF102030u});
}

Attributes wideAttributes()
{
    return {
        {"color", "#FF0000FF"}, {"border_color", "#FF000000"}, {"width_map_cm", "300"}, {"border_width_map_cm", "50"}};
}

TEST_F(GeneralizedWideLineSymbolTest, WideLineWidthsAreNotDividedBy100)
{
    const struct
    {
        std::string ending;
        tme::LineEndingType expected;
    } endings[] = {
        {"", tme::NotGiven}, {"flat", tme::Flat}, {"round", tme::Round}, {"arrow", tme::Arrow}, {"square", tme::Flat}};
    for (const auto& c : endings) {
        auto wide = element("wide_line", wideAttributes());
        if (!c.ending.empty())
            wide->set("ending_type", c.ending);
        tme::LineWithWidthSymbol symbol(wide, nullptr, &quarterMetres, tme::tmrender::printer);
        const auto animator = morphOf<RecordedPseudoBoldAnimator>(symbol);
        ASSERT_NE(animator, nullptr);
        const tme::PseudoBoldAnimatorSetup& setup = animator->setup;
        EXPECT_EQ(setup.endingType, c.expected) << c.ending;
        EXPECT_EQ(setup.width, 1200.0f);
        EXPECT_EQ(setup.borderWidth, 200.0f);
        EXPECT_EQ(setup.scaleStep, 0.0f);
        EXPECT_EQ(setup.minScale, 100.0f);
        EXPECT_EQ(setup.maxScale, 100.0f);
        EXPECT_EQ(setup.deviceType, tme::tmrender::printer);
        EXPECT_EQ(symbol.width, 0.0f);
    }
    auto borderless = element("wide_line", wideAttributes());
    borderless->set("border_width_map_cm", "0");
    tme::LineWithWidthSymbol symbol(borderless, nullptr, &quarterMetres, tme::tmrender::screen);
    EXPECT_EQ(morphOf<RecordedPseudoBoldAnimator>(symbol)->setup.borderWidth, 0.0f);
}

TEST_F(GeneralizedWideLineSymbolTest, WideLineScaleStepZeroIsAPlainClamp)
{
    tme::LineWithWidthSymbol symbol(element("wide_line", wideAttributes()), nullptr, &quarterMetres,
                                    tme::tmrender::screen);
    const tme::ScaleStepQuantiser quantiser = morphOf<RecordedPseudoBoldAnimator>(symbol)->setup.quantiser();
    const float scales[] = {0.0f,
                            -3.0f,
                            1.0f,
                            100.0f,
                            5000.0f,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (const float scale : scales)
        EXPECT_EQ(quantiser.value(scale), 100.0f) << scale;
}

TEST_F(GeneralizedWideLineSymbolTest, WideLineFailuresAndNodes)
{
    for (const char* removed : {"border_color", "width_map_cm", "border_width_map_cm"}) {
        Attributes attributes = wideAttributes();
        attributes.erase(removed);
        EXPECT_EQ(failure([&] {
                      tme::LineWithWidthSymbol(element("wide_line", attributes), nullptr, &quarterMetres,
                                               tme::tmrender::screen);
                  }),
                  "Attribute value format error.")
            << removed;
    }
    auto withScreenWidth = element("wide_line", wideAttributes());
    withScreenWidth->set("width_screen_lmu", "40");
    tme::LineWithWidthSymbol symbol(withScreenWidth, nullptr, &quarterMetres, tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(symbol, {0xFF0000FFu, 0xFF000000u});
    EXPECT_TRUE(symbol.isHeavy());
}

} // namespace
