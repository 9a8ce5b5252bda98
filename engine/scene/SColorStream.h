#pragma once

#include "engine/data/SharedStream.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

// Packed colours 0xAARRGGBB (alpha in bits 24-31, red 16-23, green 8-15, blue 0-7), one per
// vertex or per colour index; counted like every stream.
class SColorStream : public SharedStream
{
public:
    SColorStream() = default;
    explicit SColorStream(const std::vector<std::uint32_t>& colours)
        : data(colours.empty() ? nullptr : new std::uint32_t[colours.size()])
    {
        std::copy(colours.begin(), colours.end(), data);
        count = data ? static_cast<std::uint32_t>(colours.size()) : 0;
    }
    ~SColorStream() override { delete[] data; }

    std::uint32_t* data = nullptr;
};

} // namespace tmrender
} // namespace tme
