#include "engine/scene/TextRasterizer.h"

#include "engine/scene/CTextureFont.h"
#include "engine/scene/TextAlignment.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

constexpr std::uint32_t DefaultTextColour = 0xFF000000u;
constexpr std::uint32_t DefaultHaloColour = 0xFFFFFFFFu;
constexpr unsigned Space = 32;

std::int32_t clampToInt(std::int64_t value)
{
    return std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(value, std::numeric_limits<std::int32_t>::min()),
                                               std::numeric_limits<std::int32_t>::max()));
}

// One line's step down: the font's line height × the spacing, rounded as the font measures.
std::int64_t lineStepOf(CTextureFont& font, float lineSpacing)
{
    return truncateToInt(double(font.getLineHeight() * lineSpacing) + 0.5);
}

// The highest glyph top of the first line that holds a glyph, counted from that line's top
// plus the line steps above it; 0 when no line holds one.
std::int64_t topOfFirstGlyphLine(const CTextureFont& font, const std::vector<std::wstring>& lines, std::int64_t step)
{
    std::int64_t acc = 0;
    for (const std::wstring& line : lines) {
        bool found = false;
        std::int64_t top = 0;
        for (const wchar_t ch : line) {
            const auto c = unsigned(ch);
            if (c == Space || !font.hasGlyph(c))
                continue;
            const std::int64_t glyphTop = acc + font.getGlyph(c).yoffset;
            top = found ? std::min(top, glyphTop) : glyphTop;
            found = true;
        }
        if (found)
            return top;
        acc += step;
    }
    return 0;
}

// Draws one line with its first glyph's left edge at `x`, the pen's top at `y`.
void drawLine(const CTextureFont& font, const std::wstring& line, std::int64_t x, std::int64_t y,
              std::int64_t spaceStep, const tmmath::CPremultipliedColor& colour, ISurface& surface)
{
    unsigned previous = 0;
    for (const wchar_t ch : line) {
        const auto c = unsigned(ch);
        const boost::shared_ptr<ILetter> letter = c == Space ? nullptr : font.getLetter(c, &colour);
        auto* drawable = dynamic_cast<ITextureLetter*>(letter.get());
        if (drawable == nullptr) {
            x += spaceStep;
        } else {
            const std::int64_t k = font.getKerning(previous, c);
            drawable->setPosition({clampToInt(x + k), clampToInt(y)});
            drawable->drawTo(&surface);
            x += k + truncateToInt(double(drawable->advance()) + 0.5);
        }
        previous = c;
    }
}

void textColours(const SColorStream* colours, std::uint32_t& text, std::uint32_t& halo)
{
    text = DefaultTextColour;
    halo = DefaultHaloColour;
    if (colours == nullptr || colours->data == nullptr || colours->count < 2)
        return;
    text = colours->data[1];
    if (colours->count >= 3)
        halo = colours->data[2];
}

} // namespace

TInterface<CSysMemSurface> rasterizeText(const TextRasterInput& input)
{
    if (input.font == nullptr)
        throw std::invalid_argument("rasterizeText: no font");
    // measure and the line metrics read the font only.
    auto& font = const_cast<CTextureFont&>(*input.font);
    std::uint32_t textColour = 0, haloColour = 0;
    textColours(input.colors.get(), textColour, haloColour);
    const std::int32_t margin = std::max(input.haloWidth, 0);

    const tmmath::vector2r block = font.measure(input.text, input.lineSpacing, 0.0f);
    const tmmath::vector2i size{clampToInt(std::int64_t(truncateToInt(block.x)) + 2 * margin),
                                clampToInt(std::int64_t(truncateToInt(block.y)) + 2 * margin)};
    TInterface<CSysMemSurface> surface(new CSysMemSurface(SF_ARGB8888, size, 0u));
    surface->lock();
    surface->fill(0);

    std::vector<std::wstring> lines;
    splitTextLines(input.text, lines);
    const std::int64_t step = lineStepOf(font, input.lineSpacing);
    const std::int64_t spaceStep = truncateToInt(double(font.getSpaceWidth()) + 0.5);
    const auto align = HAlignmentType(resolveAlignment(input.hAlign, HAlignLeft));
    const tmmath::CPremultipliedColor colour{textColour};
    std::int64_t y = margin - topOfFirstGlyphLine(font, lines, step);
    for (const std::wstring& line : lines) {
        if (!line.empty()) {
            const float lineWidth = font.measure(line, input.lineSpacing, 0.0f).x;
            const std::int64_t shift =
                toIntHalfAway((block.x - float(toIntHalfAway(lineWidth))) * alignmentFactor(align));
            const std::int64_t x = margin + shift - font.getGlyph(unsigned(line[0])).xoffset;
            drawLine(font, line, x, y, spaceStep, colour, *surface);
        }
        y += step;
    }
    drawTextHalo(*surface, input.haloWidth, haloColour);
    surface->unlock();
    return surface;
}

} // namespace tmrender
} // namespace tme
