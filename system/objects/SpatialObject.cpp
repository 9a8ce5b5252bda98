#include "system/objects/SpatialObject.h"

#include <algorithm>
#include <cmath>

namespace System {

SpatialPoint ISpatialObject::GetCenter() const
{
    const SpatialRect rect = GetRect();
    // Summed in 64 bits: two large coordinates must not overflow before the halving.
    const auto half = [](std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>((std::int64_t(a) + std::int64_t(b)) / 2);
    };
    return SpatialPoint{half(rect.minX, rect.maxX), half(rect.minY, rect.maxY), 0};
}

SpatialPoint ISpatialObject::GetNearestPoint(const SpatialPoint&) const
{
    return GetCenter();
}

std::int32_t ISpatialObject::GetDistance(const SpatialPoint& point) const
{
    const SpatialPoint nearest = GetNearestPoint(point);
    const std::int64_t dx = std::int64_t(nearest.x) - point.x;
    const std::int64_t dy = std::int64_t(nearest.y) - point.y;
    // Far corners of the plane give squares beyond 64 bits and a distance beyond 32.
    const float squared = static_cast<float>(double(dx) * double(dx) + double(dy) * double(dy));
    const float distance = std::sqrt(squared);
    return distance >= 2147483647.0f ? 2147483647 : static_cast<std::int32_t>(distance);
}

void ISpatialObjectEdit::Extend(const boost::shared_ptr<ISpatialObject>& other)
{
    if (!other)
        return;
    const SpatialRect mine = GetRect();
    const SpatialRect theirs = other->GetRect();
    if (mine.IsUnset()) {
        SetRect(theirs);
        return;
    }
    if (theirs.IsUnset())
        return;
    SetRect(SpatialRect{std::min(mine.minX, theirs.minX), std::min(mine.minY, theirs.minY),
                        std::max(mine.maxX, theirs.maxX), std::max(mine.maxY, theirs.maxY)});
}

} // namespace System
