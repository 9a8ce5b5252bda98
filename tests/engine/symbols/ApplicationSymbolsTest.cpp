#include "engine/symbols/ApplicationSymbols.h"
#include "tests/engine/symbols/PoiRecordingMakers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using SymbolTest::RecordedAppearAnimator;
using tme::tmrender::CustomColor;
using Colours = std::vector<std::uint32_t>;

TEST(ApplicationSymbolsTest, PointSymbolsFadeInOnlyWithAnAppearTime)
{
    SymbolTest::ScopedRecordingMakers recording;
    const auto surface = SymbolTest::poiSurface(9);
    const struct
    {
        std::uint32_t appearTime;
        tme::tmrender::DeviceType device;
    } cases[] = {{0, tme::tmrender::screen}, {250, tme::tmrender::printer}};
    for (const auto& c : cases) {
        const auto symbol = tme::makePointSymbol(surface, {0.5f, 1.0f}, 16.0f, {c.device, c.appearTime});
        EXPECT_EQ(symbol->width, 16.0f);
        EXPECT_EQ(symbol->deviceType, c.device);
        ASSERT_EQ(symbol->raster->rasters().size(), 1u);
        EXPECT_EQ(symbol->raster->rasters()[0]->surface(), surface);
        EXPECT_EQ(symbol->animators.defaultSkinAnimator, nullptr);
        EXPECT_EQ(symbol->getSkinAnimator(tme::tmrender::switch_up, CustomColor()), nullptr);
        const auto appear = boost::dynamic_pointer_cast<RecordedAppearAnimator>(
            symbol->getSkinAnimator(tme::tmrender::first_appear, CustomColor()));
        ASSERT_EQ(appear != nullptr, c.appearTime != 0);
        if (appear)
            EXPECT_EQ(appear->setup.duration, c.appearTime);
    }
}

TEST(ApplicationSymbolsTest, TextsLeaveAlignmentToTheLabel)
{
    tme::tmrender::SLabelOffset offset;
    offset.dy = 7;
    const auto symbol = tme::makeSimpleTextSymbol(nullptr, tmmath::CPremultipliedColor{0xFF112233u},
                                                  tmmath::CPremultipliedColor{0x80808080u}, offset);
    EXPECT_EQ(symbol->verticalAlignment, tme::tmrender::VAlignFromLabel);
    EXPECT_EQ(symbol->horizontalAlignment, tme::tmrender::HAlignFromLabel);
    EXPECT_EQ(symbol->labelOffset.dy, 7);
    EXPECT_EQ(tme::colorValues(*symbol->colors), (Colours{0xFFFFFFFFu, 0xFF112233u, 0x80808080u}));
}

TEST(ApplicationSymbolsTest, AreasAndLinesCopyTheirColours)
{
    tme::tmrender::SColorStream colours({0xFF0000FFu, 0x80000080u});
    const auto area = tme::makeAreaSymbol(colours, tme::tmrender::printer);
    const auto line = tme::makeLineSymbol(colours, tme::tmrender::screen);
    tme::setColorValues(colours, {0u});
    EXPECT_EQ(tme::colorValues(area->colors), (Colours{0xFF0000FFu, 0x80000080u}));
    EXPECT_EQ(area->deviceType, tme::tmrender::printer);
    EXPECT_EQ(tme::colorValues(line->colors), (Colours{0xFF0000FFu, 0x80000080u}));
    EXPECT_EQ(line->deviceType, tme::tmrender::screen);
    EXPECT_EQ(line->width, 0.0f);
}

} // namespace
