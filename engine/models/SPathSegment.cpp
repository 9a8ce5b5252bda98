#include "engine/models/SPathSegment.h"

namespace tme {
namespace tmrender {

bool SPathSegment::segmentParameter(const tmmath::vector2r& point, float* t) const
{
    const float dx = point.x - centreX;
    const float dy = point.y - centreY;
    const float alongY = dy * halfY;
    const float alongX = dx * halfX;
    const float value = alongY + alongX;
    if (!(value >= -1.0f) || value > 1.0f)
        return false;
    if (t)
        *t = value;
    return true;
}

} // namespace tmrender
} // namespace tme
