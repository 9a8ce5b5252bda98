#pragma once

#include "engine/io/IInterface.h"

#include <cstdint>

namespace tme {
namespace tmrender {

// A two-dimensional texture of either road: counted through tme::IInterface.
class ITexture2d : public IInterface
{
public:
    // 1 for a GL texture, 0 for a software texture.
    virtual std::int32_t rendererType() const = 0;
    // The creation flags; bit 0: nearest filtering.
    virtual std::int32_t flags() const = 0;
    virtual std::int32_t levelCount() const = 0;
    // Width then height of the texture as stored (padded to powers of two on the GL road).
    virtual const std::int32_t* textureSize() const = 0;
    // Width then height of the image in pixels.
    virtual const std::int32_t* size() const = 0;
};

// A raster: a texture placed with its hotspot, a point of the image as fractions of its width
// and height, on a position.
class IRaster
{
public:
    virtual ~IRaster() = default;
    virtual const float* hotspot() const = 0;
};

} // namespace tmrender
} // namespace tme
