#include "engine/animators/RailroadLineAnimator.h"

#include "engine/animators/PrimitivePoints.h"
#include "engine/data/SharedStream.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cmath>
#include <cstring>

namespace tme {

using namespace tmrender;
using tmmath::vector2r;

namespace {

constexpr std::uint32_t railroad_vertex_budget = 65536;
// Far more dashes than a band within the vertex budget can draw.
constexpr double railroad_dash_limit = 30000.0;

vector2r scaled(const vector2r& v, float k)
{
    return {v.x * k, v.y * k};
}

vector2r normalised(const vector2r& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f ? vector2r{v.x / length, v.y / length} : vector2r{0, 0};
}

// The walk along one source primitive: vertex pairs across the band and the colour of each quad.
class RailroadDashWalker
{
public:
    RailroadDashWalker(float halfWidth, float length, std::size_t points) : hw_(halfWidth)
    {
        const double ratio = 10.0 * double(halfWidth) > 0.0 ? double(length) / (10.0 * double(halfWidth)) : 0.0;
        std::int64_t n = std::int64_t(std::min(ratio, railroad_dash_limit));
        if (n % 2 != 0)
            ++n;
        dashLength_ = n == 0 ? 0.0f : length / float(n);
        remaining_ = 0.5f * dashLength_;
        pairs.reserve(4 * points + 2 * std::size_t(n) + 2);
        quadColours.reserve(2 * points + std::size_t(n) + 1);
    }

    void step(const vector2r& a, const vector2r& b)
    {
        const vector2r d = {b.x - a.x, b.y - a.y};
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        const vector2r n = len > 0.0f ? vector2r{d.y / len, -d.x / len} : vector2r{0, 0};
        const vector2r t = normalised({previousNormal_.x + n.x, previousNormal_.y + n.y});
        const vector2r u = len > 0.0f ? vector2r{d.x / len, d.y / len} : vector2r{0, 0};
        previousNormal_ = n;
        last_ = b;
        stepped_ = true;
        put(a, t);
        quadColours.push_back(colourBit_);
        remaining_ -= carry_;
        carry_ = 0.0f;
        if (len < remaining_) {
            carry_ = len;
            return;
        }
        vector2r q = a;
        float rest = len;
        if (remaining_ > 0.0f) {
            q = {a.x + remaining_ * u.x, a.y + remaining_ * u.y};
            put(q, t);
            colourBit_ = !colourBit_;
            quadColours.push_back(colourBit_);
            rest = len - remaining_;
        }
        remaining_ = dashLength_;
        std::int64_t k = dashLength_ > 0.0f ? std::int64_t(std::min(double(rest / dashLength_), railroad_dash_limit)) : 0;
        carry_ = rest - dashLength_ * float(k);
        if (carry_ == 0.0f) {
            carry_ = dashLength_;
            --k;
        }
        for (std::int64_t i = 0; i < k; ++i) {
            q = {q.x + dashLength_ * u.x, q.y + dashLength_ * u.y};
            put(q, t);
            colourBit_ = !colourBit_;
            quadColours.push_back(colourBit_);
        }
    }

    // The end pair across the last point; false when no step was taken.
    bool finish()
    {
        if (!stepped_)
            return false;
        put(last_, previousNormal_);
        return true;
    }

    std::vector<vector2r> pairs;
    std::vector<bool> quadColours;

private:
    void put(const vector2r& p, const vector2r& direction)
    {
        const vector2r offset = scaled(direction, hw_);
        pairs.push_back({p.x + offset.x, p.y + offset.y});
        pairs.push_back({p.x - offset.x, p.y - offset.y});
    }

    float hw_;
    float dashLength_ = 0.0f;
    float remaining_ = 0.0f;
    float carry_ = 0.0f;
    bool colourBit_ = true;
    bool stepped_ = false;
    vector2r previousNormal_{0, 0};
    vector2r last_{0, 0};
};

class RailroadPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    RailroadPrimitiveEnumerator(const SVertexStream* source, float width) : source_(source), width_(width) {}

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        const int mode = primitive.mode;
        if ((mode != Lines && mode != LineLoop && mode != LineStrip) || !source_ ||
            !readPrimitivePoints(*source_, primitive, points_) || points_.empty())
            return true;
        const std::size_t count = points_.size();
        float length = 0.0f;
        const auto span = [this](std::size_t i, std::size_t j) {
            const float dx = points_[j].x - points_[i].x, dy = points_[j].y - points_[i].y;
            return std::sqrt(dx * dx + dy * dy);
        };
        if (mode == Lines) {
            for (std::size_t j = 0; j + 1 < count; j += 2)
                length += span(j, j + 1);
        } else {
            for (std::size_t i = 0; i + 1 < count; ++i)
                length += span(i, i + 1);
            if (mode == LineLoop)
                length += span(count - 1, 0);
        }
        RailroadDashWalker walker(0.5f * width_, length, count);
        if (mode == Lines) {
            for (std::size_t j = 0; j + 1 < count; j += 2)
                walker.step(points_[j], points_[j + 1]);
        } else {
            for (std::size_t i = 0; i + 1 < count; ++i)
                walker.step(points_[i], points_[i + 1]);
            if (mode == LineLoop)
                walker.step(points_[count - 1], points_[0]);
        }
        if (!walker.finish() || vertices.size() + walker.pairs.size() > railroad_vertex_budget)
            return true;
        build(walker);
        return true;
    }

    std::vector<vector2r> vertices;

private:
    void build(const RailroadDashWalker& walker)
    {
        const std::uint16_t base = std::uint16_t(vertices.size());
        const std::uint32_t v = std::uint32_t(walker.pairs.size());
        const std::uint32_t quads = v / 2 - 1;
        std::vector<std::uint16_t> strips[2]; // [0] colour 0 (bit set), [1] colour 1
        std::vector<std::uint16_t> crossLines;
        const auto at = [base](std::uint32_t i) { return std::uint16_t(base + i); };
        bool previous = quads != 0 && walker.quadColours[0];
        for (std::uint32_t k = 0; k < quads; ++k) {
            const bool bit = walker.quadColours[k];
            std::vector<std::uint16_t>& s = strips[bit ? 0 : 1];
            if (bit != previous) {
                if (!s.empty()) {
                    s.push_back(s.back());
                    s.push_back(at(2 * k));
                }
                crossLines.push_back(at(2 * k));
                crossLines.push_back(at(2 * k + 1));
                previous = bit;
            }
            if (s.size() < 2 || s[s.size() - 2] != at(2 * k) || s.back() != at(2 * k + 1)) {
                s.push_back(at(2 * k));
                s.push_back(at(2 * k + 1));
            }
            s.push_back(at(2 * k + 2));
            s.push_back(at(2 * k + 3));
        }
        auto* outline = new std::uint16_t[v + 1];
        std::uint32_t o = 0;
        for (std::uint32_t i = 0; i <= quads; ++i)
            outline[o++] = at(2 * i);
        for (std::int64_t i = quads; i >= 0; --i)
            outline[o++] = at(2 * std::uint32_t(i) + 1);
        outline[o++] = at(0);
        auto* border = new CPrimitiveRenderNode(LineStrip, outline, o, false);
        border->colorIndex = 2;
        renderNodes.push_back(border);
        if (!crossLines.empty())
            renderNodes.push_back(newIndexedNode(Lines, crossLines, 1));
        if (!strips[1].empty())
            renderNodes.push_back(newIndexedNode(TriangleStrip, strips[1], 1));
        if (!strips[0].empty())
            renderNodes.push_back(newIndexedNode(TriangleStrip, strips[0], 0));
        vertices.insert(vertices.end(), walker.pairs.begin(), walker.pairs.end());
    }

    const SVertexStream* source_;
    float width_;
    std::vector<vector2r> points_;
};

} // namespace

void RailroadLineAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph || !morph->beginAnimation(2))
        return;
    morph->saveAnimationState();
    RailroadPrimitiveEnumerator railway(morph->getOriginalVertexStream(), width);
    morph->visitPrimitives(&railway);
    morph->setMorphPrimitives(&railway);
    StreamRef<SVertexStream> stream;
    if (!railway.vertices.empty())
        stream.reset(newPointStream(railway.vertices));
    morph->setMorphVertexStream(stream.get());
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void RailroadLineAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
}

} // namespace tme
