#include "engine/animators/PolylineStroker.h"

#include "engine/animators/StrokeScratch.h"

#include <boost/function.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tme {

using tmmath::vector2r;

namespace {

const float strokePi = 3.1415927f;

vector2r strokeAdd(const vector2r& a, const vector2r& b) { return {a.x + b.x, a.y + b.y}; }
vector2r strokeSub(const vector2r& a, const vector2r& b) { return {a.x - b.x, a.y - b.y}; }
vector2r strokeMul(const vector2r& a, float k) { return {a.x * k, a.y * k}; }
float strokeCross(const vector2r& a, const vector2r& b) { return a.x * b.y - a.y * b.x; }
float strokeDot(const vector2r& a, const vector2r& b) { return a.x * b.x + a.y * b.y; }
float strokeLength(const vector2r& a) { return std::sqrt(strokeDot(a, a)); }
vector2r strokeRotateAbout(const vector2r& p, const vector2r& centre, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double x = p.x - centre.x;
    const double y = p.y - centre.y;
    return {static_cast<float>(centre.x + x * c - y * s), static_cast<float>(centre.y + x * s + y * c)};
}

struct PolylineStrokerScratchOwner;
using PolylineScratch = StrokeScratch<PolylineStrokerScratchOwner>;

// Points of one cap or join, drawn as a fan around `anchor` from vertex `from` to vertex `to`.
// In the outline the points follow `from` on side A, or precede it on side B when `beforeFrom`.
struct ArcRecord
{
    bool sideA;
    bool beforeFrom;
    std::uint16_t from;
    std::uint16_t to;
    std::uint16_t anchor;
    std::vector<vector2r> points;
};

class StrokeState
{
public:
    StrokeState(const vector2r* points, std::uint32_t count, boost::function<float(int)> width,
                int sampleIndex, float headLength, float headWidth, float chord, int startKind,
                int endKind)
        : points_(points), count_(count), width_(std::move(width)), sampleIndex_(sampleIndex),
          headLength_(headLength), headWidth_(headWidth), chord_(chord), chordSquared_(chord * chord),
          startKind_(startKind), endKind_(endKind)
    {
    }

    void run()
    {
        hw_ = 0.5f * width_(sampleIndex_);
        std::uint32_t previous = 0;
        for (std::uint32_t i = 1; i < count_; ++i) {
            if (points_[i].x == points_[previous].x && points_[i].y == points_[previous].y)
                continue;
            addSegment(points_[previous], points_[i]);
            previous = i;
        }
        if (ribbon_.size() > 2)
            addEndCap(points_[previous]);
    }

    void fill(PolylineScratch& out) const
    {
        out.points = ribbon_;
        out.sideA = sideA_;
        out.sideB = sideB_;
        for (const ArcRecord& arc : arcs_) {
            std::vector<std::uint16_t>& side = arc.sideA ? out.sideA : out.sideB;
            auto at = std::find(side.begin(), side.end(), arc.from);
            std::uint16_t previousVertex = arc.from;
            std::vector<std::uint16_t> inserted;
            for (const vector2r& p : arc.points) {
                const auto index = static_cast<std::uint16_t>(out.points.size());
                out.points.push_back(p);
                inserted.push_back(index);
                out.indices.insert(out.indices.end(), {previousVertex, index, arc.anchor});
                previousVertex = index;
            }
            if (previousVertex != arc.from && arc.to != arc.anchor)
                out.indices.insert(out.indices.end(), {previousVertex, arc.to, arc.anchor});
            if (at == side.end())
                continue;
            if (arc.beforeFrom)
                side.insert(at, inserted.rbegin(), inserted.rend());
            else
                side.insert(at + 1, inserted.begin(), inserted.end());
        }
        out.indices.insert(out.indices.end(), triangles_.begin(), triangles_.end());
    }

private:
    std::uint16_t vertex(const vector2r& p)
    {
        ribbon_.push_back(p);
        return static_cast<std::uint16_t>(ribbon_.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
    {
        triangles_.insert(triangles_.end(), {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                                             static_cast<std::uint16_t>(c)});
    }

    // N points of a round cap: max(⌈π / s⌉, 5).
    static int capPointCount(float s)
    {
        if (!(s > 0.0f))
            return 5;
        const float n = std::ceil(strokePi / s);
        return n < 5.0f ? 5 : static_cast<int>(std::min(n, 65535.0f));
    }

    void addArc(bool sideA, bool beforeFrom, std::uint16_t from, std::uint16_t to, std::uint16_t anchor,
                const vector2r& start, const vector2r& centre, double total, int n)
    {
        ArcRecord arc{sideA, beforeFrom, from, to, anchor, {}};
        for (int k = 1; k <= n; ++k)
            arc.points.push_back(strokeRotateAbout(start, centre, total * k / (n + 1)));
        arcs_.push_back(std::move(arc));
    }

    // Round join from vertex a to vertex b about vertex m.
    void roundJoin(bool sideA, std::uint16_t a, std::uint16_t b, std::uint16_t m)
    {
        const vector2r& va = ribbon_[a];
        const vector2r& vb = ribbon_[b];
        const vector2r& vm = ribbon_[m];
        const double ux = vm.x - va.x, uy = vm.y - va.y;
        const double wx = vm.x - vb.x, wy = vm.y - vb.y;
        const double theta = std::atan2(ux * wy - uy * wx, ux * wx + uy * wy);
        const double s = chord_ == 0.0f ? strokePi / 5.0 : static_cast<double>(chord_) / hw_;
        const double steps = std::ceil(std::fabs(theta) / s);
        if (!(steps >= 1.0) || !std::isfinite(steps))
            return;
        const int count = steps < 2.0 ? 2 : static_cast<int>(std::min(steps, 65535.0));
        addArc(sideA, false, a, b, m, va, vm, theta, count);
    }

    // Moves the previous inner end vertex `end` to the crossing of the previous inner edge
    // (from `start`) with the current inner edge p → q when both edges are long enough.
    void innerMitre(std::uint16_t start, std::uint16_t end, const vector2r& p, const vector2r& q)
    {
        const vector2r s = ribbon_[start];
        const vector2r e = ribbon_[end];
        const vector2r r = strokeSub(e, s);
        const vector2r t = strokeSub(q, p);
        const float denominator = strokeCross(r, t);
        if (denominator == 0.0f)
            return;
        const float u = strokeCross(strokeSub(p, s), t) / denominator;
        const vector2r x = strokeAdd(s, strokeMul(r, u));
        if (strokeLength(r) > 2.0f * hw_ + strokeLength(strokeSub(x, e)) &&
            strokeLength(t) > 2.0f * hw_ + strokeLength(strokeSub(x, q)))
            ribbon_[end] = x;
    }

    void addSegment(const vector2r& p, const vector2r& q)
    {
        const std::uint32_t t = static_cast<std::uint32_t>(ribbon_.size());
        const vector2r d = strokeSub(q, p);
        const float length = strokeLength(d);
        const vector2r n{d.y / length, -d.x / length};
        const vector2r pPlus = strokeAdd(p, strokeMul(n, hw_));
        const vector2r pMinus = strokeSub(p, strokeMul(n, hw_));
        const vector2r qPlus = strokeAdd(q, strokeMul(n, hw_));
        const vector2r qMinus = strokeSub(q, strokeMul(n, hw_));
        if (first_) {
            vertex(pPlus);
            vertex(pMinus);
            vertex(qPlus);
            vertex(qMinus);
            triangle(t, t + 2, t + 1);
            triangle(t + 1, t + 2, t + 3);
            sideA_.insert(sideA_.end(), {static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(t + 2)});
            sideB_.insert(sideB_.end(), {static_cast<std::uint16_t>(t + 1), static_cast<std::uint16_t>(t + 3)});
            startA_ = t;
            startB_ = t + 1;
            if (startKind_ == 1) {
                const float s = chord_ == 0.0f ? strokePi / 5.0f : (hw_ == 0.0f ? 0.0f : chord_ / (0.5f * hw_));
                const int count = capPointCount(s);
                addArc(false, true, static_cast<std::uint16_t>(t + 1), static_cast<std::uint16_t>(t),
                       static_cast<std::uint16_t>(t), pMinus, p, strokePi, count);
            }
        } else {
            const float cross = strokeCross(lastDirection_, d);
            const float dot = strokeDot(lastDirection_, d);
            const float degrees = std::atan2(cross, dot) * 180.0f / strokePi;
            if (std::fabs(degrees) <= 0.1f) {
                vertex(qPlus);
                vertex(qMinus);
                triangle(t - 1, t - 2, t);
                triangle(t - 1, t, t + 1);
                sideA_.push_back(static_cast<std::uint16_t>(t));
                sideB_.push_back(static_cast<std::uint16_t>(t + 1));
                startA_ = t - 2;
                startB_ = t - 1;
            } else if (cross < 0.0f) {
                innerMitre(static_cast<std::uint16_t>(startA_), static_cast<std::uint16_t>(t - 2), pPlus, qPlus);
                vertex(pMinus);
                vertex(qPlus);
                vertex(qMinus);
                const vector2r previousB = ribbon_[t - 1];
                if (chord_ > 0.0f && strokeDot(strokeSub(pMinus, previousB), strokeSub(pMinus, previousB)) > chordSquared_)
                    roundJoin(false, static_cast<std::uint16_t>(t - 1), static_cast<std::uint16_t>(t),
                              static_cast<std::uint16_t>(t - 2));
                else
                    triangle(t, t - 1, t - 2);
                triangle(t, t - 2, t + 1);
                triangle(t, t + 1, t + 2);
                sideA_.push_back(static_cast<std::uint16_t>(t + 1));
                sideB_.insert(sideB_.end(), {static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(t + 2)});
                startA_ = t - 2;
                startB_ = t;
            } else {
                innerMitre(static_cast<std::uint16_t>(startB_), static_cast<std::uint16_t>(t - 1), pMinus, qMinus);
                vertex(pPlus);
                vertex(qPlus);
                vertex(qMinus);
                const vector2r previousA = ribbon_[t - 2];
                if (chord_ > 0.0f && strokeDot(strokeSub(pPlus, previousA), strokeSub(pPlus, previousA)) > chordSquared_)
                    roundJoin(true, static_cast<std::uint16_t>(t - 2), static_cast<std::uint16_t>(t),
                              static_cast<std::uint16_t>(t - 1));
                else
                    triangle(t, t - 1, t - 2);
                triangle(t - 1, t, t + 1);
                triangle(t - 1, t + 1, t + 2);
                sideA_.insert(sideA_.end(), {static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(t + 1)});
                sideB_.push_back(static_cast<std::uint16_t>(t + 2));
                startA_ = t;
                startB_ = t - 1;
            }
        }
        lastDirection_ = strokeMul(d, 1.0f / length);
        lastNormal_ = n;
        first_ = false;
    }

    void addEndCap(const vector2r& e)
    {
        const auto f = static_cast<std::uint16_t>(ribbon_.size() - 2);
        const auto g = static_cast<std::uint16_t>(ribbon_.size() - 1);
        if (endKind_ == 1) {
            const float s = chord_ == 0.0f ? strokePi / 5.0f : (hw_ == 0.0f ? 0.0f : chord_ / hw_);
            addArc(true, false, f, g, g, ribbon_[f], e, strokePi, capPointCount(s));
        } else if (endKind_ == 2) {
            const auto tip = vertex(strokeAdd(e, strokeMul(lastDirection_, headLength_)));
            const auto wingA = vertex(strokeAdd(e, strokeMul(lastNormal_, headWidth_)));
            const auto wingB = vertex(strokeSub(e, strokeMul(lastNormal_, headWidth_)));
            triangle(f, tip, g);
            triangle(f, wingA, tip);
            triangle(wingB, g, tip);
            sideA_.insert(sideA_.end(), {wingA, tip});
            sideB_.insert(sideB_.end(), {wingB, tip});
        }
    }

    const vector2r* points_;
    std::uint32_t count_;
    boost::function<float(int)> width_;
    int sampleIndex_;
    float headLength_;
    float headWidth_;
    float chord_;
    float chordSquared_;
    int startKind_;
    int endKind_;

    float hw_ = 0.0f;
    vector2r lastDirection_{0.0f, 0.0f};
    vector2r lastNormal_{0.0f, 0.0f};
    bool first_ = true;
    std::uint32_t startA_ = 0; // start vertex of the last segment's edge on side A
    std::uint32_t startB_ = 0; // and on side B
    std::vector<std::uint16_t> sideA_;
    std::vector<std::uint16_t> sideB_;
    std::vector<vector2r> ribbon_;
    std::vector<std::uint16_t> triangles_;
    std::vector<ArcRecord> arcs_;
};

template <typename T>
std::unique_ptr<T[]> strokeCopy(const std::vector<T>& from, std::uint32_t& count)
{
    count = static_cast<std::uint32_t>(from.size());
    if (from.empty())
        return nullptr;
    std::unique_ptr<T[]> array(new T[from.size()]);
    std::copy(from.begin(), from.end(), array.get());
    return array;
}

void strokeWith(StrokeResult& result, const vector2r* points, boost::function<float(int)> width,
                const float* headLength, const float* headWidth, int sampleIndex,
                std::uint32_t pointCount, const float* chordLength, int startKind, int endKind)
{
    PolylineScratch& out = PolylineScratch::local();
    out.reset(pointCount);
    if (pointCount != 0) {
        StrokeState state(points, pointCount, std::move(width), sampleIndex, *headLength, *headWidth,
                          *chordLength, startKind, endKind);
        state.run();
        state.fill(out);
    }
    result.vertices = strokeCopy(out.points, result.vertexCount);
    result.triangles = strokeCopy(out.indices, result.triangleIndexCount);
    std::vector<std::uint16_t> loop(out.sideA);
    loop.insert(loop.end(), out.sideB.rbegin(), out.sideB.rend());
    result.outline = strokeCopy(loop, result.outlineIndexCount);
}

} // namespace

void strokePolyline(StrokeResult& result, const vector2r* points, const float* width,
                    const float* headLength, const float* headWidth, int sampleIndex,
                    std::uint32_t pointCount, const float* chordLength, int startKind, int endKind)
{
    const float w = *width;
    strokeWith(result, points, [w](int) { return w; }, headLength, headWidth, sampleIndex, pointCount,
               chordLength, startKind, endKind);
}

void strokePolylineWidths(StrokeResult& result, const vector2r* points, const float* widths,
                          const float* headLength, const float* headWidth, int sampleIndex,
                          std::uint32_t pointCount, const float* chordLength, int startKind,
                          int endKind)
{
    strokeWith(result, points, [widths](int i) { return widths[i]; }, headLength, headWidth,
               sampleIndex, pointCount, chordLength, startKind, endKind);
}

void freeStrokeResult(StrokeResult& result)
{
    result = StrokeResult();
}

} // namespace tme
