#pragma once

#include "engine/io/tmMath.h"
#include "engine/render/software/CBRRasterDrawer.h"
#include "engine/scene/ISurface.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class CBRRenderContext;

// Draws icons into the frame buffer of a software render context: points are projected with the
// context's combined matrix and viewport, the current image is blended with its hotspot on the
// projected point, tinted with the first word of the colour table when there is one, and
// stretched when its scale is not 1. Lives for one material draw; the frame buffer must outlive
// it.
class CBRSpriteDrawer : public CBRRasterDrawer
{
public:
    // `colorTable` (may be null) must hold at least one word and outlive the drawer.
    CBRSpriteDrawer(CBRRenderContext& context, const std::uint32_t* colorTable);

    // The image to draw next (null draws nothing); `anchor` is a fraction of the image size, the
    // hotspot is scaled with the image.
    void setImage(ISurface* image, const tmmath::vector2r& anchor, float scale);
    // Places the image with its hotspot on the screen point, rounded half away from zero.
    void drawAt(const float point[2]) override;

    ISurface* image = nullptr;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
    float spriteScale = 1.0f;
    const std::uint32_t* colorTable;
    // The frame buffer's colour surface; null without a frame buffer (nothing is drawn).
    ISurface* target = nullptr;
};

} // namespace tmrender
} // namespace tme
