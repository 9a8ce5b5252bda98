#include "support/XmlText.h"

using tme::tml::XmlTextFormat;

namespace iotest {

namespace {

void Utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void Unit(std::string& out, std::uint32_t unit, int width, bool bigEndian)
{
    for (int i = 0; i < width; ++i) {
        const int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
        out += char((unit >> shift) & 0xFF);
    }
}

} // namespace

std::string EncodeText(const std::u32string& text, XmlTextFormat format)
{
    std::string out;
    switch (format) {
    case XmlTextFormat::Ascii:
    case XmlTextFormat::Utf8:
        if (format == XmlTextFormat::Utf8)
            out = "\xEF\xBB\xBF";
        for (char32_t c : text)
            Utf8(out, c);
        return out;
    case XmlTextFormat::Utf16BE:
    case XmlTextFormat::Utf16LE: {
        const bool big = format == XmlTextFormat::Utf16BE;
        Unit(out, 0xFEFF, 2, big);
        for (char32_t c : text) {
            if (c >= 0x10000) {
                Unit(out, 0xD800 + ((c - 0x10000) >> 10), 2, big);
                Unit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, big);
            } else {
                Unit(out, c, 2, big);
            }
        }
        return out;
    }
    case XmlTextFormat::Utf32BE:
    case XmlTextFormat::Utf32LE: {
        const bool big = format == XmlTextFormat::Utf32BE;
        Unit(out, 0xFEFF, 4, big);
        for (char32_t c : text)
            Unit(out, c, 4, big);
        return out;
    }
    }
    return out;
}

tme::tml::IReadFile* MemoryFile(const std::string& bytes, const char* name)
{
    return new tme::tml::CMemoryFile(bytes.data(), std::int32_t(bytes.size()), tme::tml::path(name));
}

} // namespace iotest
