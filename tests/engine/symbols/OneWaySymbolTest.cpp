#include "engine/animators/OneWayAnimator.h"
#include "engine/symbols/OneWaySymbol.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using GeneratedLineTest::failure;
using GeneratedLineTest::FakeCoordSystem;
using GeneratedLineTest::morphOf;
using SymbolTest::element;
using Attributes = std::map<std::string, std::string>;

class OneWaySymbolTest : public ::testing::Test
{
protected:
    Attributes oneWay() const
    {
        return {{"color", "#FFFFFFFF"},    {"border_color", "#FF000000"}, {"width_screen_lmu", "3"},
                {"arrow_step_lmu", "40"},  {"arrow_width_lmu", "8"},      {"arrow_length_lmu", "12"},
                {"arrow_delta_cm", "350"}, {"arrow_start_cm", "0"},       {"scale_step", "25"}};
    }
    boost::shared_ptr<tme::OneWayAnimator> build(const Attributes& attributes, tme::tmrender::DeviceType device)
    {
        tme::OneWaySymbol symbol(element("one_way_line", attributes), nullptr, &quarterMetres, device);
        return morphOf<tme::OneWayAnimator>(symbol);
    }

    GeneratedLineTest::ScopedGeneratedLineMakers recording;
    FakeCoordSystem quarterMetres{0.25f}; // 1 m is 4 scene units
};

TEST_F(OneWaySymbolTest, ArrowRecordInSceneUnits)
{
    const auto animator = build(oneWay(), tme::tmrender::printer);
    ASSERT_NE(animator, nullptr);
    const tme::OneWayAnimator::ArrowLineAttributes& a = *animator->attributes;
    // Screen lengths go through the space unit as read.
    EXPECT_EQ(a.lineWidth, 12.0f);
    EXPECT_EQ(a.arrowStep, 160.0f);
    EXPECT_EQ(a.arrowWidth, 32.0f);
    EXPECT_EQ(a.arrowLength, 48.0f);
    EXPECT_EQ(a.arrowDelta, 14.0f);
    EXPECT_EQ(a.arrowStart, 0.0f);
    EXPECT_EQ(a.scaleStepFactor, 1.25f);
    EXPECT_EQ(a.minScale, 1.0f);
    EXPECT_EQ(a.maxScale, tmmath::hardfloat::real32_t::Max);
    EXPECT_EQ(a.deviceType, tme::tmrender::printer);
}

TEST_F(OneWaySymbolTest, ScaleSettings)
{
    const struct
    {
        Attributes scales;
        float step, minimum, maximum;
    } cases[] = {
        {{{"scale_step", "0"}, {"min_scale", "0"}, {"max_scale", "0"}}, 1.0f, 1.0f, tmmath::hardfloat::real32_t::Max},
        {{{"scale_step", "100"}, {"min_scale", "500"}, {"max_scale", "64000"}}, 2.0f, 500.0f, 64000.0f},
    };
    for (const auto& c : cases) {
        Attributes attributes = oneWay();
        for (const auto& scale : c.scales)
            attributes[scale.first] = scale.second;
        const auto animator = build(attributes, tme::tmrender::screen);
        EXPECT_EQ(animator->attributes->scaleStepFactor, c.step);
        EXPECT_EQ(animator->attributes->minScale, c.minimum);
        EXPECT_EQ(animator->attributes->maxScale, c.maximum);
    }
}

TEST_F(OneWaySymbolTest, FailuresFollowTheReadingOrder)
{
    const struct
    {
        std::vector<std::string> removed;
        Attributes changed;
        std::string expected;
    } cases[] = {
        {{"arrow_width_lmu", "arrow_length_lmu"}, {}, "Missed mandatory attribute with name :arrow_width_lmu"},
        {{"width_screen_lmu", "arrow_step_lmu"}, {}, "Missed mandatory attribute with name :width_screen_lmu"},
        {{"arrow_step_lmu"}, {{"arrow_delta_cm", "x"}}, "Missed mandatory attribute with name :arrow_step_lmu"},
        {{"arrow_delta_cm"}, {}, "Attribute value format error."},
        {{"arrow_start_cm"}, {}, "Attribute value format error."},
        {{"scale_step"}, {}, "Attribute value format error."},
        {{}, {{"max_scale", "big"}}, "Attribute value format error."},
        {{"arrow_step_lmu", "border_color"}, {}, "Attribute value format error."}, // colours come first
    };
    for (const auto& c : cases) {
        Attributes attributes = oneWay();
        for (const std::string& name : c.removed)
            attributes.erase(name);
        for (const auto& change : c.changed)
            attributes[change.first] = change.second;
        EXPECT_EQ(failure([&] { build(attributes, tme::tmrender::screen); }), c.expected);
    }
}

TEST_F(OneWaySymbolTest, NodesHaveNoWidthAndNoLinker)
{
    tme::OneWaySymbol symbol(element("one_way_line", oneWay()), nullptr, &quarterMetres, tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(symbol, {0xFFFFFFFFu, 0xFF000000u});
    EXPECT_TRUE(symbol.isHeavy());
    EXPECT_EQ(symbol.getSymbolClass(), tme::tmrender::Line);
}

} // namespace
