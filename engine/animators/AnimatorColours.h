#pragma once

#include "engine/scene/SColorStream.h"

#include <cstdint>
#include <vector>

namespace tme {

// Colour i of a list; a colour the list does not hold counts as opaque black.
inline std::uint32_t colourOrBlack(const std::vector<std::uint32_t>& colours, std::size_t i)
{
    return i < colours.size() ? colours[i] : 0xFF000000u;
}

inline std::uint32_t colourOrBlack(const tmrender::SColorStream& colours, std::size_t i)
{
    return i < colours.count ? colours.data[i] : 0xFF000000u;
}

} // namespace tme
