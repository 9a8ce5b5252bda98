#pragma once

#include "engine/scene/ISurface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace tme {
namespace tmrender {

// A surface in system memory. Its pixels start cleared to zero.
class CSysMemSurface : public ISurface
{
public:
    CSysMemSurface(int format, std::uint32_t width, std::uint32_t height)
        : format_(format), size_{width, height}, pixels_(std::size_t(width) * height * bytesPerPixel(format), 0)
    {
    }

    const SSurfaceSize& surfaceSize() const override { return size_; }
    int pixelFormat() const override { return format_; }
    void* mapPixels() override { return pixels_.empty() ? nullptr : pixels_.data(); }
    void unmapPixels() override {}
    void copyRectTo(ISurface* destination, std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                    std::int32_t right, std::int32_t bottom) override
    {
        if (destination == nullptr || bytesPerPixel(destination->pixelFormat()) != bytesPerPixel(format_))
            return;
        const std::int64_t bpp = bytesPerPixel(format_);
        const SSurfaceSize& to = destination->surfaceSize();
        // Clip to the source, then to the destination at (x, y); 64-bit so no sum overflows.
        std::int64_t l = std::max<std::int64_t>(left, 0), t = std::max<std::int64_t>(top, 0);
        std::int64_t r = std::min<std::int64_t>(right, size_.width), b = std::min<std::int64_t>(bottom, size_.height);
        std::int64_t dx = std::int64_t(x) + (l - left), dy = std::int64_t(y) + (t - top);
        if (dx < 0) {
            l -= dx;
            dx = 0;
        }
        if (dy < 0) {
            t -= dy;
            dy = 0;
        }
        r = std::min<std::int64_t>(r, l + std::int64_t(to.width) - dx);
        b = std::min<std::int64_t>(b, t + std::int64_t(to.height) - dy);
        if (r <= l || b <= t)
            return;
        auto* out = static_cast<unsigned char*>(destination->mapPixels());
        for (std::int64_t row = t; row < b; ++row)
            std::memcpy(out + ((dy + row - t) * to.width + dx) * bpp, pixels_.data() + (row * size_.width + l) * bpp,
                        std::size_t((r - l) * bpp));
        destination->unmapPixels();
    }

    // Multiplies the three colour channels of every pixel by its alpha (bits 24-31), in place:
    // channel × alpha >> 8, so 255 becomes 254 at full alpha; alpha is kept. Only formats of four
    // bytes per pixel hold such words; others are left as they are.
    void premultiplyAlpha()
    {
        if (bytesPerPixel(format_) != 4)
            return;
        auto* row = static_cast<unsigned char*>(mapPixels());
        if (!row)
            return;
        const std::size_t pitch = std::size_t(size_.width) * 4;
        for (std::uint32_t y = 0; y < size_.height; ++y, row += pitch)
            for (std::size_t x = 0; x < pitch; x += 4) {
                std::uint32_t pixel;
                std::memcpy(&pixel, row + x, 4);
                const std::uint32_t alpha = pixel >> 24;
                const std::uint32_t r = ((pixel >> 16) & 0xFF) * alpha >> 8;
                const std::uint32_t g = ((pixel >> 8) & 0xFF) * alpha >> 8;
                const std::uint32_t b = (pixel & 0xFF) * alpha >> 8;
                pixel = (alpha << 24) | (r << 16) | (g << 8) | b;
                std::memcpy(row + x, &pixel, 4);
            }
        unmapPixels();
    }

private:
    int format_;
    SSurfaceSize size_;
    std::vector<unsigned char> pixels_;
};

} // namespace tmrender
} // namespace tme
