#include "engine/animators/LineGeneralizationAnimator.h"

namespace tme {

using tmmath::vector2r;

void generalizeLine(const vector2r* p, std::uint32_t n, float maxDeviationSquared,
                    float minLongSectionSquared, std::vector<std::uint32_t>& kept)
{
    kept.clear();
    if (n == 0)
        return;
    kept.push_back(0);
    std::uint32_t anchor = 0;
    for (std::uint32_t i = 1; i < n; ++i) {
        const float sx = p[i].x - p[i - 1].x;
        const float sy = p[i].y - p[i - 1].y;
        if (minLongSectionSquared != 0.0f && sx * sx + sy * sy > minLongSectionSquared) {
            if (kept.back() != i - 1)
                kept.push_back(i - 1);
            if (i < n - 1)
                kept.push_back(i);
            anchor = i;
            continue;
        }
        const vector2r a = p[anchor];
        const float dx = p[i].x - a.x;
        const float dy = p[i].y - a.y;
        const float lengthSquared = dx * dx + dy * dy;
        const float r = lengthSquared == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / lengthSquared;
        for (std::uint32_t k = anchor + 1; k < i; ++k) {
            const float kx = p[k].x - a.x;
            const float ky = p[k].y - a.y;
            const float cross = dx * ky - dy * kx;
            const bool deviates = cross * cross * r > maxDeviationSquared;
            const bool before = dx * kx + dy * ky < 0.0f;
            const bool beyond = dx * (p[i].x - p[k].x) + dy * (p[i].y - p[k].y) < 0.0f;
            if (deviates || before || beyond) {
                kept.push_back(i - 1);
                anchor = i - 1;
                break;
            }
        }
    }
    if (n > 1)
        kept.push_back(n - 1);
}

} // namespace tme
