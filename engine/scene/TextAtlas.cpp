#include "engine/scene/TextAtlas.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

constexpr std::int64_t LargestSide = std::int64_t(1) << 30;

std::int64_t powerOfTwoAtLeast(std::int64_t value)
{
    std::int64_t side = 1;
    while (side < value) {
        side *= 2;
        if (side > LargestSide)
            throw std::length_error("Text atlas too large");
    }
    return side;
}

struct Shelf
{
    std::int64_t used = 0;
    std::int64_t height = 0;
};

} // namespace

TextAtlasLayout packTextAtlas(const std::vector<tmmath::vector2i>& sizes)
{
    std::int64_t width = 1;
    for (const tmmath::vector2i& s : sizes)
        width = std::max(width, powerOfTwoAtLeast(s.x));
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return sizes[a].y > sizes[b].y; });
    TextAtlasLayout layout;
    std::vector<std::size_t> shelfOf(sizes.size());
    std::vector<std::int64_t> xOf(sizes.size());
    for (;;) {
        std::vector<Shelf> shelves;
        for (const std::size_t i : order) {
            const std::int64_t w = std::max(sizes[i].x, 0), h = std::max(sizes[i].y, 0);
            std::size_t s = 0;
            while (s < shelves.size() && shelves[s].used + w > width)
                ++s;
            if (s == shelves.size())
                shelves.emplace_back();
            shelfOf[i] = s;
            xOf[i] = shelves[s].used;
            shelves[s].used += w;
            shelves[s].height = std::max(shelves[s].height, h);
        }
        std::vector<std::int64_t> tops(shelves.size(), 0);
        std::int64_t total = 0;
        for (std::size_t s = 0; s < shelves.size(); ++s) {
            tops[s] = total;
            total += shelves[s].height;
        }
        const std::int64_t height = powerOfTwoAtLeast(total);
        if (height <= width) {
            layout.size = {std::int32_t(width), std::int32_t(height)};
            layout.positions.resize(sizes.size());
            for (std::size_t i = 0; i < sizes.size(); ++i)
                layout.positions[i] = {std::int32_t(xOf[i]), std::int32_t(tops[shelfOf[i]])};
            return layout;
        }
        width *= 2;
        if (width > LargestSide)
            throw std::length_error("Text atlas too large");
    }
}

} // namespace tmrender
} // namespace tme
