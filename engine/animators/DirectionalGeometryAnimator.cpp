#include "engine/animators/DirectionalGeometryAnimator.h"

#include <cmath>

namespace tme {

DirectionalShape directionalArrowShape(std::uint32_t moveRadius)
{
    const float s = static_cast<float>(moveRadius) / 300.0f;
    const float tip = 0.0507965087890625f * s;
    const float notch = -0.013916015625f * s;
    const float wing = 0.036865234375f * s;
    DirectionalShape shape;
    shape.vertices = {{0, tip}, {0, notch}, {-wing, -tip}, {0, tip}, {0, notch}, {wing, -tip}};
    shape.primitives.push_back({4, {}, 0, 6, 0});
    shape.primitives.push_back({3, {0, 2, 1, 5, 0}, 0, 5, 1});
    return shape;
}

DirectionalShape directionalMarkerShape(std::uint32_t stopRadius, std::uint32_t level1Percent,
                                        std::uint32_t level2Percent)
{
    const float r1 = static_cast<float>(stopRadius) / 100.0f * 0.0152587890625f;
    const float r2 = r1 * (static_cast<float>(level1Percent) / 100.0f);
    const float r3 = r1 * (static_cast<float>(level2Percent) / 100.0f);
    DirectionalShape shape;
    for (int k = 0; k < 16; ++k) {
        const float a = (2.0f * 3.1415927f) * static_cast<float>(k) * 0.0625f;
        const float c = std::cos(a), s = std::sin(a);
        shape.vertices.push_back({r1 * c, r1 * s});
        shape.vertices.push_back({r2 * c, r2 * s});
        shape.vertices.push_back({r3 * c, r3 * s});
    }
    auto ring = [](int offset, bool close) {
        std::vector<std::uint16_t> v;
        for (int k = 0; k < 16; ++k)
            v.push_back(static_cast<std::uint16_t>(3 * k + offset));
        if (close)
            v.push_back(static_cast<std::uint16_t>(offset));
        return v;
    };
    auto band = [](int inner) {
        std::vector<std::uint16_t> v;
        for (int k = 0; k < 16; ++k) {
            v.push_back(static_cast<std::uint16_t>(3 * k + inner));
            v.push_back(static_cast<std::uint16_t>(3 * k + inner + 1));
        }
        v.push_back(static_cast<std::uint16_t>(inner));
        v.push_back(static_cast<std::uint16_t>(inner + 1));
        return v;
    };
    const std::pair<int, std::vector<std::uint16_t>> lists[] = {
        {5, band(0)}, {3, ring(0, true)}, {3, ring(1, true)}, {5, band(1)}, {6, ring(2, false)}, {3, ring(2, true)},
    };
    const std::int32_t colours[] = {2, 2, 2, 3, 4, 4};
    for (int i = 0; i < 6; ++i)
        shape.primitives.push_back({lists[i].first, lists[i].second, 0,
                                    static_cast<std::uint32_t>(lists[i].second.size()), colours[i]});
    return shape;
}

} // namespace tme
