#pragma once

#include "engine/io/IInterface.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// An image surface, counted through tme::IInterface. Format codes (bytes per pixel; layout):
// 0 (4; word 0xXXRRGGBB), 1 (4; word 0xAARRGGBB), 2 (4; bytes R, G, B, A), 3 (3; bytes R, G, B),
// 4 and 6 (2), 5 (1), 7 (4), 8 (1; alpha), 9 (1; luminance); codes above 9 count 4 bytes.
class ISurface : public IInterface
{
public:
    virtual std::int32_t format() const = 0;
    // Width then height in pixels.
    virtual const std::int32_t* size() const = 0;
    // The first byte of the rows, tightly packed, top row first; null without a buffer.
    virtual std::uint8_t* pixels() = 0;
    // Ends a use of the pixel pointer.
    virtual void unlock() = 0;
    // Sets every byte of the pixel buffer.
    virtual void fill(int byte) = 0;
    // Copies the part of this surface inside `rect` (x0, y0, x1, y1; x1 and y1 exclusive),
    // clipped to this surface, to `target` at `point`, clipped to the target, converting the
    // format; nothing when no copy routine knows the pair.
    virtual void copy(ISurface* target, const int point[2], const int rect[4]) = 0;
};

// Bytes per pixel of a format code.
int bytesPerPixel(std::int32_t format);

// Pixel-row copy routines by source format × 10 + target format: (source, source pitch,
// target, target pitch, width, height). Null where no routine exists.
using CopyWorker = void (*)(const std::uint8_t*, int, std::uint8_t*, int, int, int);
extern const CopyWorker g_copy_workers[100];

// A surface in system memory whose buffer is allocated at construction (aligned when
// `alignment` is not 0). Throws std::bad_alloc, and std::invalid_argument for a negative size
// or one whose buffer would not fit in memory.
class CSysMemSurface : public ISurface
{
public:
    CSysMemSurface(std::int32_t format, const int size[2], int alignment);
    ~CSysMemSurface() override;

    std::int32_t format() const override { return format_; }
    const std::int32_t* size() const override { return size_; }
    std::uint8_t* pixels() override { return pixels_; }
    void unlock() override {}
    void fill(int byte) override;
    void copy(ISurface* target, const int point[2], const int rect[4]) override;

private:
    std::int32_t format_;
    std::int32_t size_[2];
    std::uint8_t* pixels_ = nullptr;
    bool aligned_;
};

} // namespace tmrender
} // namespace tme
