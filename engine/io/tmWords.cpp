#include "engine/io/tmWords.h"

#include <cstdio>
#include <cstring>

namespace tme {
namespace tmos {

std::uint16_t byteswap(std::uint16_t value)
{
    return std::uint16_t((value >> 8) | (value << 8));
}

std::int16_t byteswap(std::int16_t value)
{
    return std::int16_t(byteswap(std::uint16_t(value)));
}

std::uint32_t byteswap(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

std::int32_t byteswap(std::int32_t value)
{
    return std::int32_t(byteswap(std::uint32_t(value)));
}

float byteswap(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = byteswap(bits);
    std::memcpy(&value, &bits, sizeof bits);
    return value;
}

void fill32(std::uint32_t value, std::uint32_t* destination, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        destination[i] = value;
}

void fillPointers(void* value, void** destination, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        destination[i] = value;
}

void fillStrided32(std::uint32_t value, std::uint32_t* destination, std::uint32_t count, std::uint32_t stride)
{
    for (std::uint32_t i = 0; i < count; ++i)
        destination[std::size_t(i) * stride] = value;
}

void copy32(const std::uint32_t* source, std::uint32_t* destination, std::uint32_t count)
{
    std::memmove(destination, source, std::size_t(count) * sizeof(std::uint32_t));
}

void copyRect32(const std::uint32_t* source, std::uint32_t width, std::uint32_t height,
                std::uint32_t* destination, std::uint32_t pitchBytes)
{
    const std::size_t pitchWords = pitchBytes / sizeof(std::uint32_t);
    for (std::uint32_t row = 0; row < height; ++row)
        copy32(source + std::size_t(row) * width, destination + row * pitchWords, width);
}

void convertToX1R5G5B5(const std::uint32_t* source, std::uint16_t* destination, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        destination[i] = std::uint16_t(((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F));
    }
}

void convertToR5G6B5(const std::uint32_t* source, std::uint16_t* destination, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        destination[i] = std::uint16_t(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
    }
}

void printLine(const char* text)
{
    std::printf("%s\n", text ? text : "");
}

} // namespace tmos
} // namespace tme
