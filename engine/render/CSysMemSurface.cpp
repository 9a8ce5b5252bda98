#include "engine/render/ISurface.h"

#include "engine/render/software/AlignedAlloc.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

void plain(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int rowBytes, int height)
{
    for (int y = 0; y < height; ++y)
        std::memcpy(target + std::size_t(y) * std::size_t(targetPitch), source + std::size_t(y) * std::size_t(sourcePitch),
                    std::size_t(rowBytes));
}

template <int BytesPerPixel>
void copyBytes(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width, int height)
{
    plain(source, sourcePitch, target, targetPitch, width * BytesPerPixel, height);
}

// 32-bit words 0xAARRGGBB (alpha forced to 0xFF from format 0) to bytes R, G, B, A.
template <bool OpaqueSource>
void wordsToRgba(const std::uint8_t* source, int sourcePitch, std::uint8_t* target, int targetPitch, int width,
                 int height)
{
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* s = source + std::size_t(y) * std::size_t(sourcePitch);
        std::uint8_t* t = target + std::size_t(y) * std::size_t(targetPitch);
        for (int x = 0; x < width; ++x) {
            std::uint32_t word;
            std::memcpy(&word, s + 4 * x, 4);
            t[4 * x + 0] = std::uint8_t(word >> 16);
            t[4 * x + 1] = std::uint8_t(word >> 8);
            t[4 * x + 2] = std::uint8_t(word);
            t[4 * x + 3] = OpaqueSource ? 0xFF : std::uint8_t(word >> 24);
        }
    }
}


} // namespace

const CopyWorker g_copy_workers[100] = {
    // from 0
    nullptr, nullptr, wordsToRgba<true>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // from 1
    nullptr, nullptr, wordsToRgba<false>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // from 2
    nullptr, nullptr, copyBytes<4>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // from 3
    nullptr, nullptr, nullptr, copyBytes<3>, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // from 4 to 7: none
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    // from 8
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, copyBytes<1>, nullptr,
    // from 9
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, copyBytes<1>,
};

int bytesPerPixel(std::int32_t format)
{
    switch (format) {
    case 3:
        return 3;
    case 4:
    case 6:
        return 2;
    case 5:
    case 8:
    case 9:
        return 1;
    default:
        return 4;
    }
}

CSysMemSurface::CSysMemSurface(std::int32_t format, const int size[2], int alignment)
    : format_(format), size_{size[0], size[1]}, aligned_(alignment != 0)
{
    if (size[0] < 0 || size[1] < 0)
        throw std::invalid_argument("Surface size is negative");
    const std::size_t bytes = std::size_t(size[0]) * std::size_t(size[1]) * std::size_t(bytesPerPixel(format));
    pixels_ = aligned_ ? static_cast<std::uint8_t*>(aligned_alloc(bytes, std::size_t(alignment)))
                       : new std::uint8_t[bytes ? bytes : 1];
}

CSysMemSurface::~CSysMemSurface()
{
    if (aligned_)
        aligned_free(pixels_);
    else
        delete[] pixels_;
}

void CSysMemSurface::fill(int byte)
{
    if (pixels_)
        std::memset(pixels_, byte, std::size_t(size_[0]) * std::size_t(size_[1]) * std::size_t(bytesPerPixel(format_)));
}

void CSysMemSurface::copy(ISurface* target, const int point[2], const int rect[4])
{
    const std::int32_t from = format_, to = target->format();
    if (from < 0 || from > 9 || to < 0 || to > 9 || !g_copy_workers[from * 10 + to])
        return;
    // Clip the rectangle to this surface, then the placed rectangle to the target.
    int x0 = std::max(rect[0], 0), y0 = std::max(rect[1], 0);
    int x1 = std::min(rect[2], size_[0]), y1 = std::min(rect[3], size_[1]);
    int tx = point[0] + (x0 - rect[0]), ty = point[1] + (y0 - rect[1]);
    if (tx < 0) {
        x0 -= tx;
        tx = 0;
    }
    if (ty < 0) {
        y0 -= ty;
        ty = 0;
    }
    const std::int32_t* targetSize = target->size();
    x1 = std::min(x1, x0 + (targetSize[0] - tx));
    y1 = std::min(y1, y0 + (targetSize[1] - ty));
    if (x1 <= x0 || y1 <= y0)
        return;
    const int sourceBytes = bytesPerPixel(from), targetBytes = bytesPerPixel(to);
    const int sourcePitch = size_[0] * sourceBytes, targetPitch = targetSize[0] * targetBytes;
    g_copy_workers[from * 10 + to](pixels_ + std::size_t(y0) * std::size_t(sourcePitch) + std::size_t(x0) * sourceBytes,
                                   sourcePitch,
                                   target->pixels() + std::size_t(ty) * std::size_t(targetPitch) +
                                       std::size_t(tx) * targetBytes,
                                   targetPitch, x1 - x0, y1 - y0);
    target->unlock();
}

} // namespace tmrender
} // namespace tme
