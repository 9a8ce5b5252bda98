#pragma once

#include "engine/io/tmMath.h"

#include <vector>

namespace tme {
namespace tmrender {

// Where the texts of an atlas lie: the canvas size (powers of two, never taller than wide) and
// each text's top-left corner, in the order the sizes were given.
struct TextAtlasLayout
{
    tmmath::vector2i size{1, 1};
    std::vector<tmmath::vector2i> positions;
};

// Shelf packing, tallest text first: each text goes on the first shelf with room left, or on a
// new shelf below. The canvas starts as wide as the widest text (rounded up to a power of two)
// and doubles its width while the shelves need a taller canvas than wide. Throws
// std::length_error when the canvas would pass 2^30 dots on a side.
TextAtlasLayout packTextAtlas(const std::vector<tmmath::vector2i>& sizes);

} // namespace tmrender
} // namespace tme
