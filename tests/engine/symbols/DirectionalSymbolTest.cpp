#include "engine/symbols/DirectionalSymbol.h"
#include "engine/symbols/SymbolColors.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedMaterialNode;
using tme::tmrender::CustomColor;

const std::map<std::string, std::string> directional_attributes = {
    {"arrow_color", "#FF102030"},          {"arrow_border_color", "#80FF0000"},   {"circle_level0_color", "#40FFFFFF"},
    {"circle_level1_color", "#00123456"},  {"circle_level2_color", "#FF000000"},  {"move_radius_screen_lmu", "300"},
    {"stop_radius_screen_lmu", "120"},     {"stop_level1_radius_percent", "0"},   {"stop_level2_radius_percent", "40"},
};

class DirectionalSymbolTest : public ::testing::Test
{
protected:
    SymbolTest::ScopedRecordingMakers recording;
};

TEST_F(DirectionalSymbolTest, ReadsColoursAndSizesIntoOneSharedAnimator)
{
    auto definition = element("directional_point", directional_attributes,
                              {element("animation", {{"time", "x"}, {"type", "bogus"}})});
    definition->set("animation_ref", "nowhere");
    tme::DirectionalSymbol symbol(definition);

    EXPECT_EQ(tme::colorValues(symbol.colors),
              (std::vector<std::uint32_t>{0xFF102030u, 0x80800000u, 0x40404040u, 0u, 0xFF000000u}));
    ASSERT_NE(symbol.geometryAnimator, nullptr);
    EXPECT_EQ(symbol.geometryAnimator->moveRadius, 300u);
    EXPECT_EQ(symbol.geometryAnimator->stopRadius, 120u);
    EXPECT_EQ(symbol.geometryAnimator->stopLevel1Percent, 0u);
    EXPECT_EQ(symbol.geometryAnimator->stopLevel2Percent, 40u);
    EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Point);
    EXPECT_FALSE(symbol.isHeavy());
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down}) {
        EXPECT_EQ(symbol.getMorphAnimator(type), symbol.geometryAnimator);
        EXPECT_EQ(symbol.getSkinAnimator(type, CustomColor()), nullptr);
        EXPECT_EQ(symbol.getSkinAnimator(type, CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u})), nullptr);
    }
}

TEST_F(DirectionalSymbolTest, EveryAttributeIsRequiredAndParsed)
{
    for (const auto& attribute : directional_attributes) {
        for (const std::string& value : {std::string(), std::string("1.5")}) {
            auto attributes = directional_attributes;
            if (value.empty())
                attributes.erase(attribute.first);
            else
                attributes[attribute.first] = value;
            std::string message = "<built>";
            try {
                tme::DirectionalSymbol symbol(element("directional_point", attributes));
            } catch (const std::exception& e) {
                message = e.what();
            }
            EXPECT_EQ(message, "Attribute value format error.") << attribute.first << "=" << value;
        }
    }
}

TEST_F(DirectionalSymbolTest, NodesGetTheirOwnColoursTintedByACustomColour)
{
    tme::DirectionalSymbol symbol(element("directional_point", directional_attributes));
    const std::vector<std::uint32_t> own = tme::colorValues(symbol.colors);

    const auto plain = symbol.createSceneNode(CustomColor());
    const auto* plainNode = dynamic_cast<RecordedMaterialNode*>(plain.get());
    ASSERT_NE(plainNode, nullptr);
    EXPECT_EQ(plainNode->colors(), own);
    EXPECT_NE(plainNode->setup.colors->data, symbol.colors.data);
    EXPECT_EQ(plainNode->setup.materialCode, 0x101u);
    EXPECT_EQ(plainNode->setup.flags, 0u);
    EXPECT_FALSE(plainNode->setup.trianglesMergeLinker);

    const auto tinted = symbol.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
    EXPECT_EQ(dynamic_cast<RecordedMaterialNode*>(tinted.get())->colors(),
              (std::vector<std::uint32_t>{0xFF00FF00u, 0x80008000u, 0x40004000u, 0u, 0xFF00FF00u}));
    EXPECT_EQ(tme::colorValues(symbol.colors), own);
}

} // namespace
