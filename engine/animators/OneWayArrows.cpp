#include "engine/animators/OneWayArrows.h"

#include "engine/animators/PolylineStroker.h"

#include <algorithm>
#include <cmath>

namespace tme {

using tmmath::vector2r;

namespace {

void widenBounds(tmmath::rect2r& r, float x, float y)
{
    r.minX = std::min(r.minX, x);
    r.minY = std::min(r.minY, y);
    r.maxX = std::max(r.maxX, x);
    r.maxY = std::max(r.maxY, y);
}

bool segmentsCross(const vector2r& a, const vector2r& b, const vector2r& c, const vector2r& d)
{
    const float rx = b.x - a.x, ry = b.y - a.y;
    const float sx = d.x - c.x, sy = d.y - c.y;
    const float denominator = rx * sy - ry * sx;
    if (denominator == 0.0f)
        return false;
    const float qx = c.x - a.x, qy = c.y - a.y;
    const float t = (qx * sy - qy * sx) / denominator;
    const float u = (qx * ry - qy * rx) / denominator;
    return t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f;
}

bool insideTriangle(const vector2r& p, const vector2r& a, const vector2r& b, const vector2r& c)
{
    auto side = [&p](const vector2r& u, const vector2r& v) {
        return (v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x);
    };
    const float s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    const bool anyNegative = s1 < 0 || s2 < 0 || s3 < 0;
    const bool anyPositive = s1 > 0 || s2 > 0 || s3 > 0;
    return !(anyNegative && anyPositive);
}

// Stroke of one arrow shaft of `length` along +x with its head.
StrokeResult oneWayShape(float length, const OneWayArrowLineAttributes& a, float s)
{
    const vector2r points[2] = {{0.0f, 0.0f}, {length, 0.0f}};
    const float width = s * a.lineWidth;
    const float headLength = s * a.arrowLength;
    const float headWidth = s * a.arrowWidth;
    const float chord = s * a.lineWidth * tmmath::hardfloat::real32_t::Half;
    StrokeResult shape;
    strokePolyline(shape, points, &width, &headLength, &headWidth, 0, 2, &chord, 0, 2);
    return shape;
}

} // namespace

PolylineRecord measurePolyline(const std::vector<vector2r>& points)
{
    PolylineRecord line;
    if (points.size() < 2)
        return line;
    line.segments.reserve(points.size() - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const vector2r p = points[i];
        const vector2r q = points[i + 1];
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        const float reciprocal = length == 0.0f ? tmmath::hardfloat::real32_t::Max : 1.0f / length;
        line.segments.push_back({p.x, p.y, q.x, q.y, dx * reciprocal, dy * reciprocal, length});
        line.length += length;
        widenBounds(line.bounds, p.x, p.y);
    }
    widenBounds(line.bounds, points.back().x, points.back().y);
    return line;
}

bool polylineVisible(const PolylineRecord& line, const tmmath::trapezium<tmmath::hardfloat::real32_t>& view)
{
    const tmmath::rect2r& b = line.bounds;
    const tmmath::rect2r& v = view.bounds;
    if (b.minX > v.maxX || b.maxX < v.minX || b.minY > v.maxY || b.maxY < v.minY)
        return false;
    const vector2r* q = view.corners;
    if (q[0].x >= b.minX && q[0].x <= b.maxX && q[0].y >= b.minY && q[0].y <= b.maxY)
        return true;
    const vector2r corner{b.minX, b.minY};
    if (insideTriangle(corner, q[0], q[1], q[2]) || insideTriangle(corner, q[1], q[2], q[3]))
        return true;
    const vector2r box[4] = {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (segmentsCross(q[i], q[(i + 1) % 4], box[j], box[(j + 1) % 4]))
                return true;
    return false;
}

void placeOneWayArrows(const PolylineRecord& line, const OneWayArrowLineAttributes& a, float s,
                       std::vector<ArrowPlacement>& placements)
{
    const std::vector<SegmentRecord>& seg = line.segments;
    const std::size_t n = seg.size();
    if (n == 0)
        return;
    const float arrow = s * a.arrowStep;
    const float straightRoom = 1.25f * arrow;
    const float delta = a.arrowDelta != 0.0f ? a.arrowDelta : a.arrowLength + a.arrowStep;
    const float cos30 = 0.8660254f;
    float remaining = line.length;
    float gap = a.arrowStart;
    std::size_t l = 0;
    float r = seg[0].length;
    for (;;) {
        remaining -= gap;
        if (!(remaining >= a.arrowStart + arrow))
            return;
        float debt = 0.0f;
        while (gap > 0.0f && l < n) {
            if (r > gap) {
                r -= gap;
                gap = 0.0f;
            } else {
                gap -= r;
                if (++l < n)
                    r = seg[l].length;
            }
        }
        bool placed = false;
        while (l < n && !placed) {
            const SegmentRecord& c = seg[l];
            const vector2r p{c.endX - c.directionX * r, c.endY - c.directionY * r};
            ArrowPlacement at{p.x, p.y, c.directionX, c.directionY, 1.0f};
            if (straightRoom <= r) {
                placed = true;
            } else if (r < arrow) {
                float need = arrow - r;
                bool found = false;
                vector2r e{};
                for (std::size_t m = l + 1; m < n; ++m) {
                    if (seg[m - 1].directionX * seg[m].directionX + seg[m - 1].directionY * seg[m].directionY < cos30)
                        break;
                    if (need < seg[m].length) {
                        e = {seg[m].startX + seg[m].directionX * need, seg[m].startY + seg[m].directionY * need};
                        found = true;
                        break;
                    }
                    need -= seg[m].length;
                }
                if (found) {
                    const float chord = std::sqrt((e.x - p.x) * (e.x - p.x) + (e.y - p.y) * (e.y - p.y));
                    at.directionX = chord == 0.0f ? 0.0f : (e.x - p.x) / chord;
                    at.directionY = chord == 0.0f ? 0.0f : (e.y - p.y) / chord;
                    at.chordRatio = arrow == 0.0f ? 0.0f : chord / arrow;
                    placed = at.chordRatio >= tmmath::hardfloat::real32_t::Cos45;
                }
            }
            if (placed) {
                placements.push_back(at);
                gap = std::max(delta + debt, straightRoom);
            } else {
                remaining -= r;
                debt -= r;
                if (++l < n)
                    r = seg[l].length;
            }
        }
        if (!placed || !(gap > 0.0f))
            return;
    }
}

OneWayArrowGeometry buildOneWayArrows(const std::vector<ArrowPlacement>& placements,
                                      const OneWayArrowLineAttributes& a, float s)
{
    OneWayArrowGeometry g;
    if (placements.empty())
        return g;
    const float arrow = s * a.arrowStep;
    const StrokeResult shape = oneWayShape(arrow, a, s);
    const std::uint32_t v = shape.vertexCount;
    const std::uint32_t t = shape.triangleIndexCount;
    const std::uint32_t o = shape.outlineIndexCount;
    if (v == 0 || t == 0 || o == 0)
        return g;
    const std::size_t count = std::min<std::size_t>(placements.size(), 65536 / v);
    g.vertices.reserve(count * v);
    for (std::size_t k = 0; k < count; ++k) {
        const ArrowPlacement& p = placements[k];
        StrokeResult bent;
        const StrokeResult* use = &shape;
        if (p.chordRatio != 1.0f && arrow * p.chordRatio >= s * a.arrowLength) {
            bent = oneWayShape(arrow * p.chordRatio, a, s);
            if (bent.vertexCount == v)
                use = &bent;
        }
        for (std::uint32_t i = 0; i < v; ++i) {
            const vector2r q = use->vertices[i];
            g.vertices.push_back({p.directionX * q.x - p.directionY * q.y + p.x,
                                  p.directionX * q.y + p.directionY * q.x + p.y});
        }
        const auto base = static_cast<std::uint32_t>(k * v);
        for (std::uint32_t j = 0; j < t; ++j)
            g.triangles.push_back(static_cast<std::uint16_t>(base + shape.triangles[j]));
        for (std::uint32_t j = 0; j < o; ++j) {
            g.outlines.push_back(static_cast<std::uint16_t>(base + shape.outline[j]));
            g.outlines.push_back(static_cast<std::uint16_t>(base + shape.outline[(j + 1) % o]));
        }
    }
    return g;
}

} // namespace tme
