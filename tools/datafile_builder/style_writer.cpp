#include "tools/datafile_builder/style_writer.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace datafile_builder {

style_text& style_text::include(const std::string& style)
{
    includes.push_back(style);
    return *this;
}

style_text& style_text::section(const std::string& tag, const std::string& inner)
{
    sections.emplace_back(tag, inner);
    return *this;
}

std::string style_text::str() const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<style_library>\n<header><name>" + name +
                       "</name><purpose type=\"view\"/></header>\n";
    if (!includes.empty()) {
        text += "<references>";
        for (const auto& style : includes)
            text += "<include style=\"" + style + "\"/>";
        text += "</references>\n";
    }
    for (const auto& section : sections)
        text += "<" + section.first + ">" + section.second + "</" + section.first + ">\n";
    return text + "</style_library>\n";
}

directory style_block(const std::map<std::string, std::string>& parts)
{
    directory out;
    for (const auto& part : parts)
        out.add(part.first, bytes(part.second.begin(), part.second.end()));
    return out;
}

tga_writer& tga_writer::run(std::uint8_t count, std::uint8_t value)
{
    packets.push_back(std::uint8_t(0x80 | (count - 1)));
    packets.push_back(value);
    return *this;
}

tga_writer& tga_writer::raw(const std::vector<std::uint8_t>& values)
{
    packets.push_back(std::uint8_t(values.size() - 1));
    packets.insert(packets.end(), values.begin(), values.end());
    return *this;
}

tga_writer& tga_writer::image(std::uint16_t columns, std::uint16_t rows, const std::vector<std::uint8_t>& pixels)
{
    if (pixels.size() != std::size_t(columns) * rows)
        throw std::invalid_argument("tga_writer: pixel count does not match the size");
    width = columns;
    height = rows;
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint8_t* line = pixels.data() + row * columns;
        std::vector<std::uint8_t> literal;
        for (std::size_t x = 0; x < columns;) {
            std::size_t same = 1;
            while (x + same < columns && same < 128 && line[x + same] == line[x])
                ++same;
            if (same >= 3) {
                if (!literal.empty())
                    raw(literal);
                literal.clear();
                run(std::uint8_t(same), line[x]);
                x += same;
                continue;
            }
            literal.push_back(line[x++]);
            if (literal.size() == 128) {
                raw(literal);
                literal.clear();
            }
        }
        if (!literal.empty())
            raw(literal);
    }
    return *this;
}

std::string tga_writer::str() const
{
    std::string out(18, '\0');
    out[0] = char(idLength);
    out[1] = char(colourMapType);
    out[2] = char(imageType);
    out[12] = char(width & 0xFF);
    out[13] = char(width >> 8);
    out[14] = char(height & 0xFF);
    out[15] = char(height >> 8);
    out[16] = char(depth);
    out += std::string(idLength, 'I');
    out.append(packets.begin(), packets.end());
    return out;
}

namespace {

void put_png_chunk(std::string& out, const char* type, const bytes& data)
{
    const auto be32 = [&out](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += char((v >> shift) & 0xFF);
    };
    be32(std::uint32_t(data.size()));
    bytes typed(4 + data.size());
    std::memcpy(typed.data(), type, 4);
    if (!data.empty())
        std::memcpy(typed.data() + 4, data.data(), data.size());
    out.append(typed.begin(), typed.end());
    be32(crc32_of(typed));
}

} // namespace

std::string png_rgba(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
{
    if (argb.size() != std::size_t(width) * height)
        throw std::invalid_argument("png_rgba: pixel count does not match the size");
    bytes rows;
    rows.reserve(argb.size() * 4 + height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = argb[std::size_t(y) * width + x];
            rows.insert(rows.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)});
        }
    }
    uLongf packed_size = compressBound(uLong(rows.size()));
    bytes packed(packed_size);
    if (compress(packed.data(), &packed_size, rows.data(), uLong(rows.size())) != Z_OK)
        throw std::runtime_error("png_rgba: compression failed");
    packed.resize(packed_size);

    bytes header = concat({bytes(4), bytes(4), bytes{8, 6, 0, 0, 0}}); // 8-bit RGBA
    for (int i = 0; i < 4; ++i) {
        header[std::size_t(i)] = std::uint8_t(width >> (24 - 8 * i));
        header[std::size_t(4 + i)] = std::uint8_t(height >> (24 - 8 * i));
    }
    std::string out("\x89PNG\r\n\x1A\n", 8);
    put_png_chunk(out, "IHDR", header);
    put_png_chunk(out, "IDAT", packed);
    put_png_chunk(out, "IEND", bytes());
    return out;
}

} // namespace datafile_builder
