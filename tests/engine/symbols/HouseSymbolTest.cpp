#include "engine/animators/HouseGrowthAnimator.h"
#include "engine/symbols/HouseSymbol.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/optional/optional_io.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedMaterialNode;
using tme::tmrender::CustomColor;
using Colours = std::vector<std::uint32_t>;
using Attributes = std::map<std::string, std::string>;

Attributes houseColours()
{
    return {{"roof_color", "#FF102030"}, {"sides_color", "#FF405060"}, {"contour_color", "#FF708090"}};
}

boost::shared_ptr<RecordedAppearAnimator> fadeOf(const boost::shared_ptr<tme::tmrender::ISkinAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedAppearAnimator>(animator);
}

boost::shared_ptr<tme::HouseGrowupAnimator> growthOf(const boost::shared_ptr<tme::tmrender::IMorphAnimator>& animator)
{
    return boost::dynamic_pointer_cast<tme::HouseGrowupAnimator>(animator);
}

class HouseSymbolTest : public ::testing::Test
{
protected:
    boost::shared_ptr<tme::AreaWithHeightSymbol> house(const SymbolTest::FakeElementPtr& definition,
                                                       tme::tmrender::DeviceType device = tme::tmrender::screen)
    {
        return boost::make_shared<tme::AreaWithHeightSymbol>(definition, &animations, device);
    }
    std::string failure(const SymbolTest::FakeElementPtr& definition,
                        tme::tmrender::DeviceType device = tme::tmrender::screen)
    {
        try {
            house(definition, device);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    SymbolTest::ScopedRecordingMakers recording;
    tme::DynamicsTable animations;
};

TEST_F(HouseSymbolTest, PlainHouseHasFourColoursAndUntimedDefaults)
{
    const auto symbol = house(element("house", houseColours()));
    EXPECT_EQ(tme::colorValues(symbol->colors), (Colours{0xFF708090u, 0xFF405060u, 0xFF102030u, 0xFF708090u}));
    EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Area);
    EXPECT_TRUE(symbol->isHeavy());
    EXPECT_FALSE(symbol->transparencyScale);

    const auto growth = growthOf(symbol->getMorphAnimator(tme::tmrender::first_appear));
    ASSERT_TRUE(growth);
    EXPECT_EQ(growth->growthDuration, 0u);
    EXPECT_EQ(growth->switchDuration, 200u);
    const auto fade = fadeOf(symbol->getSkinAnimator(tme::tmrender::switch_down, CustomColor()));
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->setup.duration, 0u);
    EXPECT_EQ(fade->from(), tme::colorValues(symbol->colors));
    EXPECT_EQ(fade->to(), tme::colorValues(symbol->colors));
    EXPECT_EQ(fade->setup.colorIndex, boost::optional<std::uint32_t>(2));
    EXPECT_TRUE(symbol->animators.skinAnimators.empty());
    EXPECT_TRUE(symbol->animators.morphAnimators.empty());
}

TEST_F(HouseSymbolTest, ColoursArePremultipliedAndTheRoofContourIsOptional)
{
    const struct
    {
        std::string roof, roofContour;
        std::uint32_t expectedRoof, expectedRoofContour;
    } cases[] = {
        {"#80FF0000", "", 0x80800000u, 0xFF708090u},
        {"#FF8000", "#FF000001", 0xFFFF8000u, 0xFF000001u},
        {"#00FFFFFF", "#00123456", 0x00000000u, 0x00000000u},
    };
    for (const auto& c : cases) {
        auto definition = element("house", houseColours());
        definition->set("roof_color", c.roof).set("roof_contour_color", c.roofContour);
        const auto symbol = house(definition);
        EXPECT_EQ(symbol->colors.data[2], c.expectedRoof) << c.roof;
        EXPECT_EQ(symbol->colors.data[3], c.expectedRoofContour) << c.roofContour;
    }
}

TEST_F(HouseSymbolTest, TransparencyScaleIsReadOnlyForThePrinter)
{
    const struct
    {
        tme::tmrender::DeviceType device;
        std::string value;
        boost::optional<float> expected;
    } cases[] = {
        {tme::tmrender::printer, "50", 50.0f},
        {tme::tmrender::printer, "", boost::none},
        {tme::tmrender::screen, "50", boost::none},
        {tme::tmrender::screen, "very", boost::none},
    };
    for (const auto& c : cases) {
        auto definition = element("house", houseColours());
        definition->set("transparency_scale", c.value);
        const auto symbol = house(definition, c.device);
        EXPECT_EQ(symbol->transparencyScale, c.expected) << c.value;
        EXPECT_EQ(fadeOf(symbol->getSkinAnimator(tme::tmrender::first_appear, CustomColor()))->setup.scaleThreshold,
                  c.expected);
    }
    auto bad = element("house", houseColours());
    bad->set("transparency_scale", "very");
    EXPECT_EQ(failure(bad, tme::tmrender::printer), "Attribute value format error.");
}

TEST_F(HouseSymbolTest, AnimationsPairAFadeWithAGrowthPerType)
{
    auto definition = element("house", houseColours());
    definition->set("2d_3d_switch_time", "350")
        .add(element("animation", {{"type", "first_appear"}, {"time", "100"}}))
        .add(element("animation", {{"type", "first_appear"}, {"time", "300"}, {"roof_color", "#80FFFFFF"}}))
        .add(element("label"))
        .add(element("animation", {{"time", "500"}, {"contour_color", "#FF000000"}}));
    const auto symbol = house(definition);

    const auto appear = fadeOf(symbol->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
    ASSERT_TRUE(appear);
    EXPECT_EQ(appear->setup.duration, 300u);
    EXPECT_EQ(appear->from(), (Colours{0xFF708090u, 0xFF405060u, 0x80808080u, 0xFF708090u}));
    EXPECT_EQ(appear->to(), tme::colorValues(symbol->colors));
    EXPECT_EQ(growthOf(symbol->getMorphAnimator(tme::tmrender::first_appear))->growthDuration, 300u);

    // The untyped entry replaced both defaults; its contour leaves the roof contour as it was.
    const auto fallback = fadeOf(symbol->getSkinAnimator(tme::tmrender::switch_up, CustomColor()));
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->setup.duration, 500u);
    EXPECT_EQ(fallback->from(), (Colours{0xFF000000u, 0xFF405060u, 0xFF102030u, 0xFF708090u}));
    EXPECT_EQ(growthOf(symbol->getMorphAnimator(tme::tmrender::switch_down))->growthDuration, 500u);

    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down})
        EXPECT_EQ(growthOf(symbol->getMorphAnimator(type))->switchDuration, 350u);
}

TEST_F(HouseSymbolTest, FailuresFollowTheReadingOrder)
{
    animations["grow"] = SymbolTest::animationGroup({element("animation", {{"type", "sideways"}, {"time", "1"}})});
    const std::string format = "Attribute value format error.";
    const auto without = [](const std::string& name) {
        Attributes attributes = houseColours();
        attributes.erase(name);
        return element("house", attributes);
    };
    const auto with = [](const std::string& name, const std::string& value) {
        Attributes attributes = houseColours();
        attributes[name] = value;
        return element("house", attributes);
    };
    const auto animated = [](const Attributes& animation) {
        return element("house", houseColours(), {element("animation", animation)});
    };
    const struct
    {
        SymbolTest::FakeElementPtr definition;
        std::string expected;
    } cases[] = {
        {without("roof_color"), format},
        {without("sides_color"), format},
        {without("contour_color"), format},
        {with("roof_contour_color", "teal"), format},
        {with("2d_3d_switch_time", "soon"), format},
        {animated({{"type", "first_appear"}}), format},
        {animated({{"time", "10"}, {"sides_color", "#GG000000"}}), format},
        {animated({{"time", "10"}, {"type", "switch"}}), "Animation type value format error."},
        {with("animation_ref", "grow"), "Animation type value format error."},
        {with("animation_ref", "unknown"), "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.definition), c.expected);
}

TEST_F(HouseSymbolTest, NodesGetTheirOwnColoursRecolouredAroundTheRoof)
{
    const auto symbol = house(element("house", houseColours()));
    const auto plainNode = symbol->createSceneNode(CustomColor());
    const auto* plain = dynamic_cast<RecordedMaterialNode*>(plainNode.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->colors(), tme::colorValues(symbol->colors));
    EXPECT_EQ(plain->setup.materialCode, 0x101u);
    EXPECT_EQ(plain->setup.flags, 0u);
    EXPECT_EQ(plain->setup.lineWidth, 0.0f);
    EXPECT_FALSE(plain->setup.trianglesMergeLinker);
    EXPECT_FALSE(plain->setup.morphingLinker);

    const Colours own = tme::colorValues(symbol->colors);
    const auto customNode = symbol->createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
    const auto* custom = dynamic_cast<RecordedMaterialNode*>(customNode.get());
    ASSERT_NE(custom, nullptr);
    tme::tmrender::SColorStream expected;
    tme::recolorColors(expected, symbol->colors, 2, tmmath::CPremultipliedColor{0xFF00FF00u});
    EXPECT_EQ(custom->colors(), tme::colorValues(expected));
    EXPECT_EQ(custom->colors()[2], 0xFF00FF00u);
    EXPECT_EQ(tme::colorValues(symbol->colors), own);
}

TEST_F(HouseSymbolTest, DisplayModeReachesEveryGrowthAnimator)
{
    const auto plain = house(element("house", houseColours()));
    plain->setDisplayMode(0);
    EXPECT_EQ(growthOf(plain->animators.defaultMorphAnimator)->displayMode, 0);

    const auto animated =
        house(element("house", houseColours(), {element("animation", {{"type", "switch_up"}, {"time", "10"}})}));
    animated->setDisplayMode(0);
    EXPECT_EQ(growthOf(animated->getMorphAnimator(tme::tmrender::switch_up))->displayMode, 0);
    EXPECT_EQ(growthOf(animated->getMorphAnimator(tme::tmrender::first_appear))->displayMode, 0);
}

} // namespace
