#pragma once

#include "engine/io/CMemoryFile.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFont.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace texttest {

using namespace tme::tmrender;

// One glyph of a synthetic font: a solid box of full coverage in the A8 sheet.
struct GlyphBox
{
    unsigned id;
    int x, y, width, height, xoffset, yoffset, xadvance;
};

struct KerningPair
{
    unsigned first, second;
    int amount;
};

// A bitmap font over a 64 × 64 A8 sheet whose glyphs are solid boxes, read from a descriptor
// made of the given boxes and pairs.
inline std::unique_ptr<CTextureFont> makeFont(const std::vector<GlyphBox>& glyphs,
                                              const std::vector<KerningPair>& kernings, int lineHeight = 14)
{
    tme::TInterface<CSysMemSurface> sheet(new CSysMemSurface(SF_A8, {64, 64}, 0u));
    sheet->fill(0);
    auto* bytes = static_cast<std::uint8_t*>(sheet->lock());
    std::string xml = "<?xml version=\"1.0\"?><font><info padding=\"0,0,0,0\" size=\"12\"/><common lineHeight=\"" +
                      std::to_string(lineHeight) + "\" base=\"11\"/><chars>";
    for (const GlyphBox& g : glyphs) {
        for (int row = g.y; row < g.y + g.height; ++row)
            for (int column = g.x; column < g.x + g.width; ++column)
                bytes[row * 64 + column] = 0xFF;
        xml += "<char id=\"" + std::to_string(g.id) + "\" x=\"" + std::to_string(g.x) + "\" y=\"" +
               std::to_string(g.y) + "\" width=\"" + std::to_string(g.width) + "\" height=\"" +
               std::to_string(g.height) + "\" xoffset=\"" + std::to_string(g.xoffset) + "\" yoffset=\"" +
               std::to_string(g.yoffset) + "\" xadvance=\"" + std::to_string(g.xadvance) + "\"/>";
    }
    xml += "</chars><kernings>";
    for (const KerningPair& k : kernings)
        xml += "<kerning first=\"" + std::to_string(k.first) + "\" second=\"" + std::to_string(k.second) +
               "\" amount=\"" + std::to_string(k.amount) + "\"/>";
    xml += "</kernings></font>";
    sheet->unlock();
    tme::tml::CMemoryFile file(xml.data(), std::int32_t(xml.size()), "font.xml");
    return std::unique_ptr<CTextureFont>(new CTextureFont(&file, sheet.get()));
}

// The label font of the text tests: A, V, B, C, W, I and Q (57 × 14) with a space, the pairs (A, V) −2 and
// (space, V) −1, line height 14.
inline std::unique_ptr<CTextureFont> labelFont()
{
    return makeFont({{'A', 0, 0, 6, 10, 1, 3, 8},
                     {'V', 8, 0, 6, 10, 0, 3, 7},
                     {'B', 16, 0, 5, 10, 0, 3, 7},
                     {'C', 24, 0, 5, 8, 2, 5, 7},
                     {'W', 0, 20, 40, 10, 0, 3, 40},
                     {'I', 0, 32, 20, 10, 3, 3, 24},
                     {'Q', 0, 44, 57, 14, 0, 0, 57},
                     {' ', 40, 40, 0, 0, 0, 0, 4}},
                    {{'A', 'V', -2}, {' ', 'V', -1}});
}

// The bounding box (left, top, right + 1, bottom + 1) of the glyph pixels (alpha 254 or more: a
// full-coverage glyph drawn in an opaque colour; a halo stays below) inside the
// area [x0, x1) × [y0, y1), or all -1 when there is none.
struct InkBox
{
    int left = -1, top = -1, right = -1, bottom = -1;
};

inline InkBox inkBox(ISurface& surface, int x0 = 0, int y0 = 0, int x1 = 1 << 30, int y1 = 1 << 30)
{
    InkBox box;
    const auto* pixels = static_cast<const std::uint32_t*>(surface.lock());
    const int width = surface.getSize().x, height = surface.getSize().y;
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
            if ((pixels[y * width + x] >> 24) < 0xFE)
                continue;
            if (box.left < 0)
                box = {x, y, x + 1, y + 1};
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    surface.unlock();
    return box;
}

inline bool operator==(const InkBox& a, const InkBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::ostream& operator<<(std::ostream& out, const InkBox& b)
{
    return out << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}

} // namespace texttest
