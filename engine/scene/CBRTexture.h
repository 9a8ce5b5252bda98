#pragma once

#include "engine/render/ITexture2d.h"
#include "engine/scene/ISurface.h"

#include <vector>

namespace tme {
namespace tmrender {

// The software texture: its images (levels) held counted, the creation flags handed through.
// Every creator makes exactly one level.
class CBRTexture : public ITexture2d
{
public:
    // One level holding `image` (may be null, giving a size of (0, 0)).
    explicit CBRTexture(ISurface* image, std::int32_t flags = 0);

    std::int32_t rendererType() const override { return 0; }
    std::int32_t flags() const override { return flags_; }
    std::int32_t levelCount() const override { return levelCount_; }
    // Level 0's size; (0, 0) without levels.
    const std::int32_t* textureSize() const override { return size_; }
    const std::int32_t* size() const override { return size_; }
    // Not counted; `index` must be below levelCount().
    ISurface* getLevel(int index) const { return levels_[std::size_t(index)].get(); }

private:
    std::vector<TInterface<ISurface>> levels_;
    std::int32_t levelCount_ = 0;
    std::int32_t flags_ = 0;
    std::int32_t size_[2] = {0, 0};
};

// A software texture placed with an anchor (fractions of its width and height).
class CBRRaster : public CBRTexture, public IRaster
{
public:
    CBRRaster(ISurface* image, const tmmath::vector2r& anchor, std::int32_t flags = 0)
        : CBRTexture(image, flags), anchor_{anchor.x, anchor.y}
    {
    }
    const float* hotspot() const override { return anchor_; }

private:
    float anchor_[2];
};

} // namespace tmrender
} // namespace tme
