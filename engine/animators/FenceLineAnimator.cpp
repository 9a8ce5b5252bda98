#include "engine/animators/FenceLineAnimator.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cmath>

namespace tme {

using tmmath::vector2r;

namespace {

// The walking state of one primitive's dash pattern.
struct DashWalker
{
    float width;
    float stretchedDash;
    float stretchedSpace;
    float nextToggle;
    bool inDash;
    std::vector<vector2r> points;
};

// Walks one segment; false when the pattern stopped advancing or the budget ran out.
bool walkFenceSegment(DashWalker& w, const PointSegment& segment, std::vector<vector2r>& vertices,
                      std::size_t vertexLimit)
{
    const vector2r p = segment.first;
    const vector2r q = segment.second;
    const float s = std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
    const vector2r u = s == 0.0f ? vector2r{0.0f, 0.0f} : vector2r{(q.x - p.x) / s, (q.y - p.y) / s};
    const std::size_t perPiece = w.width <= 0.0f ? 2 : 4;
    auto roomFor = [&](std::size_t recorded) { return vertices.size() + (recorded + 1) / 2 * perPiece <= vertexLimit; };
    auto at = [&](float t) { return vector2r{p.x + u.x * t, p.y + u.y * t}; };

    w.points.clear();
    const float margin = std::fmin(w.width, w.stretchedDash * 0.5f - 0.0001f);
    if (w.inDash) {
        if (margin <= w.nextToggle) {
            w.points.push_back(p);
        } else {
            w.nextToggle += w.stretchedSpace;
            w.inDash = false;
        }
    }
    bool advancing = true;
    while (w.nextToggle < s - margin) {
        if (!roomFor(w.points.size() + 1)) {
            advancing = false;
            break;
        }
        w.points.push_back(at(w.nextToggle));
        const float before = w.nextToggle;
        w.nextToggle += w.inDash ? w.stretchedSpace : w.stretchedDash;
        w.inDash = !w.inDash;
        if (w.nextToggle == before && w.inDash) { // neither a gap nor a dash moves the pattern on
            advancing = false;
            break;
        }
    }
    if (advancing && w.inDash) {
        if (w.nextToggle < s) {
            w.points.push_back(at(w.nextToggle));
            w.nextToggle += w.stretchedSpace;
            w.inDash = false;
        } else {
            w.points.push_back(q);
        }
    }
    w.nextToggle -= s;
    if (w.points.size() % 2 != 0)
        w.points.pop_back(); // a dash cut short by the budget
    if (!roomFor(w.points.size()))
        return false;

    if (w.width <= 0.0f) {
        vertices.insert(vertices.end(), w.points.begin(), w.points.end());
    } else {
        const vector2r h{u.y * w.width * 0.5f, -u.x * w.width * 0.5f};
        for (std::size_t i = 0; i + 1 < w.points.size(); i += 2) {
            const vector2r a = w.points[i];
            const vector2r b = w.points[i + 1];
            vertices.push_back({a.x + h.x, a.y + h.y});
            vertices.push_back({a.x - h.x, a.y - h.y});
            vertices.push_back({b.x - h.x, b.y - h.y});
            vertices.push_back({b.x + h.x, b.y + h.y});
        }
    }
    return advancing;
}

} // namespace

void appendFenceDashes(const std::vector<PointSegment>& segments, float width, float dashLength,
                       float spaceLength, std::vector<vector2r>& vertices, std::size_t vertexLimit)
{
    float length = 0.0f;
    for (const PointSegment& s : segments)
        length += std::sqrt((s.second.x - s.first.x) * (s.second.x - s.first.x) +
                            (s.second.y - s.first.y) * (s.second.y - s.first.y));
    const float period = dashLength + spaceLength;
    const float k = period == 0.0f ? 0.0f : 2.0f * std::round(length / period);
    DashWalker walker{width, tmmath::hardfloat::real32_t::Max, tmmath::hardfloat::real32_t::Max, 0.0f, true, {}};
    if (k > 0.0f && std::isfinite(k)) {
        walker.stretchedDash = dashLength * 2.0f * length / period / k;
        walker.stretchedSpace = spaceLength * 2.0f * length / period / k;
    }
    walker.nextToggle = walker.stretchedDash * 0.5f;
    for (const PointSegment& s : segments)
        if (!walkFenceSegment(walker, s, vertices, vertexLimit))
            return;
}

namespace {

using namespace tmrender;

// Builds the dashes of one node during one attach.
class FencePrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    FencePrimitiveEnumerator(const SVertexStream* source, const FenceLineAnimator& values)
        : source_(source), values_(values)
    {
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        const int type = primitive.mode;
        if ((type != Lines && type != LineLoop && type != LineStrip) || !source_ ||
            !readPrimitivePoints(*source_, primitive, points_))
            return true;
        segments_.clear();
        lineSegments(type, points_, segments_);
        const std::size_t first = dashVertices.size();
        appendFenceDashes(segments_, values_.width, values_.dashLength, values_.spaceLength, dashVertices, 65536);
        const auto added = static_cast<std::uint32_t>(dashVertices.size() - first);
        if (values_.width <= 0.0f) {
            renderNodes.push_back(newRangeNode(Lines, static_cast<std::uint32_t>(first), added));
            return true;
        }
        std::vector<std::uint16_t> triangles, outlines;
        for (std::uint32_t r = 0; r < added / 4; ++r) {
            const auto v = static_cast<std::uint16_t>(first + 4 * r);
            triangles.insert(triangles.end(), {v, std::uint16_t(v + 1), std::uint16_t(v + 2), v,
                                               std::uint16_t(v + 2), std::uint16_t(v + 3)});
            outlines.insert(outlines.end(), {v, std::uint16_t(v + 1), std::uint16_t(v + 1), std::uint16_t(v + 2),
                                             std::uint16_t(v + 2), std::uint16_t(v + 3), std::uint16_t(v + 3), v});
        }
        renderNodes.push_back(newIndexedNode(Triangles, triangles));
        renderNodes.push_back(newIndexedNode(Lines, outlines));
        return true;
    }

    std::vector<vector2r> dashVertices;

private:
    const SVertexStream* source_;
    const FenceLineAnimator& values_;
    std::vector<vector2r> points_;
    std::vector<PointSegment> segments_;
};

} // namespace

FenceLineAnimator::FenceLineAnimator(float width, float dashLength, float spaceLength)
    : width(width), dashLength(dashLength), spaceLength(spaceLength)
{
}

void FenceLineAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    morph->saveAnimationState();
    FencePrimitiveEnumerator enumerator(morph->getOriginalVertexStream(), *this);
    morph->visitPrimitives(&enumerator);
    morph->setMorphPrimitives(&enumerator);
    morph->setMorphVertexStream(newPointStream(enumerator.dashVertices));
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void FenceLineAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
}

} // namespace tme
