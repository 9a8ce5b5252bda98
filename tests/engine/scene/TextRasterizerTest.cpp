#include "engine/scene/TextAlignment.h"
#include "engine/scene/TextRasterizer.h"
#include "tests/engine/scene/TextFontFixture.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

using namespace tme::tmrender;
using tme::TInterface;
using texttest::InkBox;
using texttest::inkBox;

namespace {

TInterface<CSysMemSurface> rasterize(const CTextureFont& font, const std::wstring& text, int hAlign = 0,
                                     int haloWidth = 2, SColorStream* colours = nullptr)
{
    TextRasterInput input;
    input.colors = colours;
    input.font = &font;
    input.text = text;
    input.haloWidth = haloWidth;
    input.hAlign = hAlign;
    input.lineSpacing = 1.0f;
    return rasterizeText(input);
}

std::uint32_t pixel(ISurface& surface, int x, int y)
{
    const auto* pixels = static_cast<const std::uint32_t*>(surface.lock());
    const std::uint32_t value = pixels[y * surface.getSize().x + x];
    surface.unlock();
    return value;
}

TInterface<CSysMemSurface> blank(int width, int height)
{
    TInterface<CSysMemSurface> s(new CSysMemSurface(SF_ARGB8888, {width, height}, 0u));
    s->fill(0);
    return s;
}

void setPixel(ISurface& surface, int x, int y, std::uint32_t value)
{
    static_cast<std::uint32_t*>(surface.lock())[y * surface.getSize().x + x] = value;
    surface.unlock();
}

TEST(TextRasterizerTest, LinesBreakAtCrLfAndStackOneLineHeightApart)
{
    const auto font = texttest::labelFont();
    // "AB" then "C": the block is 12 × 24 dots plus the 2-dot halo margin on every side.
    const auto twoLines = rasterize(*font, L"AB\r\nC");
    EXPECT_EQ(twoLines->getSize(), (tmmath::vector2i{16, 28}));
    EXPECT_EQ(inkBox(*twoLines, 0, 0, 16, 14), (InkBox{2, 2, 14, 12})) << "A over columns 2..7, B over 9..13";
    EXPECT_EQ(inkBox(*twoLines, 0, 14, 16, 28), (InkBox{2, 18, 7, 26})) << "C one line (14) lower";

    // An empty middle line still takes its line height: B starts two line heights below A.
    const auto threeLines = rasterize(*font, L"A\n\nB");
    EXPECT_EQ(threeLines->getSize().y, 38 + 4);
    EXPECT_EQ(inkBox(*threeLines, 0, 0, 100, 20).top, 2);
    EXPECT_EQ(inkBox(*threeLines, 0, 20, 100, 100).top, 2 + 28);
}

TEST(TextRasterizerTest, LinesAlignInsideTheBlock)
{
    const auto font = texttest::labelFont();
    // Line 1 "W" is 40 dots wide, line 2 "I" 20 dots with xoffset 3: shift = (40 − 20) × factor.
    struct Case
    {
        int hAlign;
        int inkLeft;
    } cases[] = {{0, 2}, {1, 2 + 10}, {2, 2 + 20}, {3, 2}, {7, 2}, {-1, 2}};
    for (const Case& c : cases) {
        const auto s = rasterize(*font, L"W\nI", c.hAlign);
        EXPECT_EQ(inkBox(*s, 0, 14, 100, 100).left, c.inkLeft) << "hAlign " << c.hAlign;
        EXPECT_EQ(inkBox(*s, 0, 0, 100, 14).left, 2) << "the widest line fills the block";
    }
}

TEST(TextRasterizerTest, VerticalOriginComesFromTheFirstLineWithAGlyph)
{
    const auto font = texttest::labelFont();
    // An empty first line, one of spaces only, and one of a character the font lacks: the text
    // still lands with its highest glyph on the halo margin.
    for (const std::wstring text : {L"\nA", L" \nA", L"Z\nA", L"\n \nA"}) {
        const auto s = rasterize(*font, text);
        const InkBox ink = inkBox(*s);
        EXPECT_EQ(ink.top, 2) << "text of " << text.size() << " characters";
        EXPECT_EQ(ink.bottom, s->getSize().y - 2);
    }
}

TEST(TextRasterizerTest, KerningMovesTheSecondGlyph)
{
    const auto font = texttest::labelFont();
    // A at pen 1 (ink 2..8), V at 1 + 8 − 2 = 7 (ink 7..13).
    const auto av = rasterize(*font, L"AV");
    EXPECT_EQ(av->getSize().x, 11 + 4);
    EXPECT_EQ(inkBox(*av).right, 13);
    // After a space the pair (space, V) applies: V at 2 + 4 − 1 = 5.
    const auto spaceV = rasterize(*font, L" V");
    EXPECT_EQ(inkBox(*spaceV), (InkBox{5, 2, 11, 12}));
}

// A glyph pixel of full coverage: the colour scaled by 255/256 per channel (the mask blend), then
// the saturated halo underneath, which adds 2/256 of its own colour.
std::uint32_t glyphPixel(std::uint32_t text, std::uint32_t halo)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t t = (((text >> shift) & 0xFFu) * 255) >> 8;
        const std::uint32_t h = (((halo >> shift) & 0xFFu) * 31) >> 5;
        out |= (t + ((h * 2) >> 8)) << shift;
    }
    return out;
}

// A transparent pixel under the saturated halo: 31/32 of the halo colour.
std::uint32_t haloPixel(std::uint32_t halo)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= ((((halo >> shift) & 0xFFu) * 31) >> 5) << shift;
    return out;
}

TEST(TextRasterizerTest, GlyphsTakeTheTextColourAndTheHaloItsOwn)
{
    const auto font = texttest::labelFont();
    struct Case
    {
        std::vector<std::uint32_t> colours;
        std::uint32_t text, halo;
    } cases[] = {
        {{}, 0xFF000000u, 0xFFFFFFFFu},
        {{0xFF123456u}, 0xFF000000u, 0xFFFFFFFFu},
        {{0xFF123456u, 0xFF0000FFu}, 0xFF0000FFu, 0xFFFFFFFFu},
        {{0xFF123456u, 0xFF0000FFu, 0xFF00FF00u}, 0xFF0000FFu, 0xFF00FF00u},
    };
    for (const Case& c : cases) {
        TInterface<SColorStream> stream(new SColorStream(c.colours));
        const auto s = rasterize(*font, L"B", 0, 2, stream.get());
        EXPECT_EQ(pixel(*s, 4, 6), glyphPixel(c.text, c.halo)) << c.colours.size() << " colours";
        // The pixel left of B's box has 3 covered neighbours: (3 × 31) / 2 saturates at 31 and
        // stays there in the second pass; its halo is 31/32 of the halo colour.
        EXPECT_EQ(pixel(*s, 1, 6), haloPixel(c.halo)) << c.colours.size() << " colours";
    }
}

TEST(TextRasterizerTest, HaloWidthZeroLeavesTheGlyphsAlone)
{
    const auto font = texttest::labelFont();
    const auto s = rasterize(*font, L"B", 0, 0);
    ASSERT_EQ(s->getSize(), (tmmath::vector2i{5, 10}));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixel(*s, x, y), 0xFE000000u) << "black at full coverage, nothing under it";
}

TEST(TextRasterizerTest, NeedsAFont)
{
    TextRasterInput input;
    input.text = L"A";
    EXPECT_THROW(rasterizeText(input), std::invalid_argument);
}

TEST(TextHaloTest, SpreadNumbers)
{
    // One pixel of coverage 31: its eight neighbours get 15 (119 of 255 in white), it keeps 0.
    auto one = blank(5, 5);
    setPixel(*one, 2, 2, 0xFF000000u);
    drawTextHalo(*one, 1, 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*one, 2, 2), 0xFF000000u);
    for (const auto& n : {std::make_pair(1, 1), std::make_pair(2, 1), std::make_pair(3, 3), std::make_pair(1, 2)})
        EXPECT_EQ(pixel(*one, n.first, n.second), 0x77777777u);
    EXPECT_EQ(pixel(*one, 0, 0), 0u);

    // Eight neighbours of 31: half of 248 saturates at 31, 31/32 of white is 247.
    auto ring = blank(5, 5);
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x)
            if (x != 2 || y != 2)
                setPixel(*ring, x, y, 0xFF000000u);
    drawTextHalo(*ring, 1, 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*ring, 2, 2), 0xF7F7F7F7u);

    // Halo value 16 in white on a transparent pixel: 127 in every channel.
    auto half = blank(5, 3);
    setPixel(*half, 1, 1, 0x80000000u);
    setPixel(*half, 3, 1, 0x80000000u);
    drawTextHalo(*half, 1, 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*half, 2, 1), 0x7F7F7F7Fu);
}

TEST(TextHaloTest, NoPassesNoChange)
{
    auto s = blank(3, 3);
    setPixel(*s, 1, 1, 0xFF000000u);
    drawTextHalo(*s, 0, 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*s, 0, 0), 0u);
    EXPECT_EQ(pixel(*s, 1, 1), 0xFF000000u);
}

TEST(TextHaloTest, RejectsOtherFormats)
{
    TInterface<CSysMemSurface> a8(new CSysMemSurface(SF_A8, {4, 4}, 0u));
    EXPECT_THROW(drawTextHalo(*a8, 1, 0xFFFFFFFFu), std::invalid_argument);
}

// The halo pixel by pixel: coverage spreads over the image padded to whole words of four.
std::vector<std::uint32_t> referenceHalo(const std::vector<std::uint32_t>& image, int width, int height, int passes,
                                         std::uint32_t colour)
{
    const int padded = (width + 3) / 4 * 4;
    std::vector<int> coverage(std::size_t(padded * height), 0), next(coverage.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            coverage[std::size_t(y * padded + x)] = int(image[std::size_t(y * width + x)] >> 27);
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < padded; ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if ((dx != 0 || dy != 0) && nx >= 0 && ny >= 0 && nx < padded && ny < height)
                            sum += coverage[std::size_t(ny * padded + nx)];
                    }
                next[std::size_t(y * padded + x)] = std::min(31, sum / 2);
            }
        coverage.swap(next);
    }
    std::vector<std::uint32_t> out(image);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t v = std::uint32_t(coverage[std::size_t(y * padded + x)]);
            std::uint32_t& p = out[std::size_t(y * width + x)];
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t h = (((colour >> shift) & 0xFFu) * v) / 32;
                const std::uint32_t c = ((p >> shift) & 0xFFu) + ((h * (256 - (p >> 24))) >> 8);
                result |= std::min(c, 0xFFu) << shift;
            }
            p = result;
        }
    return out;
}

TEST(TextHaloTest, MatchesThePixelByPixelSpread)
{
    std::mt19937 random(17);
    for (const auto& size : {std::make_pair(13, 7), std::make_pair(4, 4), std::make_pair(1, 1), std::make_pair(9, 2)})
        for (int passes = 1; passes <= 3; ++passes) {
            const int w = size.first, h = size.second;
            std::vector<std::uint32_t> image(std::size_t(w * h));
            for (std::uint32_t& p : image) {
                const std::uint32_t a = random() % 3 == 0 ? std::uint32_t(random() % 256) : 0u;
                p = (a << 24) | ((a / 2) << 16) | ((a / 3) << 8) | (a / 4);
            }
            TInterface<CSysMemSurface> s(new CSysMemSurface(SF_ARGB8888, {w, h}, image.data(), 0u));
            const std::uint32_t colour = 0xF0C08040u;
            drawTextHalo(*s, passes, colour);
            const auto expected = referenceHalo(image, w, h, passes, colour);
            const auto* got = static_cast<const std::uint32_t*>(s->lock());
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(got[i], expected[i]) << w << "x" << h << " passes " << passes << " pixel " << i;
            s->unlock();
        }
}

TEST(TextAlignmentTest, FactorsAndResolution)
{
    EXPECT_EQ(alignmentFactor(HAlignLeft), 0.0f);
    EXPECT_EQ(alignmentFactor(HAlignCenter), 0.5f);
    EXPECT_EQ(alignmentFactor(VAlignBottom), 1.0f);
    EXPECT_THROW(alignmentFactor(HAlignmentType(3)), std::runtime_error);
    EXPECT_THROW(alignmentFactor(VAlignmentType(9)), std::runtime_error);
    struct Case
    {
        int own, fromLabel, resolved;
    } cases[] = {{0, 2, 0}, {1, 2, 1}, {3, 2, 2}, {3, 3, 0}, {3, 9, 0}, {5, 1, 0}, {-4, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(resolveAlignment(c.own, c.fromLabel), c.resolved) << c.own << " " << c.fromLabel;
}

TEST(TextAlignmentTest, RoundingSaturates)
{
    struct Case
    {
        float x;
        std::int32_t rounded;
    } cases[] = {{7.5f, 8},       {-2.5f, -3},     {2.49f, 2},          {-0.4f, 0},
                 {3e9f, INT32_MAX}, {-3e9f, INT32_MIN}, {NAN, 0}, {INFINITY, INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(toIntHalfAway(c.x), c.rounded) << c.x;
}

} // namespace
