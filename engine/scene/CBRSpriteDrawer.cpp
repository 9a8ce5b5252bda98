#include "engine/scene/CBRSpriteDrawer.h"

#include "engine/data/SublayerRTree.h"
#include "engine/render/software/CBRFrameBuffer.h"
#include "engine/scene/CBRRenderContext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tme {
namespace tmrender {

namespace {

// a + b in 32 bits, saturating.
std::int32_t sprite_add_saturated(std::int32_t a, std::int64_t b)
{
    const std::int64_t sum = std::int64_t(a) + b;
    return std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min()),
                                               std::numeric_limits<std::int32_t>::max()));
}

// floor(v) as a 64-bit count, saturating; NaN gives 0.
std::int64_t sprite_floor(float v)
{
    if (std::isnan(v))
        return 0;
    const double f = std::floor(double(v));
    const double limit = double(std::numeric_limits<std::int32_t>::max());
    return std::int64_t(std::min(std::max(f, -limit), limit));
}

} // namespace

CBRSpriteDrawer::CBRSpriteDrawer(CBRRenderContext& context, const std::uint32_t* colours)
    : colorTable(colours)
{
    combined = context.modelViewProjection;
    if (const CBRFrameBuffer* frame = context.frameBuffer) {
        target = frame->lockedSurface.get();
        xScale = frame->scaleX;
        xOffset = frame->offsetX;
        yScale = frame->scaleY;
        yOffset = frame->offsetY;
    }
}

void CBRSpriteDrawer::setImage(ISurface* picture, const tmmath::vector2r& anchor, float scale)
{
    image = picture;
    const tmmath::vector2i size = picture ? picture->getSize() : tmmath::vector2i{0, 0};
    hotspotX = float(size.x) * (scale * anchor.x);
    hotspotY = float(size.y) * (scale * anchor.y);
    spriteScale = scale;
}

void CBRSpriteDrawer::drawAt(const float point[2])
{
    if (!image || !target)
        return;
    const std::int32_t x = round_to_int32(point[0] - hotspotX);
    const std::int32_t y = round_to_int32(point[1] - hotspotY);
    const tmmath::vector2i size = image->getSize();
    const tmmath::rect2i whole{0, 0, size.x, size.y};
    tmmath::CPremultipliedColor tint{colorTable ? colorTable[0] : 0u};
    const tmmath::CPremultipliedColor* tinting = colorTable ? &tint : nullptr;
    if (spriteScale == 1.0f) {
        image->blendTo(target, tmmath::vector2i{x, y}, whole, tinting);
        return;
    }
    const tmmath::rect2i placed{x, y, sprite_add_saturated(x, sprite_floor(float(size.x) * spriteScale)),
                                sprite_add_saturated(y, sprite_floor(float(size.y) * spriteScale))};
    image->stretchBlendTo(target, placed, whole, tinting);
}

} // namespace tmrender
} // namespace tme
