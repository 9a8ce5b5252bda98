#pragma once

#include "engine/scene/ISceneViewPort.h"

namespace tme {
namespace tmrender {

// Remembers the visible area last seen, so that view-dependent work runs only after the view
// moved. A new tracker has seen nothing.
class VisibleAreaTracker
{
public:
    // Whether the viewport's visible area differs from the one last seen; stores the new one.
    // True on the first call; a null viewport counts as a change and is not stored.
    bool hasChanged(const ISceneViewPort* viewport)
    {
        if (!viewport) {
            valid_ = false;
            return true;
        }
        const ISceneViewPort::Trapezium& area = viewport->getVisibleArea();
        if (valid_ && sameCorners(area))
            return false;
        area_ = area;
        valid_ = true;
        return true;
    }

private:
    bool sameCorners(const ISceneViewPort::Trapezium& area) const
    {
        for (int i = 0; i < 4; ++i)
            if (area.corners[i].x != area_.corners[i].x || area.corners[i].y != area_.corners[i].y)
                return false;
        return true;
    }

    bool valid_ = false;
    ISceneViewPort::Trapezium area_{};
};

} // namespace tmrender
} // namespace tme
