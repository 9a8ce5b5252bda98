#include "engine/scene/CRenderTree.h"

#include "engine/render/IRender.h"
#include "engine/scene/CBRTexture.h"

namespace tme {
namespace tmrender {

ITexture2d* CRenderTree::createRenderDependentTexture(ISurface* image, int conversion, int flags)
{
    if (renderer_)
        return renderer_->createTexture(image, conversion, flags);
    return new CBRTexture(image, flags);
}

ITexture2d* CRenderTree::createRenderDependentRaster(ISurface* image, const tmmath::vector2r& anchor)
{
    if (renderer_)
        return renderer_->createRaster(image, &anchor);
    return new CBRRaster(image, anchor);
}

} // namespace tmrender
} // namespace tme
