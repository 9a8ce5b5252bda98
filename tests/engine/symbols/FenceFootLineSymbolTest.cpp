#include "engine/animators/FenceLineAnimator.h"
#include "engine/animators/FootLineAnimator.h"
#include "engine/symbols/FenceLineSymbol.h"
#include "engine/symbols/FootLineSymbol.h"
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

class FenceFootLineSymbolTest : public ::testing::Test
{
protected:
    GeneratedLineTest::ScopedGeneratedLineMakers recording;
    FakeCoordSystem quarterMetres{0.25f}; // 1 m is 4 scene units
};

TEST_F(FenceFootLineSymbolTest, FenceLengthsAreMapCentimetresInSceneUnits)
{
    const struct
    {
        Attributes lengths;
        float width, dash, space;
    } cases[] = {
        {{{"dash_length_map_cm", "150"}}, 0.0f, 6.0f, 6.0f}, // no space: the dash length; no width: 0
        {{{"dash_length_map_cm", "100"}, {"space_length_map_cm", "50"}, {"width_map_cm", "25"}}, 1.0f, 4.0f, 2.0f},
        {{{"dash_length_map_cm", "0"}, {"space_length_map_cm", "0"}}, 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Attributes attributes = c.lengths;
        attributes["color"] = "#FF000000";
        tme::FenceLineSymbol symbol(element("fence_line", attributes), nullptr, &quarterMetres, tme::tmrender::screen);
        const auto fence = morphOf<tme::FenceLineAnimator>(symbol);
        ASSERT_NE(fence, nullptr);
        EXPECT_EQ(fence->width, c.width);
        EXPECT_EQ(fence->dashLength, c.dash);
        EXPECT_EQ(fence->spaceLength, c.space);
    }
}

TEST_F(FenceFootLineSymbolTest, FenceFailuresFollowTheReadingOrder)
{
    const struct
    {
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {{{"color", "#FF000000"}}, "Missed mandatory attribute with name :dash_length_map_cm"},
        {{{"dash_length_map_cm", "1"}}, "Attribute value format error."}, // the line's colour comes first
        {{{"color", "#FF000000"}, {"width_map_cm", "wide"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"dash_length_map_cm", "-1"}}, "Attribute value format error."},
        {{{"color", "#FF000000"}, {"dash_length_map_cm", "1"}, {"space_length_map_cm", "x"}},
         "Attribute value format error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure([&] {
                      tme::FenceLineSymbol(element("fence_line", c.attributes), nullptr, &quarterMetres,
                                           tme::tmrender::screen);
                  }),
                  c.expected);
}

Attributes footAttributes()
{
    return {{"color", "#FF000000"},         {"peak_offset", "-50"},
            {"width_map_cm", "200"},        {"arrow_width_map_cm", "400"},
            {"arrow_length_map_cm", "100"}, {"start_gap_screen_lmu", "20000"},
            {"end_gap_screen_lmu", "5000"}, {"min_length_screen_lmu", "2500"},
            {"reference_scale", "4"}};
}

TEST_F(FenceFootLineSymbolTest, FootWidthsAreTakenAtTheReferenceScale)
{
    const struct
    {
        std::string referenceScale;
        float width, arrowWidth, arrowLength;
    } cases[] = {
        {"4", 4.0f, 8.0f, 2.0f}, // 2 m, 4 m and 1 m in scene units, halved
        {"1", 8.0f, 16.0f, 4.0f},
        {"0", 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        auto foot = element("foot_line", footAttributes());
        foot->set("reference_scale", c.referenceScale);
        tme::FootLineSymbol symbol(foot, nullptr, &quarterMetres, tme::tmrender::screen);
        const auto animator = morphOf<tme::FootLineAnimator>(symbol);
        ASSERT_NE(animator, nullptr);
        const tme::FootArrowValues& v = animator->values;
        EXPECT_EQ(v.peakOffset, -0.5f);
        EXPECT_EQ(v.width, c.width) << c.referenceScale;
        EXPECT_EQ(v.arrowWidth, c.arrowWidth);
        EXPECT_EQ(v.arrowLength, c.arrowLength);
        // Gaps and the minimum length are screen lengths, converted whatever the reference scale.
        EXPECT_EQ(v.startGap, 8.0f);
        EXPECT_EQ(v.endGap, 2.0f);
        EXPECT_EQ(v.minLength, 1.0f);
    }
}

TEST_F(FenceFootLineSymbolTest, EveryFootAttributeIsRequired)
{
    for (const auto& removed : footAttributes()) {
        if (removed.first == "color")
            continue;
        Attributes attributes = footAttributes();
        attributes.erase(removed.first);
        EXPECT_EQ(failure([&] {
                      tme::FootLineSymbol(element("foot_line", attributes), nullptr, &quarterMetres,
                                          tme::tmrender::screen);
                  }),
                  "Attribute value format error.")
            << removed.first;
        attributes[removed.first] = "-";
        if (removed.first != "peak_offset") // "-" alone is a signed 0
            EXPECT_NE(failure([&] {
                          tme::FootLineSymbol(element("foot_line", attributes), nullptr, &quarterMetres,
                                              tme::tmrender::screen);
                      }),
                      "<built>")
                << removed.first;
    }
}

TEST_F(FenceFootLineSymbolTest, NodesAreTintedButHaveNoWidthOrLinker)
{
    Attributes fence{{"color", "#80FF0000"}, {"dash_length_map_cm", "10"}, {"width_screen_lmu", "30"}};
    tme::FenceLineSymbol fenceLine(element("fence_line", fence), nullptr, &quarterMetres, tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(fenceLine, {0x80800000u});
    EXPECT_EQ(fenceLine.width, 3.0f); // read, but not used by the nodes
    EXPECT_TRUE(fenceLine.isHeavy());
    EXPECT_EQ(fenceLine.getSymbolClass(), tme::tmrender::Line);

    tme::FootLineSymbol footLine(element("foot_line", footAttributes()), nullptr, &quarterMetres,
                                 tme::tmrender::printer);
    GeneratedLineTest::expectGeneratedNodes(footLine, {0xFF000000u});
    EXPECT_TRUE(footLine.isHeavy());
}

} // namespace
