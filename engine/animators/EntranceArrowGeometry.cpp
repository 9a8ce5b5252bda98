#include "engine/animators/EntranceArrowGeometry.h"

#include "engine/data/SharedStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tme {

using tmmath::vector2r;

namespace {

vector2r arrowAdd(const vector2r& a, const vector2r& b) { return {a.x + b.x, a.y + b.y}; }
vector2r arrowSub(const vector2r& a, const vector2r& b) { return {a.x - b.x, a.y - b.y}; }
vector2r arrowMul(const vector2r& a, float k) { return {a.x * k, a.y * k}; }
vector2r arrowNeg(const vector2r& a) { return {-a.x, -a.y}; }
// The left normal L(d).
vector2r arrowLeft(const vector2r& d) { return {-d.y, d.x}; }

vector2r arrowNormalise(const vector2r& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    if (length == 0.0f)
        return arrowMul(v, tmmath::hardfloat::real32_t::Max);
    const float reciprocal = 1.0f / length;
    if (reciprocal == 0.0f)
        return {0.0f, 0.0f};
    return arrowMul(v, reciprocal);
}

// One ribbon vertex before output: its offset, path point and side.
struct RibbonVertex
{
    vector2r offset;
    std::uint16_t point;
    bool left;
};

// The two vertices that square off an end one half-width beyond it (right side first), for the
// path direction `e` at that end.
int squareCap(bool atEnd, const vector2r& e, std::uint16_t point, std::vector<RibbonVertex>& vertices,
              std::vector<std::size_t>& strip)
{
    const vector2r along = atEnd ? e : arrowNeg(e);
    const vector2r l = arrowLeft(e);
    vertices.push_back({arrowSub(along, l), point, false});
    strip.push_back(vertices.size() - 1);
    vertices.push_back({arrowAdd(along, l), point, true});
    strip.push_back(vertices.size() - 1);
    return 2;
}

// Position of vertex `index` of a stream, or false when it passes the stream's vertex count.
bool arrowStreamPoint(const tmrender::SVertexStream& stream, std::uint64_t index, vector2r& out)
{
    if (!stream.data || index >= stream.count || stream.stride < 8)
        return false;
    float xy[2];
    std::memcpy(xy, stream.data + index * stream.stride, sizeof xy);
    out = {xy[0], xy[1]};
    return true;
}

// Whether segment p → p + r crosses segment q → q + s (both parameters in [0, 1]).
bool arrowCrossing(const vector2r& p, const vector2r& r, const vector2r& q, const vector2r& s,
                   vector2r& at)
{
    const float denominator = r.x * s.y - r.y * s.x;
    if (denominator == 0.0f)
        return false;
    const vector2r qp = arrowSub(q, p);
    const float t = (qp.x * s.y - qp.y * s.x) / denominator;
    const float u = (qp.x * r.y - qp.y * r.x) / denominator;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    at = arrowAdd(p, arrowMul(r, t));
    return true;
}

// Moves the shaft's side end `shaftVertex` and the head border vertices of `half` (in order from
// the neck towards the tip) before the first head edge that the shaft edge's continuation
// crosses onto that crossing.
void joinShaftToHead(std::vector<vector2r>& offsets, std::uint16_t shaftVertex,
                     const std::vector<std::uint16_t>& half, const vector2r& d)
{
    const vector2r v = offsets[shaftVertex];
    const vector2r reach = arrowMul(d, 10.0f);
    for (std::size_t j = 0; j + 1 < half.size(); ++j) {
        const vector2r a = offsets[half[j]];
        vector2r at{};
        if (!arrowCrossing(v, reach, a, arrowSub(offsets[half[j + 1]], a), at))
            continue;
        offsets[shaftVertex] = at;
        for (std::size_t k = 0; k <= j; ++k)
            offsets[half[k]] = at;
        return;
    }
}

void appendHeadWithoutBorder(WideArrowGeometry& result, std::vector<std::uint16_t>& left,
                             std::vector<std::uint16_t>& right, const vector2r& tip,
                             const vector2r& wingLeft, const vector2r& wingRight,
                             const vector2r& cornerRight, std::uint16_t lastPoint)
{
    const std::size_t base = result.offsets.size();
    for (const vector2r& v : {tip, wingLeft, tip, tip, cornerRight, wingRight}) {
        result.offsets.push_back(v);
        result.pointIndex.push_back(lastPoint);
    }
    left.push_back(static_cast<std::uint16_t>(base + 1));
    left.push_back(static_cast<std::uint16_t>(base + 2));
    right.push_back(static_cast<std::uint16_t>(base + 5));
    right.push_back(left.back());
}

void appendBorderedHead(WideArrowGeometry& result, std::vector<std::uint16_t>& left,
                        std::vector<std::uint16_t>& right, const std::vector<vector2r>& headPath,
                        const vector2r& base, float c, const vector2r& d, std::uint16_t lastPoint)
{
    const ArrowStroke head = strokePath(headPath);
    if (head.left.empty())
        return;
    const std::size_t shift = result.offsets.size();
    std::vector<bool> inner(head.offsets.size(), false);
    for (std::uint16_t i : head.right)
        inner[i] = true;
    for (std::size_t i = 0; i < head.offsets.size(); ++i) {
        const vector2r grown = arrowAdd(headPath[head.pointIndex[i]], arrowMul(head.offsets[i], c));
        result.offsets.push_back(inner[i] ? base : grown);
        result.pointIndex.push_back(lastPoint);
    }
    auto shifted = [shift](std::uint16_t i) { return static_cast<std::uint16_t>(shift + i); };
    const std::size_t middle = head.left.size() / 2;
    std::vector<std::uint16_t> towardsTipLeft;
    for (std::size_t k = 0; k <= middle; ++k)
        towardsTipLeft.push_back(shifted(head.left[k]));
    std::vector<std::uint16_t> towardsTipRight;
    for (std::size_t k = head.left.size(); k-- > middle;)
        towardsTipRight.push_back(shifted(head.left[k]));
    joinShaftToHead(result.offsets, left.back(), towardsTipLeft, d);
    joinShaftToHead(result.offsets, right.back(), towardsTipRight, d);
    left.insert(left.end(), towardsTipLeft.begin(), towardsTipLeft.end());
    right.insert(right.end(), towardsTipRight.begin(), towardsTipRight.end() - 1);
}

} // namespace

void WideArrowGeometry::clear()
{
    offsets.clear();
    pointIndex.clear();
    outline.clear();
    sourceIndices.clear();
}

void roundJoinArc(const vector2r& from, const vector2r& to, std::vector<vector2r>& out)
{
    vector2r arc[9];
    arc[0] = from;
    arc[8] = to;
    for (int span = 8; span > 1; span /= 2)
        for (int k = span / 2; k < 8; k += span)
            arc[k] = arrowNormalise(arrowAdd(arc[k - span / 2], arc[k + span / 2]));
    out.insert(out.end(), arc, arc + 9);
}

ArrowStroke strokePath(const std::vector<vector2r>& points)
{
    ArrowStroke stroke;
    const std::size_t n = points.size();
    if (n < 2)
        return stroke;
    std::vector<vector2r> directions;
    for (std::size_t i = 0; i + 1 < n; ++i)
        directions.push_back(arrowNormalise(arrowSub(points[i + 1], points[i])));

    std::vector<RibbonVertex> vertices;
    std::vector<std::size_t> strip;
    squareCap(false, directions.front(), 0, vertices, strip);
    for (std::size_t k = 1; k + 1 < n; ++k) {
        const vector2r u = directions[k - 1];
        const vector2r v = directions[k];
        const float cross = u.x * v.y - u.y * v.x;
        const float dot = u.x * v.x + u.y * v.y;
        if (std::fabs(cross) < 1e-6f || dot < -0.99f)
            continue;
        const float m = std::sqrt(2.0f / (dot + 1.0f));
        const vector2r s = arrowNormalise(arrowAdd(u, v));
        const auto point = static_cast<std::uint16_t>(k);
        std::vector<vector2r> arc;
        const bool rightTurn = cross <= 0.0f;
        if (rightTurn)
            roundJoinArc(arrowLeft(u), arrowLeft(v), arc);
        else
            roundJoinArc(arrowNeg(arrowLeft(u)), arrowNeg(arrowLeft(v)), arc);
        const vector2r mitre = rightTurn ? arrowMul(vector2r{s.y, -s.x}, m) : arrowMul(vector2r{-s.y, s.x}, m);
        const std::size_t first = vertices.size();
        if (rightTurn) {
            vertices.push_back({mitre, point, false});
            for (const vector2r& a : arc)
                vertices.push_back({a, point, true});
            for (std::size_t i = 0; i < arc.size(); ++i) {
                strip.push_back(first);
                strip.push_back(first + 1 + i);
            }
        } else {
            for (const vector2r& a : arc)
                vertices.push_back({a, point, false});
            vertices.push_back({mitre, point, true});
            for (std::size_t i = 0; i < arc.size(); ++i) {
                strip.push_back(first + i);
                strip.push_back(first + arc.size());
            }
        }
    }
    squareCap(true, directions.back(), static_cast<std::uint16_t>(n - 1), vertices, strip);

    for (std::size_t entry : strip) {
        const RibbonVertex& v = vertices[entry];
        const auto index = static_cast<std::uint16_t>(stroke.offsets.size());
        stroke.offsets.push_back(v.offset);
        stroke.pointIndex.push_back(v.point);
        (v.left ? stroke.left : stroke.right).push_back(index);
    }
    return stroke;
}

void buildArrow(const std::vector<vector2r>& points, const EntranceArrowParameters& parameters,
                bool hasBorder, WideArrowGeometry& result)
{
    const std::size_t n = points.size();
    if (n < 2)
        return;
    const vector2r d = arrowNormalise(arrowSub(points[n - 1], points[n - 2]));
    const vector2r l = arrowLeft(d);
    const float inner = parameters.width - parameters.borderWidth;
    const float c = inner == 0.0f ? 0.0f : parameters.borderWidth / inner;

    ArrowStroke shaft = strokePath(points);
    result.offsets = std::move(shaft.offsets);
    result.pointIndex = std::move(shaft.pointIndex);
    std::vector<std::uint16_t>& left = shaft.left;
    std::vector<std::uint16_t>& right = shaft.right;

    const vector2r tip = arrowMul(d, -c);
    const vector2r base = arrowMul(d, -(c + 1.0f + parameters.tipHeightMultiplier));
    const vector2r wingBack = arrowSub(base, arrowMul(d, 1.0f + parameters.wingHeightMultiplier));
    const vector2r wingSide = arrowMul(l, 1.0f + parameters.wingWidthMultiplier);
    const vector2r wingLeft = arrowAdd(wingBack, wingSide);
    const vector2r wingRight = arrowSub(wingBack, wingSide);
    const vector2r cornerLeft = arrowAdd(base, l);
    const vector2r cornerRight = arrowSub(base, l);
    const auto lastPoint = static_cast<std::uint16_t>(n - 1);

    if (!hasBorder) {
        result.offsets[right.back()] = cornerRight;
        result.offsets[left.back()] = cornerLeft;
        appendHeadWithoutBorder(result, left, right, tip, wingLeft, wingRight, cornerRight, lastPoint);
    } else {
        const vector2r back = arrowMul(d, 2.0f * c);
        result.offsets[right.back()] = arrowSub(arrowSub(base, arrowMul(l, c + 1.0f)), back);
        result.offsets[left.back()] = arrowSub(arrowAdd(base, arrowMul(l, c + 1.0f)), back);
        appendBorderedHead(result, left, right, {cornerLeft, wingLeft, tip, wingRight, cornerRight}, base,
                           c, d, lastPoint);
    }

    result.outline.assign(left.begin(), left.end());
    result.outline.insert(result.outline.end(), right.rbegin(), right.rend());
    if (!left.empty())
        result.outline.push_back(left.front());
}

namespace {

void buildArrowOver(WideArrowGeometry& result, const tmrender::SVertexStream& stream,
                    std::uint32_t count, const EntranceArrowParameters& parameters, bool hasBorder,
                    std::uint64_t (*sourceOf)(const void*, std::uint32_t), const void* context)
{
    result.clear();
    std::vector<vector2r> points(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t source = sourceOf(context, i);
        if (!arrowStreamPoint(stream, source, points[i])) {
            result.clear();
            return;
        }
        result.sourceIndices.push_back(static_cast<std::uint16_t>(source));
    }
    buildArrow(points, parameters, hasBorder, result);
}

} // namespace

void buildArrowFromRange(WideArrowGeometry& result, const tmrender::SVertexStream& stream,
                         std::uint32_t first, std::uint32_t count,
                         const EntranceArrowParameters& parameters, bool hasBorder)
{
    buildArrowOver(result, stream, count, parameters, hasBorder,
                   [](const void* context, std::uint32_t i) {
                       return std::uint64_t{*static_cast<const std::uint32_t*>(context)} + i;
                   },
                   &first);
}

void buildArrowFromIndices(WideArrowGeometry& result, const tmrender::SVertexStream& stream,
                           const std::uint16_t* indices, std::uint32_t count,
                           const EntranceArrowParameters& parameters, bool hasBorder)
{
    buildArrowOver(result, stream, count, parameters, hasBorder,
                   [](const void* context, std::uint32_t i) {
                       return std::uint64_t{static_cast<const std::uint16_t*>(context)[i]};
                   },
                   indices);
}

} // namespace tme
