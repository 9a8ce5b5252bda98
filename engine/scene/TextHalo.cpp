#include "engine/scene/TextRasterizer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

// Coverage planes: 5-bit values, four pixels per word, the leftmost pixel in the top byte. Each
// plane has a zero border row above and below and a zero border word left and right of every
// row.
struct HaloPlanes
{
    std::size_t wordsPerRow = 0; // image words + 2 border words
    std::size_t rows = 0;        // image rows + 2 border rows
    std::uint32_t* first = nullptr;
    std::uint32_t* second = nullptr;

    std::uint32_t* row(std::uint32_t* plane, std::size_t r) const { return plane + r * wordsPerRow; }
};

// The halo's scratch memory: reused by every call on this thread, never shrunk.
HaloPlanes haloPlanes(int width, int height)
{
    thread_local std::vector<std::uint32_t> scratch;
    HaloPlanes planes;
    planes.wordsPerRow = (std::size_t(width) + 3) / 4 + 2;
    planes.rows = std::size_t(height) + 2;
    const std::size_t planeWords = planes.wordsPerRow * planes.rows;
    if (scratch.size() < 2 * planeWords)
        scratch.resize(2 * planeWords, 0);
    planes.first = scratch.data();
    planes.second = scratch.data() + planeWords;
    for (std::uint32_t* plane : {planes.first, planes.second}) {
        std::fill(plane, plane + planes.wordsPerRow, 0u);
        std::fill(planes.row(plane, planes.rows - 1), planes.row(plane, planes.rows), 0u);
        for (std::size_t r = 1; r + 1 < planes.rows; ++r) {
            planes.row(plane, r)[0] = 0;
            planes.row(plane, r)[planes.wordsPerRow - 1] = 0;
        }
    }
    return planes;
}

// The top five bits of each pixel's alpha into the first plane; lanes beyond the image are 0.
void packCoverage(const std::uint32_t* pixels, std::size_t pitchWords, int width, const HaloPlanes& planes)
{
    for (std::size_t r = 1; r + 1 < planes.rows; ++r) {
        const std::uint32_t* source = pixels + (r - 1) * pitchWords;
        std::uint32_t* target = planes.row(planes.first, r);
        for (std::size_t w = 1; w + 1 < planes.wordsPerRow; ++w) {
            std::uint32_t word = 0;
            for (int lane = 0; lane < 4; ++lane) {
                const std::size_t i = (w - 1) * 4 + std::size_t(lane);
                if (i < std::size_t(width))
                    word |= (source[i] >> 27) << (24 - 8 * lane);
            }
            target[w] = word;
        }
    }
}

// Every lane of the target becomes half the sum of its eight neighbours in the source, at most
// 31. Word-parallel: the column sums of the three rows are added shifted by one lane each way
// (the lanes at a word's ends taking theirs from the words beside it) and the centre taken away;
// every final lane sum lies in 0..248, so the carries between lanes cancel.
void spreadPass(const std::uint32_t* source, std::uint32_t* target, const HaloPlanes& planes)
{
    const std::size_t k = planes.wordsPerRow;
    for (std::size_t r = 1; r + 1 < planes.rows; ++r) {
        const std::uint32_t* up = source + (r - 1) * k;
        const std::uint32_t* mid = source + r * k;
        const std::uint32_t* down = source + (r + 1) * k;
        std::uint32_t* out = target + r * k;
        std::uint32_t previous = up[0] + mid[0] + down[0];
        std::uint32_t current = up[1] + mid[1] + down[1];
        for (std::size_t w = 1; w + 1 < k; ++w) {
            const std::uint32_t next = up[w + 1] + mid[w + 1] + down[w + 1];
            const std::uint32_t sum =
                current + (current << 8) + (current >> 8) + (previous << 24) + (next >> 24) - mid[w];
            const std::uint32_t half = sum >> 1;
            const std::uint32_t high = half & 0x60606060u;
            const std::uint32_t saturated = ((high >> 5) | (high >> 6)) & 0x01010101u;
            out[w] = (half | (saturated * 0x1Fu)) & 0x1F1F1F1Fu;
            previous = current;
            current = next;
        }
    }
}

// Each channel c of `colour` as floor(c × i / 32), for i = 0..31.
void haloColourTable(std::uint32_t colour, std::uint32_t table[32])
{
    for (std::uint32_t i = 0; i < 32; ++i) {
        std::uint32_t entry = 0;
        for (int shift = 0; shift < 32; shift += 8)
            entry |= ((((colour >> shift) & 0xFFu) * 8u * i) >> 8) << shift;
        table[i] = entry;
    }
}

// p + halo × (256 − alpha of p) / 256 per channel, at most 255.
std::uint32_t underlay(std::uint32_t pixel, std::uint32_t halo)
{
    const std::uint32_t free = 256u - (pixel >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((pixel >> shift) & 0xFFu) + ((((halo >> shift) & 0xFFu) * free) >> 8);
        out |= std::min(c, 0xFFu) << shift;
    }
    return out;
}

void composite(std::uint32_t* pixels, std::size_t pitchWords, int width, const std::uint32_t* plane,
               const HaloPlanes& planes, const std::uint32_t table[32])
{
    for (std::size_t r = 1; r + 1 < planes.rows; ++r) {
        std::uint32_t* target = pixels + (r - 1) * pitchWords;
        const std::uint32_t* halo = plane + r * planes.wordsPerRow;
        for (int i = 0; i < width; ++i) {
            const std::uint32_t v = (halo[std::size_t(i) / 4 + 1] >> (24 - 8 * (i % 4))) & 0x1Fu;
            target[i] = underlay(target[i], table[v]);
        }
    }
}

} // namespace

void drawTextHalo(ISurface& surface, std::int32_t passes, std::uint32_t haloColor)
{
    if (passes <= 0)
        return;
    if (surface.getFormat() != SF_ARGB8888)
        throw std::invalid_argument("drawTextHalo: not a premultiplied ARGB surface");
    const tmmath::vector2i size = surface.getSize();
    auto* pixels = static_cast<std::uint32_t*>(surface.lock());
    if (pixels == nullptr || size.x <= 0 || size.y <= 0) {
        surface.unlock();
        return;
    }
    const std::size_t pitchWords = surface.getPitch() / 4;
    const HaloPlanes planes = haloPlanes(size.x, size.y);
    packCoverage(pixels, pitchWords, size.x, planes);
    std::uint32_t* source = planes.first;
    std::uint32_t* target = planes.second;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        spreadPass(source, target, planes);
        std::swap(source, target);
    }
    std::uint32_t table[32];
    haloColourTable(haloColor, table);
    composite(pixels, pitchWords, size.x, source, planes, table);
    surface.unlock();
}

} // namespace tmrender
} // namespace tme
