#include "tools/bitmap_font_builder/bitmap_font_builder.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace bitmap_font_builder {

namespace {

constexpr int BlankCell = 4; // the blank corner the space and blank quads sample
constexpr int Gap = 1;       // free pixels between glyphs, so that filtering does not bleed

struct glyph_record
{
    char32_t code;
    FT_UInt index;
    int x, y, width, height, xoffset, yoffset, xadvance;
};

struct library_deleter
{
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct face_deleter
{
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using library_ptr = std::unique_ptr<std::remove_pointer<FT_Library>::type, library_deleter>;
using face_ptr = std::unique_ptr<std::remove_pointer<FT_Face>::type, face_deleter>;

int pixels26_6(FT_Pos value)
{
    return int((value + 32) >> 6);
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

std::string attribute(const char* name, long value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}

// Places each glyph's box left to right in rows, starting beside the blank cell; returns the
// sheet height used.
int pack(std::vector<glyph_record>& glyphs, int sheetWidth)
{
    int x = BlankCell + Gap, y = 0, rowHeight = BlankCell;
    for (glyph_record& g : glyphs) {
        if (g.code == U' ') {
            g.x = g.y = 0;
            continue;
        }
        if (g.width + Gap > sheetWidth)
            throw std::runtime_error("a glyph is wider than the sheet");
        if (x + g.width > sheetWidth) {
            y += rowHeight + Gap;
            x = 0;
            rowHeight = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + Gap;
        rowHeight = std::max(rowHeight, g.height);
    }
    return y + rowHeight;
}

std::string kerningsXml(FT_Face face, const std::vector<glyph_record>& glyphs)
{
    std::string xml;
    if (!FT_HAS_KERNING(face))
        return xml;
    for (const glyph_record& first : glyphs)
        for (const glyph_record& second : glyphs) {
            FT_Vector delta{0, 0};
            if (FT_Get_Kerning(face, first.index, second.index, FT_KERNING_DEFAULT, &delta) != 0)
                continue;
            const int amount = pixels26_6(delta.x);
            if (amount != 0)
                xml += "<kerning" + attribute("first", long(first.code)) + attribute("second", long(second.code)) +
                       attribute("amount", amount) + "/>";
        }
    return xml;
}

} // namespace

std::vector<char32_t> options::defaultCharacters()
{
    std::vector<char32_t> characters;
    for (char32_t c = 32; c < 127; ++c)
        characters.push_back(c);
    for (char32_t c = 0x410; c <= 0x44F; ++c)
        characters.push_back(c);
    characters.push_back(0x401);
    characters.push_back(0x451);
    return characters;
}

bitmap_font build(const options& what, const std::string& imageFile)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        throw std::runtime_error("FreeType cannot start");
    const library_ptr library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), what.fontFile.c_str(), 0, &rawFace) != 0)
        throw std::runtime_error("cannot read the font " + what.fontFile);
    const face_ptr face(rawFace);
    if (what.pixelSize < 1 || FT_Set_Pixel_Sizes(face.get(), 0, FT_UInt(what.pixelSize)) != 0)
        throw std::runtime_error("the font has no size " + std::to_string(what.pixelSize));
    const int base = pixels26_6(face->size->metrics.ascender);
    const int lineHeight = pixels26_6(face->size->metrics.height);

    std::vector<glyph_record> glyphs;
    std::vector<std::vector<std::uint8_t>> bitmaps;
    for (const char32_t c : what.characters) {
        const FT_UInt index = FT_Get_Char_Index(face.get(), FT_ULong(c));
        const bool plane0 = c <= 0xFFFF && (c < 0xD800 || c > 0xDFFF) && c != 0;
        if (!plane0 || (index == 0 && c != U' ') || FT_Load_Glyph(face.get(), index, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph_record g{c, index, 0, 0, int(bitmap.width), int(bitmap.rows), slot->bitmap_left,
                       base - slot->bitmap_top, pixels26_6(slot->advance.x)};
        if (c == U' ')
            g.width = g.height = g.xoffset = g.yoffset = 0;
        std::vector<std::uint8_t> pixels(std::size_t(g.width) * std::size_t(g.height));
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, g.width,
                        pixels.begin() + std::ptrdiff_t(row) * g.width);
        glyphs.push_back(g);
        bitmaps.push_back(std::move(pixels));
    }

    bitmap_font font;
    font.width = what.sheetWidth;
    font.height = 1;
    const int used = pack(glyphs, what.sheetWidth);
    while (font.height < used)
        font.height *= 2;
    font.sheet.assign(std::size_t(font.width) * std::size_t(font.height), 0);
    std::string chars;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const glyph_record& g = glyphs[i];
        for (int row = 0; row < g.height; ++row)
            std::copy_n(bitmaps[i].begin() + std::ptrdiff_t(row) * g.width, g.width,
                        font.sheet.begin() + std::ptrdiff_t(g.y + row) * font.width + g.x);
        chars += "<char" + attribute("id", long(g.code)) + attribute("x", g.x) + attribute("y", g.y) +
                 attribute("width", g.width) + attribute("height", g.height) + attribute("xoffset", g.xoffset) +
                 attribute("yoffset", g.yoffset) + attribute("xadvance", g.xadvance) + attribute("page", 0) +
                 attribute("chnl", 15) + "/>\n";
    }
    font.descriptor = "<?xml version=\"1.0\"?>\n<font>\n<info face=\"" + escaped(face->family_name ? face->family_name : "") +
                      "\"" + attribute("size", what.pixelSize) + " padding=\"0,0,0,0\" spacing=\"" +
                      std::to_string(Gap) + "," + std::to_string(Gap) + "\"/>\n<common" +
                      attribute("lineHeight", lineHeight) + attribute("base", base) + attribute("scaleW", font.width) +
                      attribute("scaleH", font.height) + attribute("pages", 1) + "/>\n<pages><page id=\"0\" file=\"" +
                      escaped(imageFile) + "\"/></pages>\n<chars" + attribute("count", long(glyphs.size())) + ">\n" +
                      chars + "</chars>\n<kernings>" + kerningsXml(face.get(), glyphs) + "</kernings>\n</font>\n";
    return font;
}

std::vector<std::uint8_t> encodeTga(const std::vector<std::uint8_t>& sheet, int width, int height)
{
    if (width < 1 || height < 1 || width > 0xFFFF || height > 0xFFFF ||
        sheet.size() != std::size_t(width) * std::size_t(height))
        throw std::runtime_error("the sheet does not fit a TGA image");
    std::vector<std::uint8_t> out = {0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     std::uint8_t(width), std::uint8_t(width >> 8),
                                     std::uint8_t(height), std::uint8_t(height >> 8), 8, 0x20};
    // Packets stay inside their row: runs of equal bytes of two or more, literal stretches between.
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line = sheet.data() + std::size_t(row) * std::size_t(width);
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 128 && line[x + run] == line[x])
                ++run;
            if (run >= 2) {
                out.push_back(std::uint8_t(0x80 | (run - 1)));
                out.push_back(line[x]);
                x += run;
                continue;
            }
            int literal = 1;
            while (x + literal < width && literal < 128 &&
                   !(x + literal + 1 < width && line[x + literal] == line[x + literal + 1]))
                ++literal;
            out.push_back(std::uint8_t(literal - 1));
            out.insert(out.end(), line + x, line + x + literal);
            x += literal;
        }
    }
    return out;
}

} // namespace bitmap_font_builder
