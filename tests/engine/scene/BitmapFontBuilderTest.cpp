#include "engine/io/CMemoryFile.h"
#include "engine/scene/CTextureFont.h"
#include "engine/scene/TextRasterizer.h"
#include "engine/style/CSurfaceLoaderTGA.h"
#include "tests/engine/scene/TextFontFixture.h"
#include "tools/bitmap_font_builder/bitmap_font_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

TInterface<ISurface> decodeTga(const std::vector<std::uint8_t>& tga)
{
    tme::tml::CMemoryFile file(tga.data(), std::int32_t(tga.size()), "font.tga");
    SurfaceLoader::CSurfaceLoaderTGA loader;
    return TInterface<ISurface>(loader.load(&file, SF_A8));
}

TEST(BitmapFontBuilderTest, TheEngineReadsTheFontItWrites)
{
    bitmap_font_builder::options what;
    what.pixelSize = 14;
    const auto built = bitmap_font_builder::build(what, "labels.tga");
    const TInterface<ISurface> sheet = decodeTga(bitmap_font_builder::encodeTga(built.sheet, built.width, built.height));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->getSize(), (tmmath::vector2i{built.width, built.height}));
    EXPECT_EQ(0, std::memcmp(sheet->lock(), built.sheet.data(), built.sheet.size())) << "the runs decode losslessly";
    sheet->unlock();

    tme::tml::CMemoryFile descriptor(built.descriptor.data(), std::int32_t(built.descriptor.size()), "labels.xml");
    CTextureFont font(&descriptor, sheet.get());
    for (const unsigned code : {unsigned('A'), unsigned('z'), 0x416u, 0x451u, 32u})
        EXPECT_TRUE(font.hasGlyph(code)) << code;
    EXPECT_GT(font.getLineHeight(), 14.0f);
    EXPECT_GT(font.getSpaceWidth(), 0.0f);
    const tmmath::vector2r size = font.measure(L"Невский 28", 1.0f, 0.0f);
    EXPECT_GT(size.x, 50.0f);
    EXPECT_GT(size.y, 8.0f);
    EXPECT_EQ(font.getBlankUV()[0], 0.0f) << "the space samples the blank corner";

    TextRasterInput input;
    input.font = &font;
    input.text = L"Невский 28";
    input.haloWidth = 2;
    const auto label = rasterizeText(input);
    EXPECT_GE(texttest::inkBox(*label).left, 0) << "glyphs land on the label";
}

TEST(BitmapFontBuilderTest, RunsStayInsideTheirRow)
{
    // Row 0: a run of three 7s, then a literal 1 2 1; row 1: a literal 2 3 4, then a run of 9s.
    const std::vector<std::uint8_t> sheet = {7, 7, 7, 1, 2, 1, 2, 3, 4};
    const auto tga = bitmap_font_builder::encodeTga({7, 7, 7, 1, 2, 1, 2, 3, 4, 9, 9, 9}, 6, 2);
    const std::vector<std::uint8_t> packets(tga.begin() + 18, tga.end());
    EXPECT_EQ(packets, (std::vector<std::uint8_t>{0x82, 7, 2, 1, 2, 1, 2, 2, 3, 4, 0x82, 9}));
    EXPECT_EQ(tga[2], 11);
    EXPECT_EQ(tga[16], 8);
    EXPECT_THROW(bitmap_font_builder::encodeTga(sheet, 3, 2), std::runtime_error);
}

TEST(BitmapFontBuilderTest, AMissingFontIsAnError)
{
    bitmap_font_builder::options what;
    what.fontFile = "/nonexistent/font.ttf";
    EXPECT_THROW(bitmap_font_builder::build(what, "x.tga"), std::runtime_error);
}

} // namespace
