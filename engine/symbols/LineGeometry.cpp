#include "engine/symbols/LineGeometry.h"

#include <cmath>

namespace tme {

namespace {

float segment_length(const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

tmmath::vector2r sequence_line(const tmmath::vector2r* points, unsigned i)
{
    return points[i];
}

tmmath::vector2r indeced_line(const tmmath::vector2r* points, const std::uint16_t* indices, unsigned i)
{
    return points[indices[i]];
}

float lineLength(const PointAccessor& accessor, unsigned count)
{
    float length = 0.0f;
    if (count <= 1)
        return length;
    tmmath::vector2r previous = accessor(0);
    for (unsigned i = 1; i < count; ++i) {
        const tmmath::vector2r point = accessor(i);
        length += segment_length(previous, point);
        previous = point;
    }
    return length;
}

float polylineLength(const std::vector<tmmath::vector2r>& points)
{
    return lineLength([&points](unsigned i) { return points[i]; }, static_cast<unsigned>(points.size()));
}

} // namespace tme
