#include "engine/animators/EntranceArrowAnimator.h"
#include "engine/scene/ICoordSystem.h"
#include "engine/symbols/EntranceArrowSymbol.h"
#include "engine/symbols/SymbolColors.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedMaterialNode;
using tme::EntranceArrowAnimator;
using tme::tmrender::CustomColor;

// Scene units of a quarter metre: lengths are multiplied by 4.
class QuarterMetreCoordSystem : public tme::tmrender::ICoordSystem
{
public:
    QuarterMetreCoordSystem() : unit_(0.25f) {}
    const tmmath::SpaceUnit& getUnit() const override { return unit_; }

private:
    tmmath::SpaceUnit unit_;
};

const std::map<std::string, std::string> arrow_attributes = {
    {"color", "#FF102030"},           {"border_color", "#80FFFFFF"},     {"width_screen_lmu", "6"},
    {"border_width_screen_lmu", "2"}, {"tip_height_multiplier", "1.5"}, {"wing_width_multiplier", "0.75"},
    {"wing_height_multiplier", "-0.5"},
};

boost::shared_ptr<EntranceArrowAnimator> arrowOf(const boost::shared_ptr<tme::tmrender::IMorphAnimator>& animator)
{
    return boost::dynamic_pointer_cast<EntranceArrowAnimator>(animator);
}

boost::shared_ptr<RecordedAppearAnimator> arrowFadeOf(const boost::shared_ptr<tme::tmrender::ISkinAnimator>& animator)
{
    return boost::dynamic_pointer_cast<RecordedAppearAnimator>(animator);
}

class EntranceArrowSymbolTest : public ::testing::Test
{
protected:
    tme::EntranceArrowSymbol build(const std::map<std::string, std::string>& extra,
                                   std::initializer_list<MapSymbol::IO::ElementPtr> children = {})
    {
        auto attributes = arrow_attributes;
        for (const auto& entry : extra)
            attributes[entry.first] = entry.second;
        return tme::EntranceArrowSymbol(element("entrance_arrow", attributes, children), &animations, &coordSystem,
                                        tme::tmrender::screen);
    }
    std::string failure(const std::map<std::string, std::string>& attributes,
                        std::initializer_list<MapSymbol::IO::ElementPtr> children = {})
    {
        try {
            tme::EntranceArrowSymbol(element("entrance_arrow", attributes, children), &animations, &coordSystem,
                                     tme::tmrender::screen);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    SymbolTest::ScopedRecordingMakers recording;
    tme::DynamicsTable animations;
    QuarterMetreCoordSystem coordSystem;
};

TEST_F(EntranceArrowSymbolTest, WithoutAnimationsOneStillArrowServesEveryType)
{
    const tme::EntranceArrowSymbol symbol = build({});
    EXPECT_EQ(tme::colorValues(symbol.colors), (std::vector<std::uint32_t>{0xFF102030u, 0x80808080u}));
    EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Line);
    EXPECT_TRUE(symbol.isHeavy());

    const auto arrow = arrowOf(symbol.animators.defaultMorphAnimator);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->parameters.width, 24.0f);
    EXPECT_EQ(arrow->parameters.borderWidth, 8.0f);
    EXPECT_TRUE(arrow->hasBorder);
    EXPECT_EQ(arrow->parameters.tipHeightMultiplier, 1.5f);
    EXPECT_EQ(arrow->parameters.wingWidthMultiplier, 0.75f);
    EXPECT_EQ(arrow->parameters.wingHeightMultiplier, -0.5f);
    EXPECT_EQ(arrow->parameters.tipMovementAmplitude, 0.0f);
    EXPECT_EQ(arrow->parameters.tipMovementTime, 0u);
    EXPECT_EQ(arrow->parameters.tipMovementInitialDelay, 0u);
    tme::EntranceArrowSymbol& mutableSymbol = const_cast<tme::EntranceArrowSymbol&>(symbol);
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down}) {
        EXPECT_EQ(mutableSymbol.getMorphAnimator(type), arrow);
        EXPECT_EQ(mutableSymbol.getSkinAnimator(type, CustomColor()), nullptr);
    }
}

TEST_F(EntranceArrowSymbolTest, ScaleSteppingDefaultsAndOverrides)
{
    const float largest = tmmath::hardfloat::real32_t::Max;
    const struct
    {
        std::map<std::string, std::string> attributes;
        float step, minimum, maximum;
    } cases[] = {
        {{}, 1.1f, 1.0f, largest},
        {{{"scale_step", "25"}, {"min_scale", "500"}, {"max_scale", "#00010000"}}, 1.25f, 500.0f, 65536.0f},
        {{{"scale_step", "0"}, {"min_scale", "0"}, {"max_scale", "0"}}, 1.1f, 1.0f, largest},
    };
    for (const auto& c : cases) {
        const auto arrow = arrowOf(build(c.attributes).animators.defaultMorphAnimator);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->quantizer.step(), c.step, 1e-5f);
        EXPECT_EQ(arrow->quantizer.minimum, c.minimum);
        EXPECT_EQ(arrow->quantizer.maximum, c.maximum);
    }
    const auto flat = arrowOf(build({{"width_screen_lmu", "0"}, {"border_width_screen_lmu", "0"}})
                                  .animators.defaultMorphAnimator);
    EXPECT_EQ(flat->parameters.width, 0.0f);
    EXPECT_FALSE(flat->hasBorder);
}

TEST_F(EntranceArrowSymbolTest, EachAnimationGivesAFadeAndATipMovement)
{
    tme::EntranceArrowSymbol symbol = build(
        {{"scale_step", "20"}},
        {element("animation", {{"time", "100"}, {"border_color", "#00000000"}}), element("labeling"),
         element("animation", {{"time", "200"}, {"type", "switch_up"}, {"tip_movement_amplitude_cm", "50"},
                               {"tip_movement_time", "300"}, {"tip_movement_initial_delay", "40"}}),
         element("animation", {{"time", "250"}, {"type", "switch_up"}, {"color", "#FF000000"}})});

    const auto fade = arrowFadeOf(symbol.animators.defaultSkinAnimator);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->setup.duration, 100u);
    EXPECT_EQ(fade->from(), (std::vector<std::uint32_t>{0xFF102030u, 0u}));
    EXPECT_EQ(fade->to(), tme::colorValues(symbol.colors));
    EXPECT_FALSE(fade->setup.scaleThreshold);
    const auto still = arrowOf(symbol.animators.defaultMorphAnimator);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->parameters.tipMovementAmplitude, 0.0f);
    EXPECT_NEAR(still->quantizer.step(), 1.2f, 1e-5f);

    // The second "switch_up" replaced the first pair.
    const auto up = arrowFadeOf(symbol.getSkinAnimator(tme::tmrender::switch_up, CustomColor()));
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->setup.duration, 250u);
    EXPECT_EQ(up->from(), (std::vector<std::uint32_t>{0xFF000000u, 0x80808080u}));
    const auto upArrow = arrowOf(symbol.getMorphAnimator(tme::tmrender::switch_up));
    ASSERT_NE(upArrow, nullptr);
    EXPECT_NE(upArrow, still);
    EXPECT_EQ(upArrow->parameters.tipMovementTime, 0u);
    EXPECT_EQ(arrowOf(symbol.getMorphAnimator(tme::tmrender::first_appear)), still);

    const tme::EntranceArrowAnimationDescription moving = tme::readEntranceArrowAnimation(
        *element("animation", {{"time", "200"}, {"type", "switch_down"}, {"tip_movement_amplitude_cm", "50"},
                               {"tip_movement_time", "300"}, {"tip_movement_initial_delay", "40"}}),
        symbol.colors);
    EXPECT_TRUE(moving.type == tme::tmrender::switch_down);
    EXPECT_EQ(moving.time, 200u);
    EXPECT_TRUE(moving.tipMovementAmplitude == 50.0f);
    EXPECT_TRUE(moving.tipMovementTime == 300u);
    EXPECT_TRUE(moving.tipMovementInitialDelay == 40u);

    tme::EntranceArrowSymbol bouncing = build(
        {}, {element("animation", {{"time", "200"}, {"type", "switch_down"}, {"tip_movement_amplitude_cm", "50"},
                                   {"tip_movement_time", "300"}, {"tip_movement_initial_delay", "40"}})});
    const auto down = arrowOf(bouncing.getMorphAnimator(tme::tmrender::switch_down));
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->parameters.tipMovementAmplitude, 200.0f);
    EXPECT_EQ(down->parameters.tipMovementTime, 300u);
    EXPECT_EQ(down->parameters.tipMovementInitialDelay, 40u);
    EXPECT_EQ(down->parameters.width, 24.0f);
}

TEST_F(EntranceArrowSymbolTest, AnUnknownAnimationGroupLeavesTheStillArrow)
{
    animations["bounce"] = SymbolTest::animationGroup({element("animation", {{"time", "9"}})});
    tme::EntranceArrowSymbol grouped = build({{"animation_ref", "bounce"}}, {element("animation", {{"time", "1"}})});
    EXPECT_EQ(arrowFadeOf(grouped.animators.defaultSkinAnimator)->setup.duration, 9u);

    tme::EntranceArrowSymbol unknown = build({{"animation_ref", "none"}}, {element("animation", {{"time", "1"}})});
    EXPECT_EQ(unknown.animators.defaultSkinAnimator, nullptr);
    EXPECT_TRUE(unknown.animators.skinAnimators.empty());
    EXPECT_TRUE(unknown.animators.morphAnimators.empty());
    EXPECT_NE(arrowOf(unknown.animators.defaultMorphAnimator), nullptr);
}

TEST_F(EntranceArrowSymbolTest, FailuresInReadingOrder)
{
    const std::string format = "Attribute value format error.";
    const auto without = [](const std::string& name) {
        auto attributes = arrow_attributes;
        attributes.erase(name);
        return attributes;
    };
    const auto with = [](const std::string& name, const std::string& value) {
        auto attributes = arrow_attributes;
        attributes[name] = value;
        return attributes;
    };
    const struct
    {
        std::map<std::string, std::string> attributes;
        std::string expected;
    } cases[] = {
        {without("color"), format},
        {without("border_color"), format},
        {with("border_color", "white"), format},
        {without("width_screen_lmu"), format},
        {without("border_width_screen_lmu"), format},
        {with("border_width_screen_lmu", "-1"), format},
        {without("tip_height_multiplier"), "Attribute has value '' that has invalid formatting."},
        {with("wing_width_multiplier", "wide"), "Attribute has value 'wide' that has invalid formatting."},
        {without("wing_height_multiplier"), "Attribute has value '' that has invalid formatting."},
        {with("scale_step", "1.5"), format},
        {with("min_scale", "x"), format},
        {with("max_scale", "-2"), format},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.attributes), c.expected);

    const struct
    {
        std::map<std::string, std::string> animation;
        std::string expected;
    } animationCases[] = {
        {{}, format},
        {{{"time", "5"}, {"type", "bounce"}}, "Animation type value format error."},
        {{{"time", "5"}, {"border_color", "#12"}}, format},
        {{{"time", "5"}, {"tip_movement_amplitude_cm", "far"}}, "Attribute has value 'far' that has invalid formatting."},
        {{{"time", "5"}, {"tip_movement_time", "-1"}}, format},
        {{{"time", "5"}, {"tip_movement_initial_delay", "0.5"}}, format},
        {{{"type", "switch_up"}, {"tip_movement_time", "1"}}, format},
    };
    for (const auto& c : animationCases)
        EXPECT_EQ(failure(arrow_attributes, {element("animation", c.animation)}), c.expected);
}

TEST_F(EntranceArrowSymbolTest, NodesCarryTwoColoursAndTheFlatFlag)
{
    tme::EntranceArrowSymbol symbol = build({});
    const auto plain = symbol.createSceneNode(CustomColor());
    const auto* plainNode = dynamic_cast<RecordedMaterialNode*>(plain.get());
    ASSERT_NE(plainNode, nullptr);
    EXPECT_EQ(plainNode->colors(), tme::colorValues(symbol.colors));
    EXPECT_EQ(plainNode->setup.materialCode, 0x101u);
    EXPECT_EQ(plainNode->setup.flags, 0x100u);
    EXPECT_EQ(plainNode->setup.lineWidth, 0.0f);
    EXPECT_FALSE(plainNode->setup.trianglesMergeLinker);

    tme::EntranceArrowSymbol printed(element("entrance_arrow", arrow_attributes), nullptr, &coordSystem,
                                     tme::tmrender::printer);
    const auto tinted = printed.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF0000FFu}));
    const auto* tintedNode = dynamic_cast<RecordedMaterialNode*>(tinted.get());
    EXPECT_EQ(tintedNode->colors(), (std::vector<std::uint32_t>{0xFF0000FFu, 0x80000080u}));
    EXPECT_EQ(tintedNode->setup.flags, 0x100u);
    EXPECT_FALSE(tintedNode->setup.trianglesMergeLinker);
    EXPECT_EQ(tme::colorValues(printed.colors), (std::vector<std::uint32_t>{0xFF102030u, 0x80808080u}));
}

} // namespace
