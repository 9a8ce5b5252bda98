#pragma once

#include "tools/datafile_builder/datafile_builder.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Writers of map style folders: style library texts, the style block of a data file and the
// media a style refers to (greyscale TGA font textures, PNG icons).
namespace datafile_builder {

// The text of one style library: a header named `name`, the includes in order, then the
// sections with their raw inner XML.
struct style_text
{
    std::string name = "Day";
    std::vector<std::string> includes;
    std::vector<std::pair<std::string, std::string>> sections;

    style_text& include(const std::string& style);
    style_text& section(const std::string& tag, const std::string& inner);
    std::string str() const;
};

// The style block of a data file ("_GRAPHLIB_NG"): a directory of the named parts.
directory style_block(const std::map<std::string, std::string>& parts);

// A run-length-encoded 8-bit greyscale TGA (image type 11) of the given packets, with switches
// that damage its header.
struct tga_writer
{
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t idLength = 0;
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 11;
    std::uint8_t depth = 8;
    std::vector<std::uint8_t> packets;

    // A run packet of `count` (1..128) pixels of `value`.
    tga_writer& run(std::uint8_t count, std::uint8_t value);
    // A raw packet of 1..128 pixels.
    tga_writer& raw(const std::vector<std::uint8_t>& values);
    // Sets the size and encodes `pixels` (rows in file order, width × height of them) row by
    // row, runs of equal pixels as run packets and the rest as raw packets.
    tga_writer& image(std::uint16_t columns, std::uint16_t rows, const std::vector<std::uint8_t>& pixels);
    std::string str() const;
};

// A PNG file of 8-bit RGBA pixels given as 0xAARRGGBB, top row first (no interlace, no row
// filter).
std::string png_rgba(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb);

} // namespace datafile_builder
