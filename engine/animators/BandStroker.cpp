#include "engine/animators/BandStroker.h"

#include "engine/animators/StrokeScratch.h"

#include "engine/io/tmMath.h"

#include <boost/function.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tme {

using tmmath::vector2r;

namespace {

const float bandPi = tmmath::hardfloat::real32_t::Pi;

vector2r bandAdd(const vector2r& a, const vector2r& b) { return {a.x + b.x, a.y + b.y}; }
vector2r bandSub(const vector2r& a, const vector2r& b) { return {a.x - b.x, a.y - b.y}; }
vector2r bandScale(const vector2r& a, float k) { return {a.x * k, a.y * k}; }
float bandLengthSquared(const vector2r& a) { return a.x * a.x + a.y * a.y; }
vector2r bandRotate(const vector2r& a, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

struct BandStrokerScratchOwner;
using BandScratch = StrokeScratch<BandStrokerScratchOwner>;

// The working state of one stroke.
class BandStroker
{
public:
    BandStroker(boost::function<vector2r(std::uint32_t)> point,
                boost::function<std::uint16_t(std::uint32_t)> source,
                boost::function<float(std::uint32_t)> width, std::uint32_t count, float tolerance,
                int startType, int endType, std::uint16_t baseIndex, bool withOutline)
        : point_(std::move(point)), source_(std::move(source)), width_(std::move(width)),
          count_(count), tolerance_(tolerance), toleranceSquared_(tolerance * tolerance),
          startType_(startType), endType_(endType), baseIndex_(baseIndex),
          withOutline_(withOutline), out_(BandScratch::local())
    {
    }

    BandStrokeResult run()
    {
        out_.reset(count_);
        if (count_ > 1) {
            addSegment(1, 0);
            for (std::uint32_t i = 2; i < count_; ++i)
                addSegment(i, i - 1);
        }
        if (count_ >= 1)
            addEndCap(count_ - 1);
        return result();
    }

private:
    std::uint16_t nextIndex() const
    {
        return static_cast<std::uint16_t>(baseIndex_ + out_.points.size() + joinPoints_.size());
    }

    void emitJoin(const vector2r& p, std::vector<std::uint16_t>* side)
    {
        if (side && withOutline_)
            side->push_back(nextIndex());
        joinPoints_.push_back(p);
    }

    void emitOutput(const vector2r& p, std::uint16_t source)
    {
        out_.points.push_back(p);
        out_.indices.push_back(source);
    }

    std::uint16_t outputIndexOf(std::size_t position) const
    {
        return static_cast<std::uint16_t>(baseIndex_ + position);
    }

    // Number of points of a round end and its angle step.
    int roundPointCount(float halfWidth) const
    {
        float s = bandPi / 5.0f;
        if (tolerance_ != 0.0f)
            s = halfWidth != 0.0f ? tolerance_ / halfWidth : 0.0f;
        if (!(s > 0.0f))
            return 5;
        const float e = std::ceil(bandPi / s);
        if (e < 5.0f)
            return 5;
        const int n = static_cast<int>(std::min(e, 65535.0f));
        return n % 2 == 0 ? n + 1 : n;
    }

    void addStartCap(const vector2r& b, float hw)
    {
        const int n = roundPointCount(hw);
        const float step = bandPi / static_cast<float>(n);
        float angle = -static_cast<float>((n - 1) / 2) * step;
        emitJoin(bandAdd(b, bandScale(bandRotate(normal_, angle), hw)), &plusIndices_);
        for (int i = 1; i <= n - 2; ++i) {
            const bool positive = i % 2 == 0;
            angle += (positive ? 1.0f : -1.0f) * static_cast<float>(i) * step;
            emitJoin(bandAdd(b, bandScale(bandRotate(normal_, angle), hw)),
                     positive ? &plusIndices_ : &minusIndices_);
        }
    }

    void addArc(const vector2r& b, float hb, const vector2r& d, bool plusOutside)
    {
        const vector2r& pPlus = out_.points[out_.points.size() - 2];
        const vector2r& pMinus = out_.points[out_.points.size() - 1];
        float theta = signedTurnAngle(previousDirection_, d);
        if (!plusOutside)
            theta = -theta;
        float k = std::ceil(theta / (tolerance_ / hb));
        if (k == 1.0f)
            k = 2.0f;
        if (!(k > 0.0f) || !std::isfinite(k))
            return;
        // As many steps as a round end at most: a tiny tolerance would otherwise make the step
        // vanish against the angle and the walk below never end.
        k = std::min(k, 65535.0f);
        const float delta = theta / k;
        const vector2r radius = bandSub(plusOutside ? pPlus : pMinus, b);
        const vector2r inner = plusOutside ? pMinus : pPlus;
        std::vector<std::uint16_t>* side = plusOutside ? &plusIndices_ : &minusIndices_;
        vector2r last{};
        int stepNumber = 1;
        for (float phi = delta; std::fabs(theta - phi) > 0.00001f && phi < theta;
             phi += delta, ++stepNumber) {
            const vector2r r = bandAdd(b, bandRotate(radius, plusOutside ? phi : -phi));
            emitJoin(r, side);
            const bool twice = plusOutside ? stepNumber % 2 == 0 : stepNumber % 2 == 1;
            if (twice)
                joinPoints_.push_back(r);
            joinPoints_.push_back(inner);
            last = r;
        }
        if (!plusOutside && stepNumber > 1) {
            joinPoints_.push_back(last);
            joinPoints_.push_back(last);
        }
    }

    void addSegment(std::uint32_t ia, std::uint32_t ib)
    {
        const vector2r a = point_(ia);
        const vector2r b = point_(ib);
        if (a.x == b.x && a.y == b.y)
            return;
        joinPoints_.clear();
        plusIndices_.clear();
        minusIndices_.clear();
        const float hb = 0.5f * width_(ib);
        const float ha = 0.5f * width_(ia);
        const vector2r d = bandSub(a, b);
        const float length = std::sqrt(bandLengthSquared(d));
        normal_ = {d.y / length, -d.x / length};
        const vector2r bPlus = bandAdd(b, bandScale(normal_, hb));
        const vector2r bMinus = bandSub(b, bandScale(normal_, hb));
        const vector2r aPlus = bandAdd(a, bandScale(normal_, ha));
        const vector2r aMinus = bandSub(a, bandScale(normal_, ha));

        if (atFirstSegment_) {
            if (startType_ == 1)
                addStartCap(b, hb);
        } else {
            const vector2r& pPlus = out_.points[out_.points.size() - 2];
            const vector2r& pMinus = out_.points[out_.points.size() - 1];
            const float c = d.y * previousDirection_.x - d.x * previousDirection_.y;
            if (c >= 0.0f) {
                if (tolerance_ > 0.0f && bandLengthSquared(bandSub(pPlus, bPlus)) > toleranceSquared_)
                    addArc(b, hb, d, true);
            } else {
                if (tolerance_ > 0.0f && bandLengthSquared(bandSub(pMinus, bMinus)) > toleranceSquared_)
                    addArc(b, hb, d, false);
                else
                    joinPoints_.push_back(bMinus);
            }
        }

        const std::uint16_t sb = source_(ib);
        const std::uint16_t sa = source_(ia);
        for (const vector2r& p : joinPoints_)
            emitOutput(p, sb);
        const std::size_t at = out_.points.size();
        emitOutput(bPlus, sb);
        emitOutput(bMinus, sb);
        emitOutput(aPlus, sa);
        emitOutput(aMinus, sa);
        if (withOutline_) {
            out_.sideA.insert(out_.sideA.end(), plusIndices_.begin(), plusIndices_.end());
            out_.sideA.push_back(outputIndexOf(at));
            out_.sideA.push_back(outputIndexOf(at + 2));
            out_.sideB.insert(out_.sideB.end(), minusIndices_.begin(), minusIndices_.end());
            out_.sideB.push_back(outputIndexOf(at + 1));
            out_.sideB.push_back(outputIndexOf(at + 3));
        }
        atFirstSegment_ = false;
        previousDirection_ = d;
    }

    void recordEnd(const vector2r& p, std::uint16_t source, std::vector<std::uint16_t>& side)
    {
        if (withOutline_)
            side.push_back(outputIndexOf(out_.points.size()));
        emitOutput(p, source);
    }

    void addEndCap(std::uint32_t ip)
    {
        const vector2r p = point_(ip);
        const std::uint16_t source = source_(ip);
        const float w = width_(ip);
        if (endType_ == 1) {
            const float hw = 0.5f * w;
            const int n = roundPointCount(hw);
            const float step = bandPi / static_cast<float>(n);
            float angle = step;
            recordEnd(bandAdd(p, bandScale(bandRotate(normal_, angle), hw)), source, out_.sideA);
            for (int i = 1; i <= n - 2; ++i) {
                const bool positive = i % 2 == 1;
                angle += (positive ? 1.0f : -1.0f) * static_cast<float>(n - 1 - i) * step;
                recordEnd(bandAdd(p, bandScale(bandRotate(normal_, angle), hw)), source,
                          positive ? out_.sideB : out_.sideA);
            }
        } else if (endType_ == 2) {
            const vector2r forward{-normal_.y, normal_.x};
            recordEnd(bandAdd(p, bandScale(normal_, w)), source, out_.sideA);
            recordEnd(bandAdd(p, bandScale(forward, 2.0f * w)), source, out_.sideA);
            recordEnd(bandSub(p, bandScale(normal_, w)), source, out_.sideA);
        }
    }

    BandStrokeResult result() const
    {
        BandStrokeResult r;
        r.count = static_cast<std::uint32_t>(out_.points.size());
        if (r.count > 0) {
            r.vertices.reset(new vector2r[r.count]);
            r.sourceIndex.reset(new std::uint16_t[r.count]);
            std::copy(out_.points.begin(), out_.points.end(), r.vertices.get());
            std::copy(out_.indices.begin(), out_.indices.end(), r.sourceIndex.get());
        }
        const std::size_t m = out_.sideA.size() + out_.sideB.size();
        if (withOutline_ && m > 0) {
            r.outlineCount = static_cast<std::uint32_t>(m + 1);
            r.outline.reset(new std::uint16_t[m + 1]);
            std::uint16_t* o = std::copy(out_.sideA.begin(), out_.sideA.end(), r.outline.get());
            o = std::copy(out_.sideB.rbegin(), out_.sideB.rend(), o);
            *o = out_.sideA.empty() ? out_.sideB.back() : out_.sideA.front();
        }
        return r;
    }

    boost::function<vector2r(std::uint32_t)> point_;
    boost::function<std::uint16_t(std::uint32_t)> source_;
    boost::function<float(std::uint32_t)> width_;
    std::uint32_t count_;
    float tolerance_;
    float toleranceSquared_;
    int startType_;
    int endType_;
    std::uint16_t baseIndex_;
    bool withOutline_;
    BandScratch& out_;

    vector2r previousDirection_{0.0f, 0.0f};
    vector2r normal_{0.0f, 0.0f};
    bool atFirstSegment_ = true;
    std::vector<vector2r> joinPoints_;
    std::vector<std::uint16_t> plusIndices_;
    std::vector<std::uint16_t> minusIndices_;
};

} // namespace

void BandStrokeResult::clear()
{
    vertices.release();
    sourceIndex.release();
    outline.release();
    count = 0;
    outlineCount = 0;
}

void BandStrokeResult::release()
{
    vertices.reset();
    sourceIndex.reset();
    outline.reset();
    clear();
}

float signedTurnAngle(const vector2r& previous, const vector2r& current)
{
    auto unit = [](const vector2r& v) {
        const float length = std::sqrt(bandLengthSquared(v));
        if (length == 0.0f)
            return bandScale(v, tmmath::hardfloat::real32_t::Max);
        return bandScale(v, 1.0f / length);
    };
    const vector2r p = unit(previous);
    const vector2r c = unit(current);
    return std::atan2(p.x * c.y - p.y * c.x, p.x * c.x + p.y * c.y);
}

BandStrokeResult strokeIndexedBand(const vector2r* points, const std::uint16_t* indices,
                                   const float& width, std::uint32_t count, const float& tolerance,
                                   int startType, int endType, std::uint16_t baseIndex, bool withOutline)
{
    const float w = width;
    BandStroker stroker([points, indices](std::uint32_t i) { return points[indices[i]]; },
                        [indices](std::uint32_t i) { return indices[i]; },
                        [w](std::uint32_t) { return w; }, count, tolerance, startType, endType,
                        baseIndex, withOutline);
    return stroker.run();
}

BandStrokeResult strokeBand(const vector2r* points, const float& width, std::uint32_t first,
                            std::uint32_t count, const float& tolerance, int startType, int endType,
                            std::uint16_t baseIndex, bool withOutline)
{
    const float w = width;
    BandStroker stroker([points, first](std::uint32_t i) { return points[first + i]; },
                        [first](std::uint32_t i) { return static_cast<std::uint16_t>(first + i); },
                        [w](std::uint32_t) { return w; }, count, tolerance, startType, endType,
                        baseIndex, withOutline);
    return stroker.run();
}

BandStrokeResult strokeBandWithWidths(const vector2r* points, const float* widths,
                                      std::uint32_t first, std::uint32_t count, const float& tolerance,
                                      int startType, int endType, std::uint16_t baseIndex,
                                      bool withOutline)
{
    BandStroker stroker([points, first](std::uint32_t i) { return points[first + i]; },
                        [first](std::uint32_t i) { return static_cast<std::uint16_t>(first + i); },
                        [widths, first](std::uint32_t i) { return widths[first + i]; }, count,
                        tolerance, startType, endType, baseIndex, withOutline);
    return stroker.run();
}

} // namespace tme
