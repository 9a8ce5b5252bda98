#include "engine/data/LoadingPass.h"

#include <algorithm>
#include <limits>

namespace tme {
namespace tmrender {

namespace {

std::int32_t saturate(std::int64_t value)
{
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::max<std::int64_t>(value, std::numeric_limits<std::int32_t>::min()), std::numeric_limits<std::int32_t>::max()));
}

// Widens the rectangle's side towards a displacement d: the minimum for d < 0, else the maximum.
void stretch(std::int32_t& minimum, std::int32_t& maximum, std::int64_t d)
{
    if (d < 0)
        minimum = saturate(minimum + d);
    else
        maximum = saturate(maximum + d);
}

} // namespace

ViewCentre view_centre(const ViewTrapezium& view)
{
    const tmmath::rect2r& b = view.bounds;
    return {round_to_int32(b.minX + (b.maxX - b.minX) * 0.5f), round_to_int32(b.minY + (b.maxY - b.minY) * 0.5f)};
}

void fill_item_rects(const ViewTrapezium& view, bool loadingMode, const boost::optional<ViewCentre>& previousCentre,
                     LoadingParamItem& item)
{
    const tmmath::rect2r& b = view.bounds;
    item.view_rect = trapezium_bound_rect(view);
    const float w = b.maxX - b.minX, h = b.maxY - b.minY;
    const float cx = b.minX + w * 0.5f, cy = b.minY + h * 0.5f;
    item.keep_rect = {round_to_int32(cx - 1.8f * w), round_to_int32(cy - 1.8f * h), round_to_int32(cx + 1.8f * w),
                      round_to_int32(cy + 1.8f * h)};
    if (!loadingMode || !previousCentre)
        return;
    const tmmath::rect2i& v = item.view_rect;
    const std::int64_t dx =
        std::int64_t(v.minX) + ((std::int64_t(v.maxX) - v.minX) >> 1) - previousCentre->first;
    const std::int64_t dy =
        std::int64_t(v.minY) + ((std::int64_t(v.maxY) - v.minY) >> 1) - previousCentre->second;
    stretch(item.view_rect.minX, item.view_rect.maxX, dx);
    stretch(item.keep_rect.minX, item.keep_rect.maxX, dx);
    stretch(item.view_rect.minY, item.view_rect.maxY, dy);
    stretch(item.keep_rect.minY, item.keep_rect.maxY, dy);
}

} // namespace tmrender
} // namespace tme
