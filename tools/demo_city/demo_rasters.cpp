#include "tools/demo_city/demo_rasters.h"

#include <cstdlib>

namespace demo_city {

namespace {

demo_picture blank_picture(int size)
{
    demo_picture picture;
    picture.size = size;
    picture.argb.assign(std::size_t(size) * std::size_t(size), 0u);
    return picture;
}

void put_le16(std::string& out, int value)
{
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

} // namespace

demo_picture disc_picture(int size, std::uint32_t rim, std::uint32_t centre)
{
    demo_picture picture = blank_picture(size);
    const int outer = (size - 1) * (size - 1), inner = outer / 9;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Twice the distance from the centre, so that even sizes stay symmetric.
            const int dx = 2 * x - (size - 1), dy = 2 * y - (size - 1), d = dx * dx + dy * dy;
            if (d <= outer)
                picture.argb[std::size_t(y * size + x)] = d <= inner ? centre : rim;
        }
    return picture;
}

demo_picture arrow_picture(int size, std::uint32_t fill)
{
    demo_picture picture = blank_picture(size);
    const int middle2 = size - 1; // twice the middle column
    for (int y = 0; y < size; ++y) {
        // The head widens over the upper half; the shaft is a third of the width.
        const int half2 = y < size / 2 ? y * 2 : size / 3;
        for (int x = 0; x < size; ++x)
            if (std::abs(2 * x - middle2) <= half2)
                picture.argb[std::size_t(y * size + x)] = fill;
    }
    return picture;
}

demo_picture hatch_picture(int size, std::uint32_t stripe, std::uint32_t ground)
{
    demo_picture picture = blank_picture(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.argb[std::size_t(y * size + x)] = (x + y) % 4 == 0 ? stripe : ground;
    return picture;
}

} // namespace demo_city
