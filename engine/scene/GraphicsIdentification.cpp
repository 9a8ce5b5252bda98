#include "engine/scene/GraphicsIdentification.h"

#include "engine/scene/IScenePrimitiveEnumerator.h"
#include "engine/scene/PrimitiveVertices.h"

#include <algorithm>
#include <cmath>

namespace tme {
namespace tmrender {

namespace {

using tmmath::vector3r;
using Real = tmmath::hardfloat::real32_t;

vector3r ident_sub(const vector3r& a, const vector3r& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
vector3r ident_add(const vector3r& a, const vector3r& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
vector3r ident_scaled(const vector3r& a, float s)
{
    return {a.x * s, a.y * s, a.z * s};
}
float ident_dot(const vector3r& a, const vector3r& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
vector3r ident_cross(const vector3r& a, const vector3r& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The point of segment AB nearest to `p` (projection clamped to the segment); `flat` measures in
// x and y only.
vector3r ident_nearestOnSegment(const vector3r& a, const vector3r& b, const vector3r& p, bool flat)
{
    vector3r e = ident_sub(b, a), w = ident_sub(p, a);
    if (flat)
        e.z = w.z = 0.0f;
    const float s = ident_dot(w, e);
    const float len2 = ident_dot(e, e);
    if (s <= 0.0f)
        return a;
    if (s >= len2)
        return b;
    return ident_add(a, ident_scaled(ident_sub(b, a), s / len2));
}

// Keeps the extent of the vertices it is shown.
class CB2DCalculator : public IScenePrimitiveEnumerator
{
public:
    explicit CB2DCalculator(SVertexStream* s) : stream(s) {}

    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        const PrimitiveVertices vertices(stream, *primitive);
        tmmath::vector3r v;
        for (std::uint32_t i = 0; i < vertices.size(); ++i)
            if (vertices.at(i, v)) {
                minX = std::min(minX, v.x);
                minY = std::min(minY, v.y);
                maxX = std::max(maxX, v.x);
                maxY = std::max(maxY, v.y);
            }
        return true;
    }
    SVertexStream* vertexStream() override { return stream; }
    void setVertexStream(SVertexStream* s) override { stream = s; }

    SVertexStream* stream;
    float minX = Real::Max, minY = Real::Max, maxX = -Real::Max, maxY = -Real::Max;
};

// Chosen for 3-D streams; it reads x and y only as well.
class CB3DCalculator : public CB2DCalculator
{
public:
    using CB2DCalculator::CB2DCalculator;
};

// The best hit of one shape test: `best` is the value that ranks the hits, `hitPoint` where the
// best one lies.
class IdentifyShapeIntersection : public IScenePrimitiveEnumerator
{
public:
    explicit IdentifyShapeIntersection(SVertexStream* s) : stream(s) {}
    SVertexStream* vertexStream() override { return stream; }
    void setVertexStream(SVertexStream* s) override { stream = s; }

    SVertexStream* stream;
    bool found = false;
    float best = Real::Max;
    vector3r hitPoint{0.0f, 0.0f, 0.0f};
};

// A circle on the map plane; the nearest point wins, an exact hit (inside a triangle) ends the
// test.
class CCircleIntersection : public IdentifyShapeIntersection
{
public:
    CCircleIntersection(SVertexStream* s, float cx, float cy, float r)
        : IdentifyShapeIntersection(s), centreX(cx), centreY(cy), radius(r)
    {
    }

    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        return forEachPrimitivePart(PrimitiveVertices(stream, *primitive), *this);
    }

    bool point(const vector3r& x) { return near(x); }
    bool segment(const vector3r& a, const vector3r& b)
    {
        return near(ident_nearestOnSegment(a, b, {centreX, centreY, 0.0f}, true));
    }
    bool triangle(const vector3r& a, const vector3r& b, const vector3r& c)
    {
        if (contains(a, b, c)) {
            found = true;
            if (best > 0.0f) {
                best = 0.0f;
                hitPoint = {centreX, centreY, Real::Zero};
            }
        }
        return best > 0.0f;
    }

    float centreX, centreY, radius;

private:
    bool near(const vector3r& x)
    {
        const float dx = x.x - centreX, dy = x.y - centreY;
        const float d = dx * dx + dy * dy;
        if (d < radius * radius) {
            found = true;
            if (d < best) {
                best = d;
                hitPoint = {x.x, x.y, Real::Zero};
            }
        }
        return best > 0.0f;
    }
    float edge(const vector3r& u, const vector3r& v) const
    {
        return (centreX - u.x) * (v.y - u.y) - (centreY - u.y) * (v.x - u.x);
    }
    bool contains(const vector3r& a, const vector3r& b, const vector3r& c) const
    {
        const float d1 = edge(a, b), d2 = edge(b, c), d3 = edge(c, a);
        const bool sameAB = a.x == b.x && a.y == b.y;
        if (d1 == 0.0f) {
            if (!sameAB)
                return true;
            if (a.x != c.x || a.y != c.y)
                return d2 == 0.0f;
            return centreX == a.x && centreY == a.y;
        }
        return (d1 < 0.0f && d2 <= 0.0f && d3 <= 0.0f) || (d1 > 0.0f && d2 >= 0.0f && d3 >= 0.0f);
    }
};

// The cone itself: triangles pierced by its axis beat points and segments inside it; nearest to
// the apex wins within each group.
class CConeIntersection : public IdentifyShapeIntersection
{
public:
    CConeIntersection(SVertexStream* s, const SIdentifyShape& shape)
        : IdentifyShapeIntersection(s), apex(shape.apex), axis(shape.axis), cosSquared(shape.cosSquared)
    {
    }

    bool addPrimitive(const CGraphicsPrimitive* primitive) override
    {
        forEachPrimitivePart(PrimitiveVertices(stream, *primitive), *this);
        return true;
    }

    bool point(const vector3r& x)
    {
        if (inside(x)) {
            const vector3r v = ident_sub(x, apex);
            take(ident_dot(v, v), x);
        }
        return true;
    }
    bool segment(const vector3r& a, const vector3r& b)
    {
        if (segmentHits(a, b)) {
            const vector3r q = ident_nearestOnSegment(a, b, apex, false);
            const vector3r v = ident_sub(q, apex);
            take(ident_dot(v, v), q);
        }
        return true;
    }
    bool triangle(const vector3r& a, const vector3r& b, const vector3r& c)
    {
        const vector3r e1 = ident_sub(b, a), e2 = ident_sub(c, a);
        const vector3r n = ident_cross(e1, e2);
        const float na = ident_dot(n, axis);
        if (na == 0.0f)
            return true;
        const float t = (ident_dot(n, a) - ident_dot(n, apex)) / na;
        if (t < 0.0f)
            return true;
        const vector3r q = ident_add(apex, ident_scaled(axis, t));
        const vector3r w = ident_sub(q, a);
        const float e11 = ident_dot(e1, e1), e22 = ident_dot(e2, e2), e12 = ident_dot(e1, e2);
        const float u = e11 * ident_dot(e2, w) - e12 * ident_dot(e1, w);
        const float v = e22 * ident_dot(e1, w) - e12 * ident_dot(e2, w);
        const float den = e11 * e22 - e12 * e12;
        if (u >= 0.0f && v >= 0.0f && u + v < den) {
            const vector3r d = ident_sub(q, apex);
            take(-ident_dot(d, d), q);
        }
        return true;
    }

    vector3r apex, axis;
    float cosSquared;

private:
    bool inside(const vector3r& x) const
    {
        const vector3r v = ident_sub(x, apex);
        const float s = ident_dot(axis, v);
        return s > 0.0f && s * s - cosSquared * ident_dot(v, v) > 0.0f;
    }
    bool segmentHits(const vector3r& a, const vector3r& b) const
    {
        if (inside(b) || inside(a))
            return true;
        const vector3r e = ident_sub(b, a), vA = ident_sub(a, apex), vB = ident_sub(b, apex);
        const float sA = ident_dot(axis, vA), sB = ident_dot(axis, vB);
        const float ee = ident_dot(e, e);
        if ((sA <= 0.0f && sB <= 0.0f) || ee == 0.0f)
            return false;
        const float de = ident_dot(axis, e);
        const float c2 = de * de - cosSquared * ee;
        const float c1 = sA * de - cosSquared * ident_dot(vA, e);
        const float qA = sA * sA - cosSquared * ident_dot(vA, vA);
        if (!(c1 * c1 - qA * c2 > 0.0f && c2 < 0.0f))
            return false;
        if (sA > 0.0f && sB > 0.0f)
            return 0.0f <= c1 && c1 <= -c2;
        if (sA > 0.0f)
            return c1 >= 0.0f && de * c1 >= sA * c2;
        return c1 <= -c2 && de * c1 >= sA * c2;
    }
    void take(float value, const vector3r& at)
    {
        found = true;
        const bool better = (value < 0.0f && best > 0.0f) || (value > 0.0f && best > 0.0f && value < best) ||
                            (value < 0.0f && best < 0.0f && value > best);
        if (better) {
            best = value;
            hitPoint = at;
        }
    }
};

float ident_length(const vector3r& v)
{
    return std::sqrt(ident_dot(v, v));
}

} // namespace

tmmath::rect2r computePrimitivesBoundRect(SVertexStream* stream, const PrimitiveEnumeration& enumeration)
{
    if (!stream)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    CB3DCalculator calculator3D(stream);
    CB2DCalculator calculator2D(stream);
    CB2DCalculator& calculator = (stream->format & VertexHasZ) ? calculator3D : calculator2D;
    enumeration(&calculator);
    return {calculator.minX, calculator.minY, calculator.maxX, calculator.maxY};
}

bool identifyByShape(IIdentifyProcessor& processor, std::uint32_t objectId, std::uint32_t objectSubId,
                     IIdentifyProcessor::IdentifyiedObjectType type, SVertexStream* stream,
                     const PrimitiveEnumeration& enumeration, bool is2D, const float* box)
{
    const SIdentifyShape* found = processor.currentShape(type);
    if (!found)
        return false;
    const SIdentifyShape shape = *found;

    // The cone's footprint on the map plane: centre and radius.
    const vector3r normal = tmmath::MapPlane.normal;
    const float q = ident_dot(normal, shape.axis);
    vector3r centre = shape.apex;
    float radius = 0.0f;
    if (q != 0.0f) {
        const float t = -(ident_dot(normal, shape.apex) + tmmath::MapPlane.d) / q;
        centre = ident_add(shape.apex, ident_scaled(shape.axis, t));
        const float inverseCos = shape.cosSquared == 0.0f ? Real::Max : 1.0f / shape.cosSquared;
        radius = ident_length(ident_sub(shape.apex, centre)) * std::sqrt(inverseCos - 1.0f);
    }

    if (box) {
        float cone[6] = {shape.apex.x, shape.apex.y, shape.apex.z, shape.apex.x, shape.apex.y, shape.apex.z};
        const float lowX = centre.x - radius, highX = centre.x + radius;
        const float lowY = centre.y - radius, highY = centre.y + radius;
        if (lowX <= highX && lowY <= highY) {
            cone[0] = std::min(cone[0], lowX);
            cone[1] = std::min(cone[1], lowY);
            cone[2] = std::min(cone[2], 0.0f);
            cone[3] = std::max(cone[3], highX);
            cone[4] = std::max(cone[4], highY);
            cone[5] = std::max(cone[5], 0.0f);
        }
        for (int axis = 0; axis < 3; ++axis)
            if (box[3 + axis] < cone[axis] || box[axis] > cone[3 + axis])
                return false;
    }

    CCircleIntersection circle(stream, centre.x, centre.y, radius);
    CConeIntersection cone(stream, shape);
    IdentifyShapeIntersection& test = is2D ? static_cast<IdentifyShapeIntersection&>(circle) : cone;
    enumeration(&test);
    if (!test.found)
        return false;
    const float distance = test.best > 0.0f ? std::sqrt(test.best) : 0.0f;
    const float eyeDistance = ident_length(ident_sub(shape.apex, test.hitPoint));
    return processor.add_hit(objectId, objectSubId, type, test.hitPoint, distance, eyeDistance);
}

bool identifyPoint(IIdentifyProcessor& processor, std::uint32_t objectId, std::uint32_t objectSubId,
                   IIdentifyProcessor::IdentifyiedObjectType type, const tmmath::vector3r& point)
{
    const SIdentifyShape* shape = processor.currentShape(type);
    if (!shape)
        return false;
    CConeIntersection cone(nullptr, *shape);
    cone.point(point);
    if (!cone.found)
        return false;
    const float distance = ident_length(ident_sub(shape->apex, cone.hitPoint));
    return processor.add_hit(objectId, objectSubId, type, cone.hitPoint, distance, distance);
}

} // namespace tmrender
} // namespace tme
