#include "engine/scene/ViewGeometry.h"

#include <cmath>

namespace tmmath {

namespace {

const float kMax = hardfloat::real32_t::Max;

plane3r scaledPlane(const plane3r& p, float s) { return {p.normal * s, p.d * s}; }

plane3r combinedRow(const matrix4r& x, int row, float sign)
{
    const plane3r r3 = matrixRow(x, 3), ri = matrixRow(x, row);
    return {r3.normal + ri.normal * sign, r3.d + ri.d * sign};
}

// Scales the plane to a unit normal pointing the other way (−Max for a zero normal).
plane3r outwardUnitPlane(const plane3r& p)
{
    const float len = length(p.normal);
    return scaledPlane(p, len != 0.0f ? -1.0f / len : -kMax);
}

void widenBox(frustum& f, const vector3r& c)
{
    if (c.x < f.boxMin.x)
        f.boxMin.x = c.x;
    if (c.y < f.boxMin.y)
        f.boxMin.y = c.y;
    if (c.z < f.boxMin.z)
        f.boxMin.z = c.z;
    if (c.x > f.boxMax.x)
        f.boxMax.x = c.x;
    if (c.y > f.boxMax.y)
        f.boxMax.y = c.y;
    if (c.z > f.boxMax.z)
        f.boxMax.z = c.z;
}

// One corner of the visible area: the point of `preferred` when it passes `accept`, otherwise that
// of `fallback`; `corner` is left as it was when neither has a single point.
template <typename Accept>
void mapCorner(vector2r& corner, const plane3r& side, const plane3r& preferred, const plane3r& fallback,
               Accept accept)
{
    vector3r p;
    if ((intersectPlanes(MapPlane, side, preferred, p) && accept(p)) || intersectPlanes(MapPlane, side, fallback, p))
        corner = {p.x, p.y};
}

} // namespace

void Unit::setFactor(float f)
{
    factor = f;
    inverse = reciprocalOrMax(f);
}

float length(const vector3r& v) { return std::sqrt(dot(v, v)); }

vector3r normalise(const vector3r& v)
{
    const float len = length(v);
    if (len == 0.0f)
        return v * kMax;
    const float r = 1.0f / len;
    return r != 0.0f ? v * r : vector3r{0.0f, 0.0f, 0.0f};
}

plane3r matrixRow(const matrix4r& m, int i) { return {{m[i], m[4 + i], m[8 + i]}, m[12 + i]}; }

matrix4r inverse(const matrix4r& m)
{
    matrix4r a;
    a[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    a[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    a[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    a[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    a[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    a[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    a[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    a[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    a[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    a[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    a[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    a[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    a[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    a[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    a[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    a[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const float det = m[0] * a[0] + m[1] * a[4] + m[2] * a[8] + m[3] * a[12];
    const float s = det != 0.0f ? 1.0f / det : kMax;
    for (int k = 0; k < 16; ++k)
        a[k] *= s;
    return a;
}

bool intersectPlanes(const plane3r& a, const plane3r& b, const plane3r& c, vector3r& out)
{
    const float gA = length(a.normal), gB = length(b.normal);
    const float l = dot(a.normal, b.normal);
    const float m = gA * gB - l * l;
    if (m == 0.0f)
        return false;
    const vector3r u = cross(a.normal, b.normal);
    const float k = dot(u, c.normal);
    if (k == 0.0f)
        return false;
    const float cA = (l * b.d - a.d * gB) / m;
    const float cB = (l * a.d - b.d * gA) / m;
    const vector3r q = a.normal * cA + b.normal * cB;
    const float s = -(dot(c.normal, q) + c.d) / k;
    out = q + u * s;
    return true;
}

void updateFrustum(frustum& f, const matrix4r& x)
{
    f.planes[frustum::Near] = outwardUnitPlane(combinedRow(x, 2, 1.0f));
    f.planes[frustum::Far] = outwardUnitPlane(combinedRow(x, 2, -1.0f));
    f.planes[frustum::Left] = outwardUnitPlane(combinedRow(x, 0, 1.0f));
    f.planes[frustum::Right] = outwardUnitPlane(combinedRow(x, 0, -1.0f));
    f.planes[frustum::Top] = outwardUnitPlane(combinedRow(x, 1, 1.0f));
    f.planes[frustum::Bottom] = outwardUnitPlane(combinedRow(x, 1, -1.0f));

    f.boxMin = {kMax, kMax, kMax};
    f.boxMax = {-kMax, -kMax, -kMax};
    const int faces[2] = {frustum::Far, frustum::Near};
    const int sides[4][2] = {{frustum::Left, frustum::Top},
                             {frustum::Right, frustum::Top},
                             {frustum::Left, frustum::Bottom},
                             {frustum::Right, frustum::Bottom}};
    for (int face = 0; face < 2; ++face)
        for (int side = 0; side < 4; ++side) {
            vector3r& corner = f.corners[face * 4 + side];
            if (intersectPlanes(f.planes[faces[face]], f.planes[sides[side][0]], f.planes[sides[side][1]], corner))
                widenBox(f, corner);
        }
}

void updateVisibleArea(trapezium<hardfloat::real32_t>& area, const frustum& f)
{
    const plane3r* p = f.planes;
    const auto insideNearAndFar = [p](const vector3r& v) {
        return signedValue(p[frustum::Near], v) < 0.0f && signedValue(p[frustum::Far], v) < 0.0f;
    };
    const auto insideNear = [p](const vector3r& v) { return signedValue(p[frustum::Near], v) < 0.0f; };
    mapCorner(area.corners[0], p[frustum::Left], p[frustum::Top], p[frustum::Far], insideNearAndFar);
    mapCorner(area.corners[1], p[frustum::Right], p[frustum::Top], p[frustum::Far], insideNearAndFar);
    mapCorner(area.corners[2], p[frustum::Left], p[frustum::Bottom], p[frustum::Near], insideNear);
    mapCorner(area.corners[3], p[frustum::Right], p[frustum::Bottom], p[frustum::Near], insideNear);
    updateBounds(area);
}

void updateBounds(trapezium<hardfloat::real32_t>& area)
{
    rect2r& b = area.bounds;
    b = {kMax, kMax, -kMax, -kMax};
    for (const vector2r& c : area.corners) {
        if (c.x < b.minX)
            b.minX = c.x;
        if (c.y < b.minY)
            b.minY = c.y;
        if (c.x > b.maxX)
            b.maxX = c.x;
        if (c.y > b.maxY)
            b.maxY = c.y;
    }
}

rect2r transformedBounds(const matrix4r& m, const trapezium<hardfloat::real32_t>& area)
{
    trapezium<hardfloat::real32_t> mapped;
    for (int i = 0; i < 4; ++i)
        mapped.corners[i] = transformXY(m, area.corners[i]);
    updateBounds(mapped);
    return mapped.bounds;
}

} // namespace tmmath
