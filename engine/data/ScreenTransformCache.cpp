#include "engine/data/ScreenTransformCache.h"

#include "engine/scene/ISceneViewPort.h"
#include "engine/scene/SRenderTreeContext.h"

#include <stdexcept>

namespace tme {
namespace tmrender {

bool ScreenTransformCache::update(const SRenderTreeContext& context)
{
    const ISceneViewPort* viewport = context.sceneContext ? context.sceneContext->getViewPort() : nullptr;
    if (!viewport)
        throw std::runtime_error("ScreenTransformCache::update: no viewport");
    const auto& area = viewport->getVisibleArea();
    const float current[12] = {area.corners[0].x, area.corners[0].y, area.corners[1].x, area.corners[1].y,
                               area.corners[2].x, area.corners[2].y, area.corners[3].x, area.corners[3].y,
                               area.bounds.minX,  area.bounds.minY,  area.bounds.maxX,  area.bounds.maxY};
    bool same = valid_;
    for (int i = 0; same && i < 8; ++i)
        same = frame_[i] == current[i];
    if (same)
        return false;
    valid_ = true;
    for (int i = 0; i < 12; ++i)
        frame_[i] = current[i];
    return true;
}

} // namespace tmrender
} // namespace tme
