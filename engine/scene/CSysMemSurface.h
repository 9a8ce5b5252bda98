#pragma once

#include "engine/scene/ISurface.h"

namespace tme {
namespace tmrender {

// The surface in system memory. Rows are packed (pitch = width × bytes per pixel); an alignment
// applies to the start of the buffer only. Constructors throw std::invalid_argument for a
// negative width or height, std::length_error when the byte size does not fit 32 bits, and
// std::bad_alloc when the buffer cannot be had; a surface of no pixels has no buffer.
class CSysMemSurface : public ISurface
{
public:
    // Wraps `pixels`, allocating and copying nothing. A `borrowed` buffer is never freed; an
    // owned one is freed with aligned_free when `alignedAlloc`, else as a byte array.
    CSysMemSurface(unsigned format, const tmmath::vector2i& size, void* pixels, bool borrowed, bool alignedAlloc);
    // A new, uninitialised buffer; aligned to `alignment` bytes unless it is 0.
    CSysMemSurface(unsigned format, const tmmath::vector2i& size, unsigned alignment);
    // As above, then the buffer's bytes copied from `source`.
    CSysMemSurface(unsigned format, const tmmath::vector2i& size, const void* source, unsigned alignment);
    // A copy of `other`'s layout and bytes in a buffer of its own.
    CSysMemSurface(ISurface& other, unsigned alignment);
    CSysMemSurface(const CSysMemSurface&) = delete;
    CSysMemSurface& operator=(const CSysMemSurface&) = delete;
    ~CSysMemSurface() override;

    unsigned getFormat() const override { return format_; }
    int getKind() const override { return 0; }
    unsigned getSizeInBytes() const override { return sizeInBytes_; }
    unsigned getPixelCount() const override { return pixelCount_; }
    unsigned getBytesPerPixel() const override { return bytesPerPixel_; }
    unsigned getPitch() const override { return pitch_; }
    unsigned getBitsPerPixel() const override { return bitsPerPixel_; }
    const tmmath::vector2i& getSize() const override { return size_; }
    void* lock() override { return pixels_; }
    void unlock() override {}
    void fill(int value) override;
    void copyTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect) override;
    void blendTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect,
                 const tmmath::CPremultipliedColor* tint) override;
    void stretchBlendTo(ISurface* target, const tmmath::rect2i& targetRect, const tmmath::rect2i& sourceRect,
                        const tmmath::CPremultipliedColor* tint) override;

    // Multiplies the three colour channels of every pixel by its alpha (bits 24-31), in place:
    // channel × alpha >> 8, so 255 becomes 254 at full alpha; alpha is kept. Only formats of four
    // bytes per pixel hold such words; others are left as they are.
    void premultiplyAlpha();

private:
    void setLayout(unsigned format, const tmmath::vector2i& size);
    void allocate(unsigned alignment);

    unsigned char* pixels_ = nullptr;
    bool borrowed_ = false;
    bool alignedAlloc_ = false;
    unsigned format_ = 0;
    unsigned sizeInBytes_ = 0;
    unsigned pixelCount_ = 0;
    unsigned bytesPerPixel_ = 0;
    unsigned pitch_ = 0;
    unsigned bitsPerPixel_ = 0;
    tmmath::vector2i size_{0, 0};
};

} // namespace tmrender
} // namespace tme
