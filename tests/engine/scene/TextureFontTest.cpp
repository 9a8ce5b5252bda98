#include "engine/io/CMemoryFile.h"
#include "engine/scene/CBRTexture.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFont.h"
#include "tests/engine/support/RecordingRender.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

using namespace tme::tmrender;
using tme::TInterface;

namespace {

// A descriptor file over `text`, claiming `extra` more bytes than it can deliver.
class DescriptorFile : public tme::tml::CMemoryFile
{
public:
    explicit DescriptorFile(const std::string& text, std::int32_t extra = 0)
        : CMemoryFile(text.data(), std::int32_t(text.size()), "font.xml"), extra_(extra)
    {
    }
    std::int32_t getSize() const override { return CMemoryFile::getSize() + extra_; }

private:
    std::int32_t extra_;
};

std::string glyphXml(int id, int x, int y, int w, int h, int xoffset = 0, int yoffset = 0, int xadvance = 10)
{
    return "<char id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" xoffset=\"" +
           std::to_string(xoffset) + "\" yoffset=\"" + std::to_string(yoffset) + "\" xadvance=\"" +
           std::to_string(xadvance) + "\"/>";
}

std::string fontXml(const std::string& chars, const std::string& kernings = "",
                    const std::string& head = "<info padding=\"1,2,3,4\" size=\"-32\"/>"
                                              "<common lineHeight=\"20\" base=\"16\"/>")
{
    return "<?xml version=\"1.0\"?><font>" + head + "<chars>" + chars + "</chars><kernings>" + kernings +
           "</kernings></font>";
}

TInterface<ISurface> image(int w = 64, int h = 32, int fill = 0)
{
    TInterface<ISurface> s(new CSysMemSurface(SF_A8, {w, h}, 0u));
    s->fill(fill);
    return s;
}

CTextureFont font(const std::string& xml, ISurface* picture)
{
    DescriptorFile file(xml);
    return CTextureFont(&file, picture);
}

TEST(TextureFontTest, ReadsMetricsPaddingAndSize)
{
    const auto img = image();
    const std::string chars = glyphXml(77, 0, 0, 12, 15, 1, 2, 13) + glyphXml(120, 20, 4, 8, 14);
    CTextureFont f = font(fontXml(chars), img.get());
    EXPECT_EQ(f.getFontSize(), 32);
    EXPECT_EQ(f.getLineHeight(), 20.0f);
    const auto& m = f.getMetrics();
    EXPECT_EQ(m.padTop, 1);
    EXPECT_EQ(m.padRight, 2);
    EXPECT_EQ(m.padBottom, 3);
    EXPECT_EQ(m.padLeft, 4);
    EXPECT_EQ(m.baseline, 16.0f);
    EXPECT_EQ(m.xTop, 16.0f - 10.0f) << "x height 14 less the paddings 1 and 3";
    EXPECT_EQ(m.xMiddle, 11.0f);
    EXPECT_EQ(f.getSpaceWidth(), 7.0f) << "no space glyph: half the tallest glyph (15)";
    float one = 1.0f;
    EXPECT_EQ(f.letterSpacingPixels(&one), 14) << "em width: xoffset + xadvance of M";
    const auto g = f.getGlyph(77);
    EXPECT_EQ(g.width, 12);
    EXPECT_EQ(g.height, 15);
    EXPECT_FLOAT_EQ(g.uv[2], 12.0f / 64.0f);
    EXPECT_FLOAT_EQ(g.uv[7], 15.0f / 32.0f);

    struct Case
    {
        const char* padding;
        int top, right, bottom, left;
    } cases[] = {{"1 2", 1, 2, 0, 0}, {"1,,2", 1, 2, 0, 0}, {"5,6,7,8,9", 5, 6, 7, 8}, {"", 0, 0, 0, 0},
                 {" -3\t,4 ", -3, 4, 0, 0}};
    for (const Case& c : cases) {
        CTextureFont p = font(fontXml("", "", std::string("<info padding=\"") + c.padding + "\" size=\"1\"/>"),
                              img.get());
        EXPECT_EQ(p.getMetrics().padTop, c.top) << c.padding;
        EXPECT_EQ(p.getMetrics().padRight, c.right) << c.padding;
        EXPECT_EQ(p.getMetrics().padBottom, c.bottom) << c.padding;
        EXPECT_EQ(p.getMetrics().padLeft, c.left) << c.padding;
    }
}

TEST(TextureFontTest, GlyphAndKerningKeys)
{
    const auto img = image();
    const std::string chars = glyphXml(65, 0, 0, 5, 5, 0, 0, 6) + glyphXml(65, 9, 9, 1, 1) +
                              glyphXml(65536 + 66, 10, 0, 5, 5) + glyphXml(32, 30, 0, 2, 2, 0, 0, 4);
    const std::string kernings = "<kerning first=\"65\" second=\"86\" amount=\"-1\"/>"
                                 "<kerning first=\"65\" second=\"86\" amount=\"-2\"/>";
    CTextureFont f = font(fontXml(chars, kernings), img.get());
    EXPECT_EQ(f.getGlyph(65).xadvance, 6) << "the first definition wins";
    EXPECT_TRUE(f.hasGlyph(66)) << "a key above 0xFFFF keeps its low 16 bits";
    EXPECT_EQ(f.getKerning(65, 86), -2) << "the last kerning wins";
    EXPECT_EQ(f.getKerning(86, 65), 0);
    EXPECT_EQ(f.getSpaceWidth(), 4.0f);
    const auto blank = f.getBlankUV();
    EXPECT_FLOAT_EQ(blank[0], 30.0f / 64.0f) << "the space glyph's coordinates";

    const auto missing = f.getGlyph(0x4E2D);
    EXPECT_EQ(missing.height, 2);
    EXPECT_EQ(missing.width, 4);
    EXPECT_EQ(missing.xadvance, 4);
    EXPECT_EQ(missing.xoffset, 0);
    EXPECT_EQ(missing.uv[0], blank[0]);
    EXPECT_FALSE(f.getLetter(0x4E2D, nullptr));
}

TEST(TextureFontTest, BadDescriptors)
{
    const auto img = image();
    EXPECT_THROW(font("<other/>", img.get()), std::runtime_error);
    EXPECT_THROW(font(fontXml("<char id=\"65\" x=\"0\"/>"), img.get()), std::logic_error);
    EXPECT_THROW(font(fontXml(glyphXml(65536, 0, 0, 1, 1)), img.get()), std::out_of_range);
    EXPECT_THROW(font(fontXml("<char id=\"+5\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" "
                              "xadvance=\"1\"/>"),
                      img.get()),
                 boost::bad_lexical_cast);
    // Numbers beyond 32 bits, and boxes whose far corner would be, are errors rather than wrapped values.
    for (const char* number : {"2147483648", "4294967361", "-2147483649", "99999999999999999999"})
        EXPECT_THROW(font(fontXml("<char id=\"" + std::string(number) +
                                  "\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" "
                                  "xadvance=\"1\"/>"),
                          img.get()),
                     boost::bad_lexical_cast)
            << number;
    EXPECT_THROW(font(fontXml(glyphXml(65, 2147483647, 0, 1, 1)), img.get()), std::runtime_error);
    EXPECT_NO_THROW(font(fontXml(glyphXml(65, -2147483647 - 1, 0, 1, 1)), img.get()));

    CTextureFont broken = font("<font><chars>", img.get());
    EXPECT_FALSE(broken.hasGlyph(65)) << "not well-formed: no glyphs, no error";
    CTextureFont none(nullptr, img.get());
    EXPECT_EQ(none.measure(L"ab", 1.0f, 0.0f), (tmmath::vector2r{0, 0}));
    EXPECT_EQ(none.getGlyph(65).height, 2);
}

TEST(TextureFontTest, ShortReadAndNullImage)
{
    // The file claims more bytes than it delivers: what was read is the descriptor.
    const std::string xml = fontXml(glyphXml(65, 8, 4, 8, 8));
    DescriptorFile shortFile(xml, 1000);
    CTextureFont f(&shortFile, nullptr);
    EXPECT_TRUE(f.hasGlyph(65));
    EXPECT_EQ(f.getGlyph(65).uv[2], 0.0f) << "no image: coordinates 0";
    EXPECT_EQ(f.getImageSize(), (tmmath::vector2i{0, 0}));
    rendertest::RecordingRender render;
    EXPECT_FALSE(f.getTexture(&render)) << "no texture is made from no image";
    const auto letter = f.getLetter(65, nullptr);
    ASSERT_TRUE(letter);
    TInterface<ISurface> argb(new CSysMemSurface(SF_ARGB8888, {16, 16}, 0u));
    argb->fill(0);
    static_cast<ITextureLetter&>(*letter).drawTo(argb.get());
    DescriptorFile negative("", -5);
    EXPECT_NO_THROW(CTextureFont(&negative, nullptr));
}

TEST(TextureFontTest, BlankAreaSearchKeepsTheLastBlock)
{
    TInterface<ISurface> picture = image(8, 8, 0xFF);
    auto* p = static_cast<unsigned char*>(picture->lock());
    for (int y = 1; y < 5; ++y)
        std::memset(p + 8 * y + 2, 0, 4);
    CTextureFont f = font(fontXml(glyphXml(65, 0, 0, 1, 1)), picture.get());
    const float expected[8] = {2 / 8.f, 1 / 8.f, 6 / 8.f, 1 / 8.f, 2 / 8.f, 5 / 8.f, 6 / 8.f, 5 / 8.f};
    const auto blank = f.getBlankUV();
    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ(blank[k], expected[k]) << k;

    // A zero image qualifies everywhere the block fits strictly inside: the last is at (3, 3).
    const auto zero = image(8, 8, 0);
    CTextureFont z = font(fontXml(""), zero.get());
    EXPECT_FLOAT_EQ(z.getBlankUV()[0], 3 / 8.f);
    EXPECT_FLOAT_EQ(z.getBlankUV()[7], 7 / 8.f);
}

TEST(TextureFontTest, MeasuresWithKerningSpacingAndLines)
{
    const auto img = image();
    // A: 10 wide, advance 10; V: 10 wide at yoffset 2, advance 10; kerning (A, V) −3.
    const std::string chars = glyphXml(65, 0, 0, 10, 12, 0, 0, 10) + glyphXml(86, 10, 0, 10, 12, 0, 2, 10) +
                              glyphXml(77, 20, 0, 10, 12, 0, 0, 10);
    CTextureFont f = font(fontXml(chars, "<kerning first=\"65\" second=\"86\" amount=\"-3\"/>"
                                         "<kerning first=\"86\" second=\"65\" amount=\"100\"/>"),
                          img.get());
    EXPECT_EQ(f.measure(L"AV", 1.0f, 0.0f), (tmmath::vector2r{17, 14}));
    EXPECT_EQ(f.measure(L"VA", 1.0f, 0.0f), (tmmath::vector2r{120, 14}));
    EXPECT_EQ(f.measure(L"A\nA", 1.5f, 0.0f), (tmmath::vector2r{10, 42})) << "the second line starts at 30";
    EXPECT_EQ(f.measure(L"AA", 1.0f, 0.5f), (tmmath::vector2r{25, 12})) << "spacing: half the em width (10)";
    EXPECT_EQ(f.measure(L"   ", 1.0f, 0.0f), (tmmath::vector2r{0, 0}));
    EXPECT_EQ(f.measure(L"A A", 1.0f, 0.0f), (tmmath::vector2r{26, 12})) << "a space advances 6";

    EXPECT_EQ(f.measureLine(L"V", 65, nullptr), (tmmath::vector2r{7, 12})) << "kerned against the previous A";
    EXPECT_EQ(f.measure(L"A", 1.0f, 0.0f), (tmmath::vector2r{10, 12})) << "no kerning before the first letter";
    EXPECT_EQ(f.measureLine(L"A", 86, nullptr), (tmmath::vector2r{110, 12})) << "but measureLine kerns it";
    const float half = 0.5f;
    EXPECT_EQ(f.measureLine(L"AA", 1, &half), (tmmath::vector2r{25, 12}));
    const float huge = 3e38f;
    EXPECT_EQ(f.letterSpacingPixels(&huge), 2147483647) << "saturates";
}

TEST(TextureFontTest, SplitsLines)
{
    struct Case
    {
        std::wstring text;
        std::vector<std::wstring> lines;
    } cases[] = {{L"a\r\nb\rc\n", {L"a", L"b", L"c", L""}},
                 {L"", {L""}},
                 {L"\n\n", {L"", L"", L""}},
                 {std::wstring(L"x\0y", 3), {L"x"}}};
    for (const Case& c : cases) {
        std::vector<std::wstring> lines{L"old"};
        splitTextLines(c.text, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextureFontTest, LetterDrawsAtPenPlusOffsets)
{
    // A glyph of 2 × 2 opaque coverage at (4, 0) in the image, offsets (2, 5).
    const auto picture = image(8, 8);
    auto* p = static_cast<unsigned char*>(picture->lock());
    p[4] = p[5] = p[12] = p[13] = 255;
    CTextureFont f = font(fontXml(glyphXml(65, 4, 0, 2, 2, 2, 5, 3)), picture.get());
    const tmmath::CPremultipliedColor blue{0xFF0000FF};
    const auto letter = f.getLetter(65, &blue);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->advance(), 3.0f);
    letter->setPosition({10, 20});
    TInterface<ISurface> target(new CSysMemSurface(SF_ARGB8888, {16, 32}, 0u));
    target->fill(0);
    static_cast<ITextureLetter&>(*letter).drawTo(target.get());
    const auto* words = static_cast<const std::uint32_t*>(target->lock());
    EXPECT_EQ(words[25 * 16 + 12], 0xFE0000FEu);
    EXPECT_EQ(words[26 * 16 + 13], 0xFE0000FEu);
    EXPECT_EQ(words[25 * 16 + 11], 0u);
    EXPECT_EQ(words[24 * 16 + 12], 0u);
    EXPECT_EQ(words[27 * 16 + 14], 0u);
}

// A renderer whose textures are software textures of the image.
class TextureRender : public rendertest::RecordingRender
{
public:
    ITexture2d* createTexture(ISurface* surface, int, int flags) override
    {
        ++made;
        return new CBRTexture(surface, flags);
    }
    int made = 0;
};

TEST(TextureFontTest, TextureMadeOnceKeepsCoordinates)
{
    const auto img = image(64, 32);
    CTextureFont f = font(fontXml(glyphXml(65, 16, 8, 8, 8)), img.get());
    TextureRender render;
    const auto before = f.getGlyph(65);
    const auto texture = f.getTexture(&render);
    ASSERT_TRUE(texture);
    EXPECT_EQ(f.getTexture(&render), texture);
    EXPECT_EQ(render.made, 1);
    const auto after = f.getGlyph(65);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(after.uv[k], before.uv[k]);
}

} // namespace
