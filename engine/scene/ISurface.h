#pragma once

#include "engine/io/IInterface.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace tme {

// The engine's counted reference to an IInterface object; null allowed.
template <class T>
using TInterface = boost::intrusive_ptr<T>;

namespace tmrender {

struct SSurfaceSize
{
    std::uint32_t width;
    std::uint32_t height;
};

// Bytes per pixel of a pixel format code: 1 for 5, 8 and 9; 2 for 4 and 6; 3 for 3; else 4.
inline std::uint32_t bytesPerPixel(int format)
{
    switch (format) {
    case 5:
    case 8:
    case 9:
        return 1;
    case 4:
    case 6:
        return 2;
    case 3:
        return 3;
    default:
        return 4;
    }
}

// An image in memory. Pixels are rows of width * bytesPerPixel(format) bytes, top row first.
class ISurface : public IInterface
{
public:
    virtual const SSurfaceSize& surfaceSize() const = 0;
    virtual int pixelFormat() const = 0;
    virtual void* mapPixels() = 0;
    virtual void unmapPixels() = 0;
    // Copies the source rectangle [left, right) x [top, bottom), clipped to this surface and to
    // the destination at (x, y); nothing when the formats differ in size or the clip is empty.
    virtual void copyRectTo(ISurface* destination, std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                            std::int32_t right, std::int32_t bottom) = 0;
};

} // namespace tmrender
} // namespace tme
