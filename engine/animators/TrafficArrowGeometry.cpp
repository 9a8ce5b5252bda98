#include "engine/animators/TrafficArrowGeometry.h"

#include "engine/animators/PrimitivePoints.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace tme {

using namespace tmrender;
using tmmath::vector2r;

namespace {

// Closer points do not start a new segment.
constexpr double traffic_point_tolerance = 0.002;
// Bounds the pieces cut from one strip, far beyond what the vertex budget lets through.
constexpr std::uint32_t traffic_piece_limit = 2 * traffic_vertex_budget;

float pointDistance(const vector2r& p, const vector2r& q)
{
    const float dx = q.x - p.x;
    const float dy = q.y - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

float polylineLength(const std::vector<vector2r>& points)
{
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += pointDistance(points[i - 1], points[i]);
    return length;
}

std::uint16_t* adoptIndices(std::unique_ptr<std::uint16_t[]>& indices, std::uint32_t count, std::uint32_t base)
{
    for (std::uint32_t i = 0; i < count; ++i)
        indices[i] = std::uint16_t(indices[i] + base);
    return indices.release();
}

} // namespace

TrafficLinePrimitiveEnumerator::TrafficLinePrimitiveEnumerator(
    const SVertexStream* source, const boost::shared_ptr<const ArrowLineAttributes>& attributes)
    : source_(source), attributes_(attributes)
{
}

TrafficLinePrimitiveEnumerator::~TrafficLinePrimitiveEnumerator() = default;

bool TrafficLinePrimitiveEnumerator::visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&)
{
    if (primitive.mode != LineStrip || primitive.indexKind == Indices32 || !source_ || !attributes_)
        return true;
    if (!readPrimitivePoints(*source_, primitive, points_))
        return true;
    addStrip(points_);
    return true;
}

void TrafficLinePrimitiveEnumerator::cut(float length)
{
    piece_.clear();
    if (!(length > 0.0f))
        return;
    piece_.push_back(walker_);
    const std::vector<vector2r>& points = *strip_;
    while (next_ < points.size()) {
        const vector2r q = points[next_];
        const float h = pointDistance(walker_, q);
        if (double(h) >= traffic_point_tolerance) {
            if (length < h) {
                walker_ = {walker_.x + (q.x - walker_.x) / h * length, walker_.y + (q.y - walker_.y) / h * length};
                piece_.push_back(walker_);
                return;
            }
            walker_ = q;
            piece_.push_back(q);
            length -= h;
        }
        ++next_;
    }
}

void TrafficLinePrimitiveEnumerator::addStrip(const std::vector<vector2r>& points)
{
    const ArrowLineAttributes& a = *attributes_;
    if (points.size() < 2)
        return;
    const float length = polylineLength(points);
    const float period = a.step + a.delta;
    int startKind = a.startingType;
    int endKind = a.endingType;
    float pieceLength;
    if (!(period > 0.0f)) {
        // No usable period: one arrow over the whole strip.
        pieceLength = length;
        endKind = startKind;
    } else if (length > period) {
        const float quotient = length / period;
        const float count = float(std::floor(double(quotient) + 0.5));
        pieceLength = (count == 0.0f ? 0.0f : length / count) - a.delta;
    } else if (length - a.delta < 2.0f * a.length) {
        pieceLength = length;
        endKind = startKind;
    } else {
        pieceLength = length - a.delta;
    }
    if (!(pieceLength > 0.0f) || !std::isfinite(pieceLength))
        return;

    strip_ = &points;
    walker_ = points[0];
    next_ = 1;
    const float chord = 0.5f * a.width;
    cut(pieceLength);
    for (std::uint32_t pieces = 0; piece_.size() >= 2 && pieces < traffic_piece_limit; ++pieces) {
        if (polylineLength(piece_) > pieceLength * 0.5f) {
            StrokeResult stroke;
            strokePolyline(stroke, piece_.data(), &a.width, &a.length, &a.arrowWidth, 0,
                           std::uint32_t(piece_.size()), &chord, startKind, endKind);
            if (stroke.vertexCount > 1)
                record(stroke);
        }
        if (a.delta != 0.0f)
            cut(a.delta);
        cut(pieceLength);
    }
    strip_ = nullptr;
}

void TrafficLinePrimitiveEnumerator::record(StrokeResult& stroke)
{
    if (std::uint64_t(vertexCount_) + stroke.vertexCount > traffic_vertex_budget)
        return; // the node's arrows would wrap the 16-bit vertex numbers
    auto arrow = boost::make_shared<TrafficPrimitiveData>();
    arrow->colorSlot = std::int32_t(2 * arrows.size());
    arrow->firstPoint = piece_.front();
    arrow->lastPoint = piece_.back();
    arrow->bounds = {tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max,
                     -tmmath::hardfloat::real32_t::Max, -tmmath::hardfloat::real32_t::Max};
    for (const vector2r& p : piece_) {
        arrow->bounds.minX = std::min(arrow->bounds.minX, p.x);
        arrow->bounds.minY = std::min(arrow->bounds.minY, p.y);
        arrow->bounds.maxX = std::max(arrow->bounds.maxX, p.x);
        arrow->bounds.maxY = std::max(arrow->bounds.maxY, p.y);
    }
    if (stroke.outlineIndexCount != 0) {
        auto* border = new CPrimitiveRenderNode(LineLoop, adoptIndices(stroke.outline, stroke.outlineIndexCount, vertexCount_),
                                                stroke.outlineIndexCount, false);
        border->colorIndex = arrow->colorSlot + 1;
        renderNodes.push_back(border);
    }
    if (stroke.triangleIndexCount != 0) {
        auto* body = new CPrimitiveRenderNode(Triangles, adoptIndices(stroke.triangles, stroke.triangleIndexCount, vertexCount_),
                                              stroke.triangleIndexCount, false);
        body->colorIndex = arrow->colorSlot;
        renderNodes.push_back(body);
    }
    arrow->firstVertex = vertexCount_;
    arrow->endVertex = vertexCount_ + stroke.vertexCount;
    arrows.push_back(arrow);
    geometries_.emplace_back(stroke.vertices.get(), stroke.vertices.get() + stroke.vertexCount);
    vertexCount_ += stroke.vertexCount;
}

void TrafficLinePrimitiveEnumerator::rebaseColorSlots(std::int32_t base)
{
    for (const boost::shared_ptr<TrafficPrimitiveData>& arrow : arrows)
        arrow->colorSlot += base;
    for (CPrimitiveRenderNode* node : renderNodes)
        node->colorIndex += base;
}

std::vector<float> TrafficLinePrimitiveEnumerator::vertices() const
{
    std::vector<float> out;
    out.reserve(std::size_t(vertexCount_) * 3);
    for (const std::vector<vector2r>& geometry : geometries_)
        for (const vector2r& p : geometry) {
            out.push_back(p.x);
            out.push_back(p.y);
            out.push_back(0.0f);
        }
    return out;
}

} // namespace tme
