#include "engine/animators/AreaWithBorderAnimator.h"
#include "engine/scene/ICoordSystem.h"
#include "engine/symbols/AreaWithBorderSymbol.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedMaterialNode;
using tme::tmrender::CustomColor;

// Scene units of `factor` metres each.
struct BorderCoordSystem : tme::tmrender::ICoordSystem
{
    explicit BorderCoordSystem(float factor) : unit(factor) {}
    const tmmath::SpaceUnit& getUnit() const override { return unit; }
    tmmath::SpaceUnit unit;
};

class AreaWithBorderSymbolTest : public ::testing::Test
{
protected:
    boost::shared_ptr<tme::AreaWithBorderSymbol> build(const SymbolTest::FakeElementPtr& definition,
                                                       tme::tmrender::DeviceType device = tme::tmrender::screen)
    {
        return boost::make_shared<tme::AreaWithBorderSymbol>(definition, &animations, &coordSystem, device);
    }
    std::string failure(const SymbolTest::FakeElementPtr& definition)
    {
        try {
            build(definition);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }
    static SymbolTest::FakeElementPtr bordered(const std::string& width = "250", const std::string& animationRef = "")
    {
        auto definition = element("area_with_border",
                                  {{"color", "#00FF0000"}, {"border_color", "#80FFFFFF"}, {"width_map_cm", width}});
        if (!animationRef.empty())
            definition->set("animation_ref", animationRef);
        return definition;
    }

    SymbolTest::ScopedRecordingMakers recording;
    tme::DynamicsTable animations;
    BorderCoordSystem coordSystem{4.0f};
};

TEST_F(AreaWithBorderSymbolTest, ReadsColoursAndConvertsTheWidthThroughTheSpaceUnit)
{
    const struct
    {
        std::string width;
        float expected;
    } cases[] = {{"250", 62.5f}, {"0", 0.0f}};
    for (const auto& c : cases) {
        const auto symbol = build(bordered(c.width));
        ASSERT_EQ(symbol->colors.count, 2u);
        EXPECT_EQ(symbol->colors.data[0], 0x00000000u);
        EXPECT_EQ(symbol->colors.data[1], 0x80808080u);
        const auto animator =
            boost::dynamic_pointer_cast<tme::AreaWithBorderAnimator>(symbol->getMorphAnimator(tme::tmrender::switch_up));
        ASSERT_TRUE(animator);
        EXPECT_EQ(animator->width, c.expected) << c.width;
        EXPECT_EQ(animator->lineStyle, 1);
        EXPECT_EQ(symbol->getSymbolClass(), tme::tmrender::Line);
        EXPECT_TRUE(symbol->isHeavy());
        EXPECT_FALSE(symbol->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
    }
}

// The border's stepped scale is fixed at 100: a step of 0 clamps instead of taking ln 0.
TEST_F(AreaWithBorderSymbolTest, SteppedScaleIsAlwaysOneHundred)
{
    const auto animator = boost::dynamic_pointer_cast<tme::AreaWithBorderAnimator>(
        build(bordered())->getMorphAnimator(tme::tmrender::first_appear));
    ASSERT_TRUE(animator);
    for (float scale : {0.0f, -5.0f, 1.0f, 100.0f, 5000.0f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(animator->quantizer.value(scale), 100.0f) << scale;
}

TEST_F(AreaWithBorderSymbolTest, FailuresFollowTheReadingOrder)
{
    animations["fade"] = SymbolTest::animationGroup({element("animation", {{"time", "100"}})});
    const std::string format = "Attribute value format error.";
    const std::string unsupported = "AreaWithBorderSymbol: Animation is not supported!";
    const struct
    {
        SymbolTest::FakeElementPtr definition;
        std::string expected;
    } cases[] = {
        {element("area_with_border", {{"border_color", "#FF000000"}, {"width_map_cm", "1"}}), format},
        {element("area_with_border", {{"color", "#FF000000"}, {"width_map_cm", "1"}}), format},
        {element("area_with_border", {{"color", "#FF000000"}, {"border_color", "#FF000000"}}), format},
        {bordered("wide"), format},
        {element("area_with_border", {{"color", "#FF000000"}, {"border_color", "#FF000000"}, {"width_map_cm", "1"}},
                 {element("animation", {{"time", "100"}})}),
         unsupported},
        {element("area_with_border", {{"color", "#FF000000"}, {"border_color", "#FF000000"}, {"width_map_cm", "1"}},
                 {element("animation", {{"type", "switch_down"}, {"time", "100"}})}),
         unsupported},
        {bordered("1", "fade"), unsupported},
        // An animation without "time" fails while the entries are read, before the check.
        {element("area_with_border", {{"color", "#FF000000"}, {"border_color", "#FF000000"}, {"width_map_cm", "1"}},
                 {element("animation")}),
         format},
        {bordered("1", "unknown"), "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.definition), c.expected);
}

TEST_F(AreaWithBorderSymbolTest, NodesGetTintedColoursTheFlatFlagAndAMorphLinkerOnBothDevices)
{
    for (auto device : {tme::tmrender::screen, tme::tmrender::printer}) {
        const auto symbol = build(bordered(), device);
        const auto plain = symbol->createSceneNode(CustomColor());
        const auto* node = dynamic_cast<RecordedMaterialNode*>(plain.get());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->colors(), (std::vector<std::uint32_t>{0x00000000u, 0x80808080u}));
        EXPECT_EQ(node->setup.materialCode, 0x101u);
        EXPECT_EQ(node->setup.flags, 0x100u);
        EXPECT_EQ(node->setup.lineWidth, 0.0f);
        EXPECT_TRUE(node->setup.morphingLinker);
        EXPECT_FALSE(node->setup.trianglesMergeLinker);

        // Both entries take the custom colour's straight channels at their own alpha.
        const auto custom = symbol->createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF0000FFu}));
        const auto* tinted = dynamic_cast<RecordedMaterialNode*>(custom.get());
        ASSERT_NE(tinted, nullptr);
        EXPECT_EQ(tinted->colors(), (std::vector<std::uint32_t>{0x00000000u, 0x80000080u}));
        EXPECT_EQ(symbol->colors.data[1], 0x80808080u);
    }
}

} // namespace
