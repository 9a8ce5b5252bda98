#include "carto/layers/MapBoxClipper.h"

#include "carto/view/IViewport.h"
#include "carto/view/Navigator.h"

namespace Carto {

namespace {

std::int32_t clamp_to(std::int32_t value, std::int32_t low, std::int32_t high)
{
    if (value < low)
        return low;
    return value > high ? high : value;
}

} // namespace

float MapBoxClipper::clip_scale(float scale) const
{
    INavigator& navigator = viewport_->navigator();
    const float largest = navigator.max_scale();
    const float smallest = navigator.min_scale();
    if (smallest > scale)
        return smallest;
    return largest < scale ? largest : scale;
}

MapPosition MapBoxClipper::clip(const MapPosition& position) const
{
    const Box<int>& box = viewport_->map_bounds();
    MapPosition clipped = position;
    clipped.x = clamp_to(position.x, box.x1, box.x2);
    clipped.y = clamp_to(position.y, box.y1, box.y2);
    clipped.z = clamp_to(position.z, box.z1, box.z2);
    clipped.scale = clip_scale(position.scale);
    return clipped;
}

} // namespace Carto
