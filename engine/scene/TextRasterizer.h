#pragma once

#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/SColorStream.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>
#include <string>

namespace tme {
namespace tmrender {

class CTextureFont;

// What a label text is drawn from.
struct TextRasterInput
{
    // Entry 1 the text colour, entry 2 the halo colour (0xAARRGGBB); null or shorter streams
    // leave opaque black text and an opaque white halo.
    boost::intrusive_ptr<SColorStream> colors;
    const CTextureFont* font = nullptr;
    // The whole text; CR LF, a lone CR and a lone LF break lines.
    std::wstring text;
    // Halo spreading passes; the margin around the text is as wide. 0 or less draws no halo.
    std::int32_t haloWidth = 0;
    // Alignment of the lines inside the block: 0 left, 1 centre, 2 right; other codes count as 0.
    std::int32_t hAlign = 0;
    // Multiplier of the font's line height.
    float lineSpacing = 1.0f;
};

// Lays the text out line by line, blends its glyphs in the text colour into a new transparent
// premultiplied ARGB surface (the measured text plus `haloWidth` dots on every side) and grows
// the halo around them. Characters without glyph advance by the space width. Throws
// std::invalid_argument without a font; allocation failures propagate. Not re-entrant per
// thread: the halo works in a scratch buffer of the calling thread.
TInterface<CSysMemSurface> rasterizeText(const TextRasterInput& input);

// Grows a halo of `haloColor` around the covered pixels of a premultiplied ARGB surface in
// `passes` spreading passes and lays it under them: fully covered pixels keep their colour,
// uncovered ones take the halo colour scaled by the spread coverage (0 to 31 of 32). Nothing for
// `passes` of 0 or less; std::invalid_argument for another pixel format.
void drawTextHalo(ISurface& surface, std::int32_t passes, std::uint32_t haloColor);

} // namespace tmrender
} // namespace tme
