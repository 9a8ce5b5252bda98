#include "engine/data/SceneHelpers.h"
#include "engine/scene/IIdentifyProcessor.h"
#include "engine/scene/ISceneViewPort.h"

namespace tme {
namespace tmrender {

// The processor's own forms of the shared icon helpers: the pass's viewport is the processor's.

bool IIdentifyProcessor::projectToScreen(const ISceneViewPort* viewport, const tmmath::vector3r& p,
                                         tmmath::vector2r& screen) const
{
    const ISceneViewPort* own = getViewPort();
    if (!own && !viewport)
        return false;
    return tmrender::projectToScreen(*this, own ? *own : *viewport, viewport, p, screen);
}

bool IIdentifyProcessor::identifyRaster(const tmmath::vector3r& anchor, const ITexture2d& texture, float scale,
                                        std::uint32_t objectSubId, std::uint32_t objectId)
{
    const ISceneViewPort* own = getViewPort();
    if (!own)
        return false;
    return tmrender::identifyRaster(*this, *own, anchor, texture, scale, objectSubId, objectId);
}

} // namespace tmrender
} // namespace tme
