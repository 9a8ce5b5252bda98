#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The pictures of the demo map style, drawn in code: pixels are 0xAARRGGBB, top row first.
namespace demo_city {

// A square picture of `size` × `size` pixels.
struct demo_picture
{
    int size = 0;
    std::vector<std::uint32_t> argb;
};

// A disc filling the square in `rim`, with a centre of a third of its diameter in `centre`;
// transparent around.
demo_picture disc_picture(int size, std::uint32_t rim, std::uint32_t centre);

// An arrow pointing up (to the top row), in `fill`, on transparent ground.
demo_picture arrow_picture(int size, std::uint32_t fill);

// A tile of diagonal stripes: `stripe` on `ground`.
demo_picture hatch_picture(int size, std::uint32_t stripe, std::uint32_t ground);

} // namespace demo_city
