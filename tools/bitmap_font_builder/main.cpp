// Renders a bitmap font for the map's labels: OUT.xml (descriptor) and OUT.tga (glyph sheet).
// Usage: bitmap_font_builder --out OUT [--font FILE.ttf] [--size PIXELS] [--width SHEET_WIDTH]
#include "tools/bitmap_font_builder/bitmap_font_builder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

namespace {

bool writeFile(const std::string& name, const void* data, std::size_t size)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), std::streamsize(size));
    file.close();
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    bitmap_font_builder::options what;
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--font"))
            what.fontFile = argv[i + 1];
        else if (!std::strcmp(argv[i], "--size"))
            what.pixelSize = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--width"))
            what.sheetWidth = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (out.empty() || argc % 2 == 0) {
        std::fprintf(stderr, "usage: bitmap_font_builder --out OUT [--font FILE] [--size PIXELS] [--width PIXELS]\n");
        return 2;
    }
    try {
        const std::string base = out.substr(out.find_last_of('/') + 1);
        const auto font = bitmap_font_builder::build(what, base + ".tga");
        const auto tga = bitmap_font_builder::encodeTga(font.sheet, font.width, font.height);
        if (!writeFile(out + ".xml", font.descriptor.data(), font.descriptor.size()) ||
            !writeFile(out + ".tga", tga.data(), tga.size())) {
            std::fprintf(stderr, "cannot write %s.xml or %s.tga\n", out.c_str(), out.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
