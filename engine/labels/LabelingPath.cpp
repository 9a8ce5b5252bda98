#include "engine/labels/LabelingPath.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/render/CVertexRenderNode.h"
#include "engine/scene/CAlphaColorRenderNode.h"

#include <algorithm>
#include <cmath>

namespace tme {
namespace tmrender {
namespace labeling {

using tmmath::vector2r;
using real = tmmath::hardfloat::real32_t;

namespace {

constexpr float sharp_joint_cosine = 0.8660254f; // cos 30 degrees
// Bounds every search along a run; far beyond any label that fits on a screen.
constexpr int search_step_limit = 4096;

vector2r along(const vector2r& p, const vector2r& d, float distance)
{
    return {p.x + d.x * distance, p.y + d.y * distance};
}

// The unit direction from p to q; `fallback` for a zero-length segment.
vector2r directionOf(const vector2r& p, const vector2r& q, const vector2r& fallback)
{
    const float length = distanceBetween(p, q);
    if (!(length > 0.0f))
        return fallback;
    return {(q.x - p.x) / length, (q.y - p.y) / length};
}

vector2r vertexAt(const float* vertices, int stride, int i)
{
    const float* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(vertices) + std::size_t(i) * stride);
    return {p[0], p[1]};
}

void pushSegment(CPolylineData& run, const vector2r& p, const vector2r& q, const vector2r& d)
{
    const float length = distanceBetween(p, q);
    run.runPoints.push_back(p);
    run.directions.push_back(d);
    run.lengths.push_back(length);
    run.segments.push_back({{(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f}, {(q.x - p.x) * 0.5f, (q.y - p.y) * 0.5f}});
    run.runLength += length;
}

void popSegment(CPolylineData& run)
{
    run.runLength -= run.lengths.back();
    run.runPoints.pop_back();
    run.directions.pop_back();
    run.lengths.pop_back();
    run.segments.pop_back();
}

// The length of the path from vertex `from` to its end.
float restOfPath(const float* vertices, int stride, int count, int from)
{
    float rest = 0.0f;
    for (int i = from + 1; i < count; ++i)
        rest += distanceBetween(vertexAt(vertices, stride, i - 1), vertexAt(vertices, stride, i));
    return rest;
}

void setBendFlags(CPolylineData& run)
{
    const std::size_t segments = run.segments.size();
    const float window = std::max(0.0f, run.height / 2.0f);
    run.bendFlags.assign(segments + 1, 0);
    std::size_t first = 0;
    for (std::size_t i = 1; i < segments; ++i) {
        const vector2r& di = run.directions[i];
        for (std::size_t j = first; j < i; ++j) {
            const vector2r& dj = run.directions[j];
            if (dj.x * di.x + dj.y * di.y < sharp_joint_cosine) {
                run.bendFlags[i - 1] = 1;
                break;
            }
        }
        float total = 0.0f;
        for (std::size_t j = first; j <= i; ++j)
            total += run.lengths[j];
        if (total > window || i - first + 1 > 3)
            ++first;
    }
}

} // namespace

void CPolylineData::clear()
{
    bendFlags.clear();
    runPoints.clear();
    runLength = 0.0f;
    bandPoints.clear();
    segments.clear();
    bandEdges.clear();
    bandBounds = {0, 0, 0, 0};
    firstIndex = 0;
    startOffset = 0.0f;
    startDistance = 0.0f;
    directions.clear();
    lengths.clear();
}

void CPolylineData::buildBand()
{
    float up = height / 2.0f;
    float down = height / 2.0f;
    if (verticalAlignment == 0) {
        up = 0.0f;
        down = height;
    } else if (verticalAlignment == 2) {
        up = height;
        down = 0.0f;
    }
    const std::size_t n = runPoints.size();
    bandPoints.resize(2 * n);
    for (std::size_t k = 0; k < n; ++k) {
        const vector2r& d = directions[k];
        const vector2r normal = {-d.y, d.x};
        bandPoints[k] = along(runPoints[k], normal, up);
        bandPoints[2 * n - 1 - k] = along(runPoints[k], normal, -down);
    }
    bandEdges.clear();
    if (n == 0)
        return;
    const vector2r& lowerFirst = bandPoints[2 * n - 1];
    const vector2r& lowerLast = bandPoints[n];
    bandEdges.push_back(SOutlineEdge::between(lowerFirst, bandPoints[0]));
    for (std::size_t k = 0; k + 1 < n; ++k)
        bandEdges.push_back(SOutlineEdge::between(bandPoints[k], bandPoints[k + 1]));
    bandEdges.push_back(SOutlineEdge::between(bandPoints[n - 1], lowerLast));
    for (std::size_t k = n; k + 1 < 2 * n; ++k)
        bandEdges.push_back(SOutlineEdge::between(bandPoints[k], bandPoints[k + 1]));
    bandBounds = {real::Max, real::Max, -real::Max, -real::Max};
    for (const vector2r& p : bandPoints) {
        bandBounds.minX = std::min(bandBounds.minX, p.x);
        bandBounds.minY = std::min(bandBounds.minY, p.y);
        bandBounds.maxX = std::max(bandBounds.maxX, p.x);
        bandBounds.maxY = std::max(bandBounds.maxY, p.y);
    }
}

void CPolylineData::outline(SConvexOutline& out) const
{
    if (bandPoints.empty()) {
        out.clear();
        return;
    }
    out.view(bandPoints.data(), std::uint32_t(bandPoints.size()), &bandBounds, bandEdges.data(),
             std::uint32_t(bandEdges.size()));
}

bool fitRun(CPolylineData& run, const float* vertices, int stride, int count, const vector2r& size,
            std::int32_t verticalAlignment, const SConvexOutline& area, float trim)
{
    run.clear();
    run.height = size.y;
    run.verticalAlignment = verticalAlignment;
    if (!vertices || count < 2 || stride < int(2 * sizeof(float)))
        return false;
    run.runPoints.reserve(std::size_t(count));
    run.directions.reserve(std::size_t(count));
    run.lengths.reserve(std::size_t(count));
    run.segments.reserve(std::size_t(count));
    run.bandPoints.reserve(2 * std::size_t(count));
    run.bandEdges.reserve(2 * std::size_t(count));
    run.bendFlags.reserve(std::size_t(count));
    const float trimLength = trim > 0.0f ? trim : 0.0f;
    float t = trimLength;
    vector2r fallback = {1.0f, 0.0f};
    vector2r p = vertexAt(vertices, stride, 0);
    vector2r end = p;
    bool taken = false;
    const auto take = [&](const vector2r& a, const vector2r& b) {
        const vector2r d = directionOf(a, b, fallback);
        fallback = d;
        pushSegment(run, a, b, d);
        end = b;
        taken = true;
    };
    if (run.mode != 1) {
        for (int i = 1; i < count; ++i) {
            const vector2r q = vertexAt(vertices, stride, i);
            take(p, q);
            p = q;
        }
    } else {
        float s = trimLength;
        bool started = false;
        bool pInside = pointInside(area, p);
        for (int i = 1; i < count; ++i) {
            const vector2r vertexP = vertexAt(vertices, stride, i - 1);
            const vector2r q = vertexAt(vertices, stride, i);
            const bool qInside = pointInside(area, q);
            vector2r a = p;
            vector2r b = q;
            bool last = false;
            if (started) {
                if (!pInside) {
                    run.clear();
                    return false;
                }
                if (!qInside) {
                    clipSegmentStart(area, b, a);
                    t -= distanceBetween(b, q) + restOfPath(vertices, stride, count, i);
                    last = true;
                }
                take(a, b);
                if (last)
                    break;
                p = q;
                pInside = qInside;
                continue;
            }
            if (!pInside && qInside) {
                clipSegmentStart(area, a, b);
                s -= distanceBetween(p, a);
            } else if (pInside && !qInside) {
                clipSegmentStart(area, b, a);
                t -= distanceBetween(b, q) + restOfPath(vertices, stride, count, i);
                last = true;
            } else if (!pInside && !qInside) {
                if (clipSegment(area, a, b)) {
                    s -= distanceBetween(p, a);
                    t -= distanceBetween(b, q) + restOfPath(vertices, stride, count, i);
                    last = true;
                } else {
                    s -= distanceBetween(a, b);
                    s = std::max(s, 0.0f);
                    p = q;
                    pInside = qInside;
                    continue;
                }
            }
            s = std::max(s, 0.0f);
            const float length = distanceBetween(a, b);
            if (s > 0.0f && length <= s) {
                s -= length;
                if (last)
                    break;
                p = q;
                pInside = qInside;
                continue;
            }
            a = along(a, directionOf(a, b, fallback), s);
            s = 0.0f;
            run.firstIndex = std::uint32_t(i - 1);
            run.startOffset = distanceBetween(vertexP, a);
            started = true;
            take(a, b);
            if (last)
                break;
            p = q;
            pInside = qInside;
        }
    }
    // The end trim.
    while (t > 0.0f && !run.segments.empty()) {
        const float length = run.lengths.back();
        if (length <= t) {
            t -= length;
            end = run.runPoints.back();
            popSegment(run);
            continue;
        }
        end = along(end, run.directions.back(), -t);
        run.runLength -= t;
        run.lengths.back() -= t;
        const vector2r& a = run.runPoints.back();
        run.segments.back() = {{(a.x + end.x) * 0.5f, (a.y + end.y) * 0.5f}, {(end.x - a.x) * 0.5f, (end.y - a.y) * 0.5f}};
        t = 0.0f;
    }
    if (!taken || run.segments.empty() || (run.mode != 1 && run.runLength < size.x)) {
        run.clear();
        return false;
    }
    run.runPoints.push_back(end);
    run.directions.push_back(run.directions.back());
    run.buildBand();
    setBendFlags(run);
    return true;
}

bool bandAt(CPolylineData& band, const CPolylineData& run, const vector2r& size, float offset, float largestStart)
{
    band.clear();
    band.runLength = size.x;
    band.height = size.y;
    band.verticalAlignment = run.verticalAlignment;
    const float w = size.x;
    if (!(offset >= 0.0f) || (run.mode == 1 && offset + w > run.runLength))
        return false;
    const std::size_t segments = run.segments.size();
    std::size_t k = 0;
    float reached = 0.0f; // distance of run point k along the run
    while (k < segments && reached + run.lengths[k] <= offset && k + 1 < segments) {
        reached += run.lengths[k];
        ++k;
    }
    if (k >= segments || offset > reached + run.lengths[k])
        return false;
    band.firstIndex = std::uint32_t(k);
    band.startOffset = offset - reached;
    band.startDistance = offset;
    band.runPoints.push_back(along(run.runPoints[k], run.directions[k], band.startOffset));
    band.directions.push_back(run.directions[k]);
    float covered = 0.0f;
    float pieceStart = band.startOffset;
    for (std::size_t j = k; j < segments; ++j) {
        const float remaining = run.lengths[j] - pieceStart;
        const vector2r from = along(run.runPoints[j], run.directions[j], pieceStart);
        pieceStart = 0.0f;
        if (covered + remaining >= w) {
            band.runPoints.push_back(along(from, run.directions[j], w - covered));
            band.directions.push_back(run.directions[j]);
            band.lengths.push_back(w - covered);
            covered = w;
            break;
        }
        covered += remaining;
        band.lengths.push_back(remaining);
        reached += run.lengths[j];
        const std::size_t p = j + 1;
        if (p < segments && run.bendFlags[p - 1]) {
            if (reached > largestStart)
                return false;
            band.clear();
            band.runLength = w;
            band.height = size.y;
            band.verticalAlignment = run.verticalAlignment;
            band.firstIndex = std::uint32_t(p);
            band.startDistance = reached;
            covered = 0.0f;
        }
        band.runPoints.push_back(run.runPoints[p]);
        band.directions.push_back(p < segments ? run.directions[p] : run.directions[j]);
    }
    if (band.runPoints.size() < 2 || (run.mode == 1 && covered < w))
        return false;
    band.buildBand();
    return true;
}

bool fits(CPolylineData& band, const CPolylineData& run, const vector2r& size, float offset)
{
    if (!(run.runLength - size.x > offset))
        return false;
    return bandAt(band, run, size, offset, run.runLength - size.x + 0.00001f);
}

void extendBand(CPolylineData& band, float extension)
{
    if (band.runPoints.size() < 2 || extension == 0.0f || !std::isfinite(extension))
        return;
    band.runPoints.front() = along(band.runPoints.front(), band.directions.front(), -extension);
    band.runPoints.back() = along(band.runPoints.back(), band.directions.back(), extension);
    band.buildBand();
}

CDirectionalObject::CDirectionalObject(IObject* labelSource, int mode)
    : CObject(labelSource), labelBand(mode), fittedRun(mode), layoutMode(mode)
{
}

void CDirectionalObject::refresh(IObject* labelSource, const SConvexOutline& usable)
{
    pathParameter = labelSource->getPathParameter();
    trimLength = labelSource->getPathTrimLength();
    bandExtension = labelSource->getBandExtension();
    usableArea.copyFrom(usable);
}

void CDirectionalObject::update(const SPlacementContext& context, const SConvexOutline& root)
{
    CObject::update(context, root);
    labelOutline.clear();
    reachOutline.clear();
    const float w = size.x;
    if (!(w > 0.0f) || !(size.y >= 0.0f) || !std::isfinite(w) || !std::isfinite(size.y)) {
        fail();
        return;
    }
    int components = 0;
    int stride = 0;
    int count = 0;
    const float* vertices = source->getAnchorVertices(&components, &stride, &count);
    if (components < 2 || stride < components * int(sizeof(float)) ||
        !fitRun(fittedRun, vertices, stride, count, size, source->getVerticalAlignment(), usableArea, trimLength)) {
        fail();
        return;
    }
    fittedRun.outline(reachOutline);
    if (layoutMode != 1) {
        offset = 0.0f;
        if (!fits(labelBand, fittedRun, size, offset)) {
            fail();
            return;
        }
    } else {
        const float d = fittedRun.runLength / 2.0f - w / 2.0f;
        offset = d;
        if (!fits(labelBand, fittedRun, size, offset)) {
            if (!fits(labelBand, fittedRun, size, 0.0f)) {
                fail();
                return;
            }
            float lo = 0.0f;
            float mid = d / 2.0f;
            for (int step = 0; step < search_step_limit; ++step) {
                if (!fits(labelBand, fittedRun, size, mid) || 0.2f * w >= d - lo)
                    break;
                lo = mid;
                mid = (mid + d) / 2.0f;
            }
            offset = lo;
            fits(labelBand, fittedRun, size, offset);
        }
    }
    extendBand(labelBand, bandExtension);
    labelBand.outline(labelOutline);
}

bool CDirectionalObject::bandFor(float at, SConvexOutline& out)
{
    if (!fits(labelBand, fittedRun, size, at))
        return false;
    extendBand(labelBand, bandExtension);
    labelBand.outline(out);
    return true;
}

bool CDirectionalObject::showHere()
{
    labelBand.outline(labelOutline);
    place();
    source->confirmShown();
    return true;
}

bool CDirectionalObject::retry()
{
    if (fittedRun.runLength == 0.0f)
        return false;
    SConvexOutline candidate;
    if (!bandFor(offset, candidate))
        return false;
    if (!hasShownOverlap(candidate))
        return showHere();
    const float step = 0.2f * size.x;
    bool backward = true;
    bool forward = true;
    for (int k = 0; (backward || forward) && k < search_step_limit; ++k) {
        if (backward) {
            const float at = offset - float(k) * step;
            if (bandFor(at, candidate)) {
                if (!hasShownOverlap(candidate)) {
                    offset = at;
                    return showHere();
                }
            } else if (at < 0.0f) {
                backward = false;
            }
        }
        if (forward) {
            const float at = offset + float(k) * step;
            if (bandFor(at, candidate)) {
                if (!hasShownOverlap(candidate)) {
                    offset = at;
                    return showHere();
                }
            } else {
                forward = false;
            }
        }
    }
    return false;
}

void CDirectionalObject::drawDebug(CAlphaColorRenderNode& overlay) const
{
    CObject::drawDebug(overlay);
    const std::vector<vector2r>& points = fittedRun.runPoints;
    if (points.empty())
        return;
    const float r = 0.1f * size.y;
    std::vector<vector2r> squares;
    squares.reserve(4 * points.size());
    for (const vector2r& p : points) {
        squares.push_back({p.x + r, p.y + r});
        squares.push_back({p.x + r, p.y - r});
        squares.push_back({p.x - r, p.y - r});
        squares.push_back({p.x - r, p.y + r});
    }
    auto* vertices = new CVertexRenderNode(reinterpret_cast<std::uint8_t*>(squares.data()),
                                           std::uint32_t(squares.size()), 0, true);
    for (std::size_t k = 0; k < fittedRun.bendFlags.size() && k < points.size(); ++k) {
        const std::uint16_t base = std::uint16_t(4 * k);
        const bool sharp = fittedRun.bendFlags[k] != 0;
        const std::uint16_t corners[4] = {base, std::uint16_t(base + 1), std::uint16_t(base + (sharp ? 3 : 2)),
                                          std::uint16_t(base + (sharp ? 2 : 3))};
        auto* square = new CPrimitiveRenderNode(LineLoop, corners, 4, true);
        square->colorIndex = 1;
        vertices->pushBack(square);
    }
    overlay.pushBack(vertices);
}

std::pair<std::int32_t, float> CDirectionalObject::position() const
{
    const std::int32_t index = std::int32_t(labelBand.firstIndex + fittedRun.firstIndex);
    const float at = labelBand.startOffset + (labelBand.firstIndex == 0 ? fittedRun.startOffset : 0.0f);
    return {index, at};
}

} // namespace labeling
} // namespace tmrender
} // namespace tme
