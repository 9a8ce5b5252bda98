#pragma once

#include "engine/data/Trapezium.h"
#include "engine/io/tmMath.h"

// The view geometry of the scene graph: rays, frusta, length units and the vector, plane and
// matrix operations the camera, the viewports and the transform nodes share. Single-precision
// throughout; degenerate values are absorbed (a reciprocal of 0 becomes Max), never reported.
namespace tmmath {

// A half-line: its origin and direction (not necessarily of unit length).
struct ray3r
{
    vector3r origin;
    vector3r direction;
};

// A view volume: six planes with unit normals pointing out of the volume (a point is inside when
// its signed value is negative for all six), eight corners and their bounding box.
struct frustum
{
    enum Plane { Near, Far, Left, Right, Top, Bottom };
    // Corner order: far-left-top, far-right-top, far-left-bottom, far-right-bottom, then the
    // same four on the near plane.
    plane3r planes[6];
    vector3r corners[8];
    vector3r boxMin;
    vector3r boxMax;
};

// A length unit: `factor` is the size of one unit in its base measure, `inverse` its
// reciprocal (Max for a zero factor). A value type.
class Unit
{
public:
    Unit() = default;
    explicit Unit(float factor) { setFactor(factor); }
    virtual ~Unit() = default;

    virtual float toBase(float v) const { return v * factor; }
    virtual float fromBase(float v) const { return v * inverse; }
    void setFactor(float f);

    float factor = 0.0f;
    float inverse = hardfloat::real32_t::Max;
};

// Scene space: base metres, factor metres per scene unit.
class SpaceUnit : public Unit
{
public:
    using Unit::Unit;
};

// The screen: base metres, factor metres per dot, inverse dots per metre.
class ScreenUnit : public Unit
{
public:
    using Unit::Unit;
};

// The map at the current view scale: base screen dots, factor dots per map metre.
class MapUnit : public Unit
{
public:
    using Unit::Unit;
};

inline float reciprocalOrMax(float v) { return v != 0.0f ? 1.0f / v : hardfloat::real32_t::Max; }

inline vector3r operator+(const vector3r& a, const vector3r& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vector3r operator-(const vector3r& a, const vector3r& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vector3r operator*(const vector3r& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float dot(const vector3r& a, const vector3r& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vector3r cross(const vector3r& a, const vector3r& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float length(const vector3r& v);
// v / |v|; the zero vector when 1/|v| underflows to 0; v × Max when |v| is 0.
vector3r normalise(const vector3r& v);

// a·px + b·py + c·pz + d.
inline float signedValue(const plane3r& p, const vector3r& v) { return dot(p.normal, v) + p.d; }

// Row i of m: (m[i], m[4 + i], m[8 + i], m[12 + i]).
plane3r matrixRow(const matrix4r& m, int i);
// The inverse by cofactors: the adjugate divided by the determinant, or the adjugate multiplied
// by Max when the determinant is exactly 0.
matrix4r inverse(const matrix4r& m);

// The common point of three planes. False, with `out` untouched, when the first two are parallel
// or their line runs parallel to the third.
bool intersectPlanes(const plane3r& a, const plane3r& b, const plane3r& c, vector3r& out);

// The frustum of a combined view-projection matrix X (rows r0..r3): near −(r3 + r2), far
// −(r3 − r2), left −(r3 + r0), right −(r3 − r0), top −(r3 + r1), bottom −(r3 − r1), each scaled
// to a unit normal (by Max for a zero normal). A corner whose planes have no single common point
// keeps its value in `f` and stays out of the box.
void updateFrustum(frustum& f, const matrix4r& x);

// The part of the map plane inside the frustum, as far-left, far-right, near-left, near-right.
// A far corner comes from the top plane when that point lies inside the near and far planes, else
// from the far plane; a near corner from the bottom plane when inside the near plane, else from
// the near plane; a corner with no point at all keeps its value in `area`.
void updateVisibleArea(trapezium<hardfloat::real32_t>& area, const frustum& f);

// The bounding rectangle of the four corners, started at (Max, Max, −Max, −Max).
void updateBounds(trapezium<hardfloat::real32_t>& area);

// The x and y rows of `m` applied to (x, y): x' = m0·x + m4·y + m12, y' = m1·x + m5·y + m13.
inline vector2r transformXY(const matrix4r& m, const vector2r& p)
{
    return {m[0] * p.x + m[4] * p.y + m[12], m[1] * p.x + m[5] * p.y + m[13]};
}
// The bounding rectangle of the area's four corners mapped through the x and y rows of `m`.
rect2r transformedBounds(const matrix4r& m, const trapezium<hardfloat::real32_t>& area);

} // namespace tmmath
