#pragma once

#include "engine/scene/ISurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tme {

// One turned copy of an icon: the image (shared) and its hot spot as fractions of the image's
// width and height (0 left or top, 1 right or bottom).
struct RotatedRaster
{
    TInterface<tmrender::ISurface> surface;
    float hotSpotX = 0.0f;
    float hotSpotY = 0.0f;
};

// A read view of one icon image as premultiplied 0xAARRGGBB words. The view reads a copy of
// the image inside a frame of one transparent pixel on each side, shared by copies of the view,
// so reads never leave a buffer: images of fewer than four bytes per pixel are widened into it
// (RGB opaque, alpha-only as white of that coverage, luminance as opaque grey, other formats
// transparent). A null surface reads as an image of 0 × 0.
struct SourceRaster
{
    SourceRaster(const TInterface<tmrender::ISurface>& image, float hotX, float hotY);

    // Transparent black outside the image.
    std::uint32_t pixelAt(int x, int y) const;
    // Bilinear sample at (x, y) with pixel centres at +0.5 and 8-bit weights; samples near the
    // edge blend with transparent black.
    std::uint32_t sampleBilinear(float x, float y) const;

    TInterface<tmrender::ISurface> surface;
    float hotSpotX = 0.0f;
    float hotSpotY = 0.0f;
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr; // the first image pixel inside `framed`
    unsigned pitch = 0;                   // bytes per row of `framed`
    std::shared_ptr<const std::vector<std::uint32_t>> framed;
};

// The image turned by `degrees` about its centre (counter-clockwise on screen, where y points
// down) into a new 32-bit image just large enough for it, keeping the parity of the source's
// width and height, with the hot spot turned along. Throws what making the image throws.
RotatedRaster rotateRaster(const SourceRaster& source, float degrees);

} // namespace tme
