#pragma once

#include "engine/io/tmMath.h"

#include <cstdint>

namespace tme {
namespace tmrender {

class ISceneNode;
class ISceneViewPort;
class ITexture2d;

// Margins around an icon: four relative ones (fractions of the drawn image size), then four
// absolute ones in tenths of a millimetre.
struct SRasterMargins
{
    float relative[4] = {0, 0, 0, 0};
    std::int32_t absolute[4] = {0, 0, 0, 0};
};

// The image an icon material would draw for a view: image and texture sizes in pixels, the
// whole-number magnification and the anchor (fractions of the image size).
struct SRasterParams
{
    std::int32_t imageSize[2] = {0, 0};
    std::int32_t textureSize[2] = {0, 0};
    float scaleFactor = 1.0f;
    tmmath::vector2r anchor{0.0f, 0.0f};
};

// What icons read of their material: margins, images by index and the size chosen for a view.
class IRasterMaterial
{
public:
    virtual const SRasterMargins& getMargins() = 0;
    // The texture of the icon image `index` for the size in force; null when there is none.
    virtual ITexture2d* getTexture(int index) = 0;
    virtual float getScaleFactor() = 0;
    // The image that best fits the view's wanted icon size; `rasterIndex` is the icon's number
    // within its symbol (ignored by materials with one image per size).
    virtual void getRasterParams(SRasterParams& out, ISceneViewPort* viewport, unsigned rasterIndex) = 0;

protected:
    ~IRasterMaterial() = default;
};

// The icon-material interface of `node` (may be null); null when the node has none, also for
// nodes that carry the icon-material type code without the interface.
IRasterMaterial* findRasterMaterial(ISceneNode* node);

} // namespace tmrender
} // namespace tme
