#include "engine/scene/CSysMemSurface.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/PointSymbol.h"
#include "engine/symbols/SymbolExceptions.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/RecordingSymbolMakers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using SymbolTest::element;
using SymbolTest::RecordedAppearAnimator;
using SymbolTest::RecordedRasterNode;
using tme::tmrender::CustomColor;
using Proxy = boost::shared_ptr<tme::SurfaceProxy>;

tme::TInterface<tme::tmrender::ISurface> pointSurface(int width)
{
    return tme::TInterface<tme::tmrender::ISurface>(new tme::tmrender::CSysMemSurface(1, {width, width}, 0u));
}

class PointSymbolTest : public ::testing::Test
{
protected:
    PointSymbolTest()
    {
        single = boost::make_shared<tme::SurfaceProxy>(pointSurface(9), 0.5f, 1.0f);
        rasters["pin"] = boost::make_shared<MapSymbol::RasterWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(single);
        sizes = {boost::make_shared<tme::SurfaceProxy>(pointSurface(20), 0.0f, 0.0f),
                 boost::make_shared<tme::SurfaceProxy>(pointSurface(3), 0.5f, 0.5f),
                 boost::make_shared<tme::SurfaceProxy>(pointSurface(9), 1.0f, 1.0f)};
        rasters["pins"] = boost::make_shared<MapSymbol::RasterSetWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(sizes);
    }
    std::string failure(const std::map<std::string, std::string>& attributes)
    {
        try {
            tme::PointSymbol(element("raster_marker", attributes), &animations, &rasters, tme::tmrender::screen);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<built>";
    }

    SymbolTest::ScopedRecordingMakers recording;
    tme::DynamicsTable animations;
    tme::RastersTable rasters;
    Proxy single;
    std::vector<Proxy> sizes;
};

TEST_F(PointSymbolTest, FailuresInReadingOrder)
{
    const struct
    {
        std::map<std::string, std::string> attributes;
        std::string expected;
    } cases[] = {
        {{}, "Missed mandatory attribute with name :width_screen_lmu"},
        {{{"raster_ref", "none"}}, "Missed mandatory attribute with name :width_screen_lmu"},
        {{{"width_screen_lmu", "#20"}}, "Attribute value format error."},
        {{{"width_screen_lmu", "2.5"}, {"raster_ref", "pin"}}, "Attribute value format error."},
        {{{"width_screen_lmu", "24"}, {"reference_scale", "-3"}}, "Attribute value format error."},
        {{{"width_screen_lmu", "24"}}, "Missed mandatory attribute with name :raster_ref"},
        {{{"width_screen_lmu", "24"}, {"raster_ref", "none"}}, "Reference 'raster_ref=\"none\"' to unexisting item."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.attributes), c.expected);
}

TEST_F(PointSymbolTest, NodesCarryTheSizeAndEveryRasterInOrder)
{
    tme::PointSymbol set(element("raster_marker", {{"width_screen_lmu", "32"}, {"reference_scale", "5000"}, {"raster_ref", "pins"}}),
                         &animations, &rasters, tme::tmrender::screen);
    EXPECT_EQ(set.width, 32.0f);
    EXPECT_EQ(set.referenceScale, 5000.0f);
    EXPECT_EQ(set.getSymbolClass(), tme::tmrender::Point);
    const auto node = set.createSceneNode(CustomColor(tmmath::CPremultipliedColor{0xFFFF0000u}));
    const auto* recorded = dynamic_cast<RecordedRasterNode*>(node.get());
    ASSERT_NE(recorded, nullptr);
    EXPECT_EQ(recorded->setup.width, 32.0f);
    EXPECT_EQ(recorded->setup.referenceScale, 5000.0f);
    EXPECT_EQ(recorded->setup.rasters, sizes);
    EXPECT_FALSE(recorded->setup.quadRasterSetLinker);
    EXPECT_EQ(recorded->setup.margins.relative[0] + float(recorded->setup.margins.absolute[3]), 0.0f);

    tme::PointSymbol printer(element("raster_marker", {{"width_screen_lmu", "8"}, {"raster_ref", "pin"}}), &animations,
                             &rasters, tme::tmrender::printer);
    EXPECT_EQ(printer.referenceScale, 0.0f);
    const auto first = printer.createSceneNode(CustomColor());
    EXPECT_EQ(dynamic_cast<RecordedRasterNode*>(first.get())->setup.rasters, std::vector<Proxy>{single});
    EXPECT_TRUE(dynamic_cast<RecordedRasterNode*>(first.get())->setup.quadRasterSetLinker);
}

TEST_F(PointSymbolTest, AnimationsFadeInFromTransparentToWhite)
{
    tme::PointSymbol symbol(element("raster_marker", {{"width_screen_lmu", "8"}, {"raster_ref", "pin"}},
                                    {element("animation", {{"time", "10"}}), element("labeling"),
                                     element("animation", {{"time", "20"}, {"type", "switch_up"}}),
                                     element("animation", {{"time", "30"}, {"type", "first_appear"}}),
                                     element("animation", {{"time", "40"}, {"type", "first_appear"}})}),
                            &animations, &rasters, tme::tmrender::screen);
    const auto fallback = boost::dynamic_pointer_cast<RecordedAppearAnimator>(symbol.animators.defaultSkinAnimator);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->setup.duration, 10u);
    EXPECT_EQ(fallback->from(), std::vector<std::uint32_t>{0u});
    EXPECT_EQ(fallback->to(), std::vector<std::uint32_t>{0xFFFFFFFFu});
    EXPECT_EQ(symbol.getSkinAnimator(tme::tmrender::switch_down, CustomColor()), fallback);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(
                  symbol.getSkinAnimator(tme::tmrender::switch_up, CustomColor()))->setup.duration,
              20u);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(
                  symbol.getSkinAnimator(tme::tmrender::first_appear, CustomColor()))->setup.duration,
              40u);
    EXPECT_EQ(symbol.getMorphAnimator(tme::tmrender::first_appear), nullptr);

    tme::PointSymbol unknown(element("raster_marker", {{"width_screen_lmu", "8"}, {"raster_ref", "pin"}, {"animation_ref", "x"}},
                                     {element("animation", {{"time", "10"}})}),
                             &animations, &rasters, tme::tmrender::screen);
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down})
        EXPECT_EQ(unknown.getSkinAnimator(type, CustomColor()), nullptr);
}

TEST_F(PointSymbolTest, ProgramMadeIconsHaveOneRaster)
{
    const auto surface = pointSurface(3);
    std::vector<tme::AnimationDescription> descriptions(2);
    descriptions[0].time = 5;
    descriptions[1].time = 6;
    descriptions[1].type = tme::tmrender::switch_down;
    tme::PointSymbol symbol(surface, {0.25f, 0.75f}, 12.0f, descriptions, tme::tmrender::screen);
    EXPECT_EQ(symbol.width, 12.0f);
    EXPECT_EQ(symbol.referenceScale, 0.0f);
    ASSERT_EQ(symbol.raster->rasters().size(), 1u);
    EXPECT_EQ(symbol.raster->rasters()[0]->surface(), surface);
    EXPECT_EQ(symbol.raster->rasters()[0]->hotspot(), (tmmath::vector2r{0.25f, 0.75f}));
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(symbol.animators.defaultSkinAnimator)->setup.duration, 5u);
    EXPECT_EQ(boost::dynamic_pointer_cast<RecordedAppearAnimator>(
                  symbol.getSkinAnimator(tme::tmrender::switch_down, CustomColor()))->setup.duration,
              6u);
}

} // namespace
