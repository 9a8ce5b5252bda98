#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StyleTest {

// An RLE greyscale TGA file of the given packets, with switches that damage its header.
struct TgaWriter
{
    std::uint16_t width = 1;
    std::uint16_t height = 1;
    std::uint8_t idLength = 0;
    std::uint8_t colourMapType = 0;
    std::uint8_t imageType = 11;
    std::uint8_t depth = 8;
    std::vector<std::uint8_t> packets;

    TgaWriter& run(std::uint8_t count, std::uint8_t value)
    {
        packets.push_back(std::uint8_t(0x80 | (count - 1)));
        packets.push_back(value);
        return *this;
    }
    TgaWriter& raw(const std::vector<std::uint8_t>& values)
    {
        packets.push_back(std::uint8_t(values.size() - 1));
        packets.insert(packets.end(), values.begin(), values.end());
        return *this;
    }
    std::string str() const
    {
        std::string bytes(18, '\0');
        bytes[0] = char(idLength);
        bytes[1] = char(colourMapType);
        bytes[2] = char(imageType);
        bytes[12] = char(width & 0xFF);
        bytes[13] = char(width >> 8);
        bytes[14] = char(height & 0xFF);
        bytes[15] = char(height >> 8);
        bytes[16] = char(depth);
        bytes += std::string(idLength, 'I');
        bytes.append(packets.begin(), packets.end());
        return bytes;
    }
};

} // namespace StyleTest
