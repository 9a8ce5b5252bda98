// Reads any bytes as a bitmap-font descriptor over a small glyph sheet, then measures, draws
// letters and rasterizes a label with the font. The first three bytes give the sheet's size and
// the seed of its pixels; the rest is the descriptor. Only the documented errors of a bad
// descriptor may leave the constructor; the font's glyph boxes and metrics may be anything.
#include "engine/io/CMemoryFile.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/scene/CTextureFont.h"
#include "engine/scene/TextRasterizer.h"
#include "tests/fuzz/FuzzInput.h"

#include <boost/lexical_cast.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

using namespace tme::tmrender;

namespace {

tme::TInterface<ISurface> makeSheet(FuzzInput& in)
{
    const tmmath::vector2i size{in.take<std::uint8_t>() % 40, in.take<std::uint8_t>() % 40};
    const auto seed = in.take<std::uint8_t>();
    tme::TInterface<ISurface> sheet(new CSysMemSurface(SF_A8, size, 0u));
    auto* bytes = static_cast<std::uint8_t*>(sheet->lock());
    for (unsigned i = 0; bytes != nullptr && i < sheet->getSizeInBytes(); ++i)
        bytes[i] = (i * seed) % 7 == 0 ? 0xFF : 0;
    sheet->unlock();
    return sheet;
}

void exercise(CTextureFont& font)
{
    const std::wstring text = L"AV Tg\r\nx\u0416 M\n\nW";
    font.measure(text, 1.5f, 0.25f);
    const float spacing = 0.5f;
    font.measureLine(L"VA j", 'A', &spacing);
    tme::TInterface<ISurface> target(new CSysMemSurface(SF_ARGB8888, {16, 16}, 0u));
    target->fill(0);
    const tmmath::CPremultipliedColor colour{0xFF102030u};
    for (const wchar_t c : text) {
        font.getGlyph(unsigned(c));
        auto letter = font.getLetter(unsigned(c), &colour);
        if (auto* drawable = dynamic_cast<ITextureLetter*>(letter.get())) {
            drawable->setPosition({3, 4});
            drawable->drawTo(target.get());
        }
    }
    // A label only when it stays small: glyph boxes and advances may be any 32-bit value.
    const tmmath::vector2r block = font.measure(text, 1.0f, 0.0f);
    if (!(block.x >= 0 && block.x < 256 && block.y >= 0 && block.y < 256))
        return;
    TextRasterInput input;
    input.font = &font;
    input.text = text;
    input.haloWidth = 2;
    input.hAlign = 1;
    rasterizeText(input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const tme::TInterface<ISurface> sheet = makeSheet(in);
    const std::size_t head = std::min<std::size_t>(3, size);
    const std::string xml(reinterpret_cast<const char*>(data) + head, size - head);
    tme::tml::CMemoryFile file(xml.data(), std::int32_t(xml.size()), "font.xml");
    std::unique_ptr<CTextureFont> font;
    try {
        font.reset(new CTextureFont(&file, sheet.get()));
    } catch (const boost::bad_lexical_cast&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    } catch (const std::logic_error&) {
        return 0;
    } catch (const std::runtime_error&) {
        return 0;
    }
    exercise(*font);
    return 0;
}
