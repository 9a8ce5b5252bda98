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

private:
    int format_;
    SSurfaceSize size_;
    std::vector<unsigned char> pixels_;
};

} // namespace tmrender
} // namespace tme
