#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bitmap_font_builder {

// What to render: a scalable font file, a pixel size and the characters (Basic Multilingual
// Plane only; surrogates and characters the font lacks are skipped).
struct options
{
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int pixelSize = 16;
    std::vector<char32_t> characters = defaultCharacters();
    int sheetWidth = 256;

    // Printable ASCII, the Cyrillic capitals and small letters, Ё and ё.
    static std::vector<char32_t> defaultCharacters();
};

// A bitmap font: its descriptor (the XML form of the BMFont descriptor, naming `imageFile` as
// its page) and its glyph sheet, one coverage byte per pixel, top row first.
struct bitmap_font
{
    std::string descriptor;
    std::vector<std::uint8_t> sheet;
    int width = 0;
    int height = 0;
};

// Renders the characters with FreeType and packs them on a sheet `sheetWidth` wide, as high as
// the next power of two. The space sits on a blank 4 × 4 cell at the sheet's corner. Throws
// std::runtime_error when the font cannot be read or a glyph is wider than the sheet.
bitmap_font build(const options& what, const std::string& imageFile);

// The sheet as an 8-bit greyscale run-length-encoded TGA (image type 11, top row first), the
// image the engine's font textures are read from.
std::vector<std::uint8_t> encodeTga(const std::vector<std::uint8_t>& sheet, int width, int height);

} // namespace bitmap_font_builder
