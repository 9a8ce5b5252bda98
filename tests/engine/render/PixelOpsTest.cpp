#include "engine/render/software/PixelOps.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace tme::tmrender;

TEST(PixelOps, BlendOverHandCases)
{
    struct Case
    {
        std::uint32_t pixel, colour, expected;
    } cases[] = {
        // opaque replaces
        {0x80112233, 0xFF445566, 0xFF445566},
        // half-transparent black halves the colour channels; alpha becomes half the old plus 128
        {0xFF806040, 0x80000000, 0xFF403020},
        {0x40806040, 0x80000000, 0xA0403020},
        // alpha 0 adds its channels
        {0x10203040, 0x00010203, 0x10213243},
        {0x12345678, 0x00000000, 0x12345678},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendOver(c.pixel, c.colour), c.expected) << std::hex << c.pixel << " " << c.colour;
}

TEST(PixelOps, CoverageSplitAddsUpToTheColourExactly)
{
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t colour = random();
        const std::uint32_t w = random() % 257;
        const std::uint32_t part = coverageScale(colour, w);
        const std::uint32_t rest = colour - part;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t c = (colour >> shift) & 0xFF, p = (part >> shift) & 0xFF, r = (rest >> shift) & 0xFF;
            ASSERT_EQ(p, (c * w) >> 8);
            ASSERT_EQ(p + r, c) << "no borrow between channels";
        }
    }
    EXPECT_EQ(coverageScale(0xFF806040, 128), 0x7F403020u);
    EXPECT_EQ(coverageScale(0xFF806040, 256), 0xFF806040u);
    EXPECT_EQ(coverageScale(0xFF806040, 0), 0u);
}

TEST(PixelOps, FixedPointTruncatesAndSaturates)
{
    using namespace tme::tmrender::raster;
    EXPECT_EQ(toFixed(1.5f), 0x18000);
    EXPECT_EQ(toFixed(-1.5f), -0x18000);
    EXPECT_EQ(toFixed(1e30f), PositionLimit);
    EXPECT_EQ(toFixed(-INFINITY), -PositionLimit);
    EXPECT_EQ(toDepth(0.5f), 1 << 25);
    EXPECT_EQ(toDepth(-3e9f), -DepthLimit);
    EXPECT_EQ(cell(toFixed(10.4999f)), 10);
    EXPECT_EQ(cell(toFixed(10.5f)), 11);
    EXPECT_EQ(cell(toFixed(-0.6f)), -1);
}

TEST(PixelOps, BlendSpanIsBlendOverForEveryPixel)
{
    std::mt19937 random(17);
    for (int length = 0; length < 23; ++length)
        for (int round = 0; round < 40; ++round) {
            // Any words, premultiplied or not: the span must give the scalar result bit for bit.
            std::vector<std::uint32_t> pixels(length + 2), expected;
            for (auto& p : pixels)
                p = random();
            const std::uint32_t colour = round % 4 == 0 ? random() | 0xFF000000u : random();
            expected = pixels;
            for (int i = 1; i <= length; ++i)
                expected[i] = blendOver(expected[i], colour);
            raster::blendSpan(pixels.data() + 1, length, colour);
            ASSERT_EQ(pixels, expected) << "length " << length;
        }
}
