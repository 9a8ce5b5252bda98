#pragma once

#include "engine/io/IInterface.h"
#include "engine/io/tmMath.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdint>

namespace tme {

// The engine's counted reference to an IInterface object; null allowed.
template <class T>
using TInterface = boost::intrusive_ptr<T>;

} // namespace tme

namespace tmmath {

// One packed premultiplied colour. As a tint its four bytes pair with the source pixel's bytes by
// position, so it is given in the source surface's own byte order.
struct CPremultipliedColor
{
    std::uint32_t value;
};

} // namespace tmmath

namespace tme {
namespace tmrender {

// Pixel format codes. Multi-byte words are little-endian. Codes 4 to 7 are sized only; no
// operation reads or writes them. Any code of 10 or more is sized like a 32-bit format and
// supports no operation.
enum SurfaceFormat : unsigned
{
    SF_XRGB8888 = 0,  // word 0xXXRRGGBB; conversions into it write 0xFF to the top byte
    SF_ARGB8888 = 1,  // word 0xAARRGGBB, premultiplied: the engine's working format
    SF_RGBA8888 = 2,  // bytes R, G, B, A, premultiplied: the texture upload order
    SF_RGB888 = 3,    // bytes R, G, B
    SF_16BIT_4 = 4,
    SF_8BIT_5 = 5,
    SF_16BIT_6 = 6,
    SF_32BIT_7 = 7,
    SF_A8 = 8,        // coverage only
    SF_L8 = 9,        // luminance only
    SF_FormatCount = 10
};

// Bytes per pixel of a format code: 1 for 5, 8 and 9; 2 for 4 and 6; 3 for 3; 4 for every other.
inline unsigned bytesPerPixel(unsigned format)
{
    switch (format) {
    case SF_8BIT_5:
    case SF_A8:
    case SF_L8:
        return 1;
    case SF_16BIT_4:
    case SF_16BIT_6:
        return 2;
    case SF_RGB888:
        return 3;
    default:
        return 4;
    }
}

// A rectangle of pixels in system memory: rows of `getPitch()` bytes, top row first. Format and
// size never change; only the pixels do. Not locked: one writer at a time.
class ISurface : public IInterface
{
public:
    virtual unsigned getFormat() const = 0;
    virtual int getKind() const = 0;
    virtual unsigned getSizeInBytes() const = 0;
    virtual unsigned getPixelCount() const = 0;
    virtual unsigned getBytesPerPixel() const = 0;
    virtual unsigned getPitch() const = 0;
    virtual unsigned getBitsPerPixel() const = 0;
    // (width, height).
    virtual const tmmath::vector2i& getSize() const = 0;
    // The first byte of the top row, or null when the surface has no pixels; unlock() ends it.
    virtual void* lock() = 0;
    virtual void unlock() = 0;
    // Sets every byte to the low byte of `value`.
    virtual void fill(int value) = 0;
    // Converts `sourceRect` of this surface into `target` at `targetPos`, clipped to both
    // surfaces; nothing for an unsupported format pair or an empty clip.
    virtual void copyTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect) = 0;
    // Blends `sourceRect` over `target` at `targetPos`, clipped as copyTo; `tint` may be null.
    virtual void blendTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect,
                         const tmmath::CPremultipliedColor* tint) = 0;
    // Scales `sourceRect` onto `targetRect` with nearest sampling and blends it; only from
    // SF_ARGB8888 onto SF_XRGB8888 or SF_ARGB8888. `tint` may be null.
    virtual void stretchBlendTo(ISurface* target, const tmmath::rect2i& targetRect, const tmmath::rect2i& sourceRect,
                                const tmmath::CPremultipliedColor* tint) = 0;
};

} // namespace tmrender
} // namespace tme
