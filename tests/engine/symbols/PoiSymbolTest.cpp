#include "engine/symbols/PoiSymbol.h"
#include "tests/engine/symbols/PoiRecordingMakers.h"
#include "tests/support/symbols/FakeStyleElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedPoiHeightAnimator;
using SymbolTest::RecordedRasterNode;
using tme::tmrender::CustomColor;
using Attributes = std::map<std::string, std::string>;

class PoiSymbolTest : public ::testing::Test
{
protected:
    PoiSymbolTest() { rasters["pins"] = SymbolTest::poiRasters({20, 3, 9}); }

    tme::PoiSymbol poi(Attributes attributes, std::initializer_list<MapSymbol::IO::ElementPtr> children = {},
                       tme::tmrender::DeviceType device = tme::tmrender::screen)
    {
        attributes.emplace("width_screen_lmu", "24");
        attributes.emplace("raster_ref", "pins");
        return tme::PoiSymbol(element("poi", attributes, children), &animations, &labelings, &rasters, device);
    }
    std::string failure(const Attributes& attributes, std::initializer_list<MapSymbol::IO::ElementPtr> children = {})
    {
        try {
            tme::PoiSymbol(element("poi", attributes, children), &animations, &labelings, &rasters,
                           tme::tmrender::screen);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }
    static boost::shared_ptr<RecordedPoiHeightAnimator> heightOf(tme::PoiSymbol& symbol, tme::tmrender::AnimationType type)
    {
        return boost::dynamic_pointer_cast<RecordedPoiHeightAnimator>(symbol.getMorphAnimator(type));
    }

    SymbolTest::ScopedPoiMakers recording;
    tme::DynamicsTable animations;
    tme::DynamicsTable labelings;
    tme::RastersTable rasters;
};

TEST_F(PoiSymbolTest, FailuresInReadingOrder)
{
    const Attributes icon{{"width_screen_lmu", "24"}, {"raster_ref", "pins"}};
    const auto with = [&](Attributes more) {
        more.insert(icon.begin(), icon.end());
        return more;
    };
    const struct
    {
        Attributes attributes;
        std::string expected;
    } cases[] = {
        {{{"raster_ref", "pins"}}, "Missed mandatory attribute with name :width_screen_lmu"},
        {{{"width_screen_lmu", "24"}}, "Missed mandatory attribute with name :raster_ref"},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "x"}}, "Reference 'raster_ref=\"x\"' to unexisting item."},
        {{{"width_screen_lmu", "2.5"}, {"raster_ref", "x"}}, "Attribute value format error."},
        {with({{"with_height", "yes"}, {"2d_3d_switch_time", "x"}}), "Boolean value format error."},
        {with({{"2d_3d_switch_time", "-1"}}), "Attribute value format error."},
        {with({{"labeling_ref", "none"}, {"animation_ref", "none"}}), "<built>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.attributes), c.expected);
    // A bad animation is reported before a bad margin, and a bad switch time before both.
    EXPECT_EQ(failure(icon, {element("labeling", {{"margin_top", "x"}}), element("animation", {{"type", "up"}})}),
              "Animation type value format error.");
    EXPECT_EQ(failure(icon, {element("labeling", {{"margin_top", "x"}})}), "Attribute value format error.");
    EXPECT_EQ(failure(with({{"2d_3d_switch_time", "x"}}), {element("animation", {{"type", "up"}})}),
              "Attribute value format error.");
}

TEST_F(PoiSymbolTest, OneHeightAnimatorServesEveryTypeAndTakesTheDisplayMode)
{
    const struct
    {
        Attributes attributes;
        bool withHeight;
        std::uint64_t switchTime;
    } cases[] = {
        {{}, true, 200},
        {{{"with_height", "false"}}, false, 200},
        {{{"with_height", "true"}, {"2d_3d_switch_time", "750"}}, true, 750},
    };
    for (const auto& c : cases) {
        tme::PoiSymbol symbol = poi(c.attributes);
        const auto height = heightOf(symbol, tme::tmrender::first_appear);
        ASSERT_NE(height, nullptr);
        EXPECT_EQ(height->withHeight, c.withHeight);
        EXPECT_EQ(height->switchTime, c.switchTime);
        EXPECT_EQ(heightOf(symbol, tme::tmrender::switch_up), height);
        EXPECT_EQ(heightOf(symbol, tme::tmrender::switch_down), height);
        symbol.setDisplayMode(2);
        EXPECT_EQ(height->modes, (std::vector<std::int32_t>{2, 2, 2}));
    }
}

TEST_F(PoiSymbolTest, NodesCarryTheLastLabelingRecordAndNoLinker)
{
    labelings["known"] = SymbolTest::animationGroup({element("labeling", {{"margin_bottom", "30"}})});
    const struct
    {
        Attributes attributes;
        std::vector<MapSymbol::IO::ElementPtr> children;
        float top, bottom, left;
    } cases[] = {
        {{}, {}, 0, 0, 0},
        {{}, {element("labeling", {{"margin_top", "50"}}), element("animation", {{"time", "1"}}),
              element("labeling", {{"margin_left", "20"}})}, 0, 0, 0.2f},
        {{{"labeling_ref", "unknown"}}, {element("labeling", {{"margin_top", "50"}})}, 0, 0, 0},
        {{{"labeling_ref", "known"}}, {element("labeling", {{"margin_top", "50"}})}, 0, 0.3f, 0},
    };
    for (const auto& c : cases) {
        Attributes attributes = c.attributes;
        attributes.emplace("width_screen_lmu", "24");
        attributes.emplace("reference_scale", "5000");
        attributes.emplace("raster_ref", "pins");
        auto e = element("poi", attributes);
        for (const auto& child : c.children)
            e->add(child);
        tme::PoiSymbol symbol(e, &animations, &labelings, &rasters, tme::tmrender::printer);
        const auto node = symbol.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFF00FF00u}));
        const auto* recorded = dynamic_cast<RecordedRasterNode*>(node.get());
        ASSERT_NE(recorded, nullptr);
        EXPECT_FLOAT_EQ(recorded->setup.margins.relative[0], c.top);
        EXPECT_FLOAT_EQ(recorded->setup.margins.relative[1], c.bottom);
        EXPECT_FLOAT_EQ(recorded->setup.margins.relative[2], c.left);
        EXPECT_EQ(recorded->setup.width, 24.0f);
        EXPECT_EQ(recorded->setup.referenceScale, 5000.0f);
        EXPECT_EQ(recorded->setup.rasters, rasters["pins"]->rasters());
        EXPECT_FALSE(recorded->setup.quadRasterSetLinker);
    }
}

TEST_F(PoiSymbolTest, AnimationsFadeTheIconInAndAnUnknownGroupGivesNone)
{
    tme::PoiSymbol symbol = poi({}, {element("animation", {{"time", "10"}}),
                                     element("animation", {{"time", "20"}, {"type", "switch_up"}})});
    const auto fallback = boost::dynamic_pointer_cast<RecordedAppearAnimator>(
        symbol.getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->setup.duration, 10u);
    EXPECT_EQ(fallback->from(), std::vector<std::uint32_t>{0u});
    EXPECT_EQ(fallback->to(), std::vector<std::uint32_t>{0xFFFFFFFFu});
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(
                  symbol.getSkinAnimator(tme::tmrender::switch_up, CustomColor()))->setup.duration,
              20u);

    tme::PoiSymbol unknown = poi({{"animation_ref", "unknown"}}, {element("animation", {{"time", "10"}})});
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down})
        EXPECT_EQ(unknown.getSkinAnimator(type, CustomColor()), nullptr);
    EXPECT_EQ(unknown.getSymbolClass(), tme::tmrender::Point);
}

} // namespace
