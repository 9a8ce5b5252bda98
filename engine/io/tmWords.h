#pragma once

#include <cstdint>

// Byte-order swaps, word fills and copies, and pixel conversions for software surfaces. Counts
// are element counts and at least 1. No state; any thread.
namespace tme {
namespace tmos {

std::uint16_t byteswap(std::uint16_t value);
std::int16_t byteswap(std::int16_t value);
std::uint32_t byteswap(std::uint32_t value);
std::int32_t byteswap(std::int32_t value);
// The float's four bytes in reverse order.
float byteswap(float value);

void fill32(std::uint32_t value, std::uint32_t* destination, std::uint32_t count);
void fillPointers(void* value, void** destination, std::uint32_t count);
// count words, `stride` words apart.
void fillStrided32(std::uint32_t value, std::uint32_t* destination, std::uint32_t count, std::uint32_t stride);
void copy32(const std::uint32_t* source, std::uint32_t* destination, std::uint32_t count);
// height rows of width words from a packed source into rows `pitchBytes` apart (whole words).
void copyRect32(const std::uint32_t* source, std::uint32_t width, std::uint32_t height,
                std::uint32_t* destination, std::uint32_t pitchBytes);
// 0xAARRGGBB pixels to 0RRRRRGGGGGBBBBB.
void convertToX1R5G5B5(const std::uint32_t* source, std::uint16_t* destination, std::uint32_t count);
// 0xAARRGGBB pixels to RRRRRGGGGGGBBBBB.
void convertToR5G6B5(const std::uint32_t* source, std::uint16_t* destination, std::uint32_t count);
// The text and a line break on standard output.
void printLine(const char* text);

} // namespace tmos
} // namespace tme
