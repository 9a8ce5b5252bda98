#include "engine/models/CameraProjection.h"

#include <cmath>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

const float kFar = tmmath::hardfloat::real32_t::Max;

float Dot3(const tmmath::vector3r& a, const tmmath::vector3r& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

float Cross2(const tmmath::vector2r& u, const tmmath::vector2r& v)
{
    return u.x * v.y - u.y * v.x;
}

tmmath::vector2r Minus(const tmmath::vector2r& a, const tmmath::vector2r& b)
{
    return tmmath::vector2r{a.x - b.x, a.y - b.y};
}

// The first index of the smallest and of the largest value.
void Extremes(const std::vector<float>& values, std::size_t& first, std::size_t& last)
{
    first = last = 0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        if (values[i] < values[first])
            first = i;
        if (values[i] > values[last])
            last = i;
    }
}

} // namespace

CameraProjection::CameraProjection(int kind, const tmmath::vector3r& eye, const tmmath::vector3r& right,
                                   const tmmath::vector3r& forward, const tmmath::vector3r& up)
    : eye(eye)
    , right(right)
    , forward(forward)
    , up(up)
    , eye2d{eye.x, eye.y}
{
    if (kind < 0 || kind > 2)
        throw std::runtime_error("CameraProjection: unknown projection type");
    orthographic = kind == 0 ? 0 : 1;
    float x = forward.x;
    float y = forward.y;
    if (x == 0.0f && y == 0.0f) {
        x = up.x;
        y = up.y;
    }
    const float length = std::sqrt(x * x + y * y);
    if (length != 0.0f) {
        const float nx = x / length;
        const float ny = y / length;
        rotation[0] = ny;
        rotation[1] = -nx;
        rotation[2] = nx;
        rotation[3] = ny;
    } else {
        rotation[0] = 0.0f;
        rotation[1] = -0.0f;
        rotation[2] = 0.0f;
        rotation[3] = 0.0f;
    }
}

tmmath::vector2r CameraProjection::project(const tmmath::vector3r& p) const
{
    const tmmath::vector3r d{p.x - eye.x, p.y - eye.y, p.z - eye.z};
    const float across = Dot3(right, d);
    const float above = Dot3(up, d);
    if (orthographic)
        return tmmath::vector2r{across, above};
    const float depth = Dot3(forward, d);
    if (depth > 0.0f)
        return tmmath::vector2r{across / depth, above / depth};
    return tmmath::vector2r{across > 0.0f ? kFar : -kFar, above > 0.0f ? kFar : -kFar};
}

float CameraProjection::pseudoAngle(const tmmath::vector2r& v) const
{
    if (orthographic)
        return rotation[0] * v.x + rotation[1] * v.y;
    const float squares = v.x * v.x + v.y * v.y;
    const float q = squares == 0.0f ? 0.0f : v.x * v.x / squares;
    if (v.y > 0.0f)
        return v.x > 0.0f ? 3.0f + q : 3.0f - q;
    return v.x > 0.0f ? 1.0f - q : 1.0f + q;
}

Silhouette CameraProjection::silhouette(const Prism& prism) const
{
    const std::size_t n = prism.footprint.size();
    Silhouette result;
    if (n == 0)
        return result;
    thread_local std::vector<tmmath::vector2r> v;
    thread_local std::vector<float> a;
    v.resize(n);
    a.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = Minus(prism.footprint[i], eye2d);
        a[i] = pseudoAngle(v[i]);
    }
    std::size_t f = 0;
    std::size_t e = 0;
    Extremes(a, f, e);
    if (!orthographic && v[f].y * v[e].x - v[f].x * v[e].y < 0.0f) {
        // The polygon straddles the direction where the pseudo-angle wraps around.
        for (float& angle : a)
            if (angle < 2.0f)
                angle += period;
        Extremes(a, f, e);
        if (v[f].y * v[e].x - v[f].x * v[e].y < 0.0f)
            return Silhouette();
    }
    const auto pulled = [&](std::size_t i) {
        const tmmath::vector2r& before = v[(i + n - 1) % n];
        const tmmath::vector2r& after = v[(i + 1) % n];
        return tmmath::vector2r{0.01f * (0.5f * before.x + 0.5f * after.x) + 0.99f * v[i].x,
                                0.01f * (0.5f * before.y + 0.5f * after.y) + 0.99f * v[i].y};
    };
    const auto rotated = [this](const tmmath::vector2r& p) {
        return tmmath::vector2r{rotation[0] * p.x + rotation[1] * p.y, rotation[2] * p.x + rotation[3] * p.y};
    };
    const tmmath::vector2r first = rotated(pulled(f));
    const tmmath::vector2r last = rotated(pulled(e));
    result.degenerate = 0;
    result.x1 = first.x;
    result.y1 = first.y;
    result.x2 = last.x;
    result.y2 = last.y;
    result.lo = a[f];
    result.hi = a[e];
    return result;
}

int CameraProjection::compareSilhouettes(const Silhouette& a, const Silhouette& b) const
{
    bool meet = b.hi > a.lo && b.lo < a.hi;
    if (!orthographic)
        meet = meet || (b.hi > a.lo + period && b.lo < a.hi + period) ||
               (b.hi + period > a.lo && b.lo + period < a.hi);
    if (!meet)
        return 0;
    const tmmath::vector2r a1{a.x1, a.y1}, a2{a.x2, a.y2}, b1{b.x1, b.y1}, b2{b.x2, b.y2};
    const float t1 = Cross2(Minus(a1, b1), Minus(b2, b1));
    const float t2 = Cross2(Minus(a2, b1), Minus(b2, b1));
    const float t3 = Cross2(Minus(b1, a1), Minus(a2, a1));
    const float t4 = Cross2(Minus(b2, a1), Minus(a2, a1));
    return int(t1 > 0.0f) + int(t2 > 0.0f) - int(t3 > 0.0f) - int(t4 > 0.0f);
}

void CameraProjection::extendRect(const tmmath::vector3r& p, tmmath::rect2r& rect) const
{
    const tmmath::vector2r s = project(p);
    if (s.x < rect.minX)
        rect.minX = s.x;
    if (s.x > rect.maxX)
        rect.maxX = s.x;
    if (s.y < rect.minY)
        rect.minY = s.y;
    if (s.y > rect.maxY)
        rect.maxY = s.y;
}

tmmath::rect2r CameraProjection::projectedBounds(const Prism& prism) const
{
    if (prism.footprint.empty())
        return tmmath::rect2r{kFar, kFar, -kFar, -kFar};
    const tmmath::vector2r start = project(tmmath::vector3r{prism.footprint[0].x, prism.footprint[0].y, 0.0f});
    tmmath::rect2r rect{start.x, start.y, start.x, start.y};
    for (const tmmath::vector2r& point : prism.footprint) {
        extendRect(tmmath::vector3r{point.x, point.y, 0.0f}, rect);
        extendRect(tmmath::vector3r{point.x, point.y, prism.height}, rect);
    }
    return rect;
}

void CameraProjection::uniteRects(const tmmath::rect2r& source, tmmath::rect2r& target)
{
    if (source.minX < target.minX)
        target.minX = source.minX;
    if (source.minY < target.minY)
        target.minY = source.minY;
    if (source.maxX > target.maxX)
        target.maxX = source.maxX;
    if (source.maxY > target.maxY)
        target.maxY = source.maxY;
}

} // namespace tmrender
} // namespace tme
