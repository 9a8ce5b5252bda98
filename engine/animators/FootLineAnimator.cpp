#include "engine/animators/FootLineAnimator.h"

#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <cmath>

namespace tme {

using tmmath::vector2r;

namespace {

vector2r footAdd(const vector2r& a, const vector2r& b) { return {a.x + b.x, a.y + b.y}; }
vector2r footSub(const vector2r& a, const vector2r& b) { return {a.x - b.x, a.y - b.y}; }
vector2r footMul(const vector2r& a, float k) { return {a.x * k, a.y * k}; }
float footLength(const vector2r& a) { return std::sqrt(a.x * a.x + a.y * a.y); }
vector2r footNormalise(const vector2r& a)
{
    const float length = footLength(a);
    return length == 0.0f ? vector2r{0.0f, 0.0f} : footMul(a, 1.0f / length);
}
vector2r footLeft(const vector2r& a) { return {-a.y, a.x}; }

// The quadratic curve C(t) = P + t·D + t·(1 − t)·N from P to P + D.
struct FootCurve
{
    vector2r p, d, n;

    vector2r at(float t) const { return footAdd(footAdd(p, footMul(d, t)), footMul(n, t * (1.0f - t))); }
    vector2r derivative(float t) const { return footAdd(d, footMul(n, 1.0f - 2.0f * t)); }
};

void footRibbon(FootArrowBuilder& out, float w, const FootCurve& c, float tStart, float tEnd, float side,
                float startExtension, float endExtension, int samples)
{
    const std::size_t base = out.vertices.size();
    auto leftAt = [&](float t) { return footAdd(c.at(t), footMul(footLeft(footNormalise(c.derivative(t))), w * side)); };
    for (int i = 0; i < samples; ++i) {
        const float t = samples == 1 ? tStart : tStart + (tEnd - tStart) * static_cast<float>(i) / static_cast<float>(samples - 1);
        const vector2r l = footLeft(footNormalise(c.derivative(t)));
        out.vertices.push_back(footAdd(c.at(t), footMul(l, w * side)));
        out.vertices.push_back(footSub(c.at(t), footMul(l, w * (1.0f - side))));
    }
    const float startSpeed = footLength(c.derivative(tStart));
    if (startSpeed != 0.0f)
        out.vertices[base] = leftAt(tStart - startExtension / startSpeed);
    const float endSpeed = footLength(c.derivative(tEnd));
    if (endSpeed != 0.0f)
        out.vertices[base + 2 * (samples - 1)] = leftAt(tEnd + endExtension / endSpeed);

    const auto b = static_cast<std::uint32_t>(base);
    std::vector<std::uint16_t> outline;
    for (int i = 0; i < samples; ++i)
        outline.push_back(static_cast<std::uint16_t>(b + 2 * i));
    for (int i = samples - 1; i >= 0; --i)
        outline.push_back(static_cast<std::uint16_t>(b + 2 * i + 1));
    outline.push_back(static_cast<std::uint16_t>(b));
    std::vector<std::uint16_t> strip;
    for (int i = 0; i < 2 * samples; ++i)
        strip.push_back(static_cast<std::uint16_t>(b + i));
    out.outlines.push_back(std::move(outline));
    out.strips.push_back(std::move(strip));
}

} // namespace

bool FootArrowBuilder::addSegment(const vector2r& a, const vector2r& b)
{
    const FootArrowValues& v = values_;
    const vector2r d = footSub(b, a);
    if (footLength(d) <= v.minLength)
        return true;
    if (vertices.size() + arrowVertices > 65536)
        return false;
    const vector2r n = footMul(footLeft(d), v.peakOffset);
    const float startSpeed = footLength(footAdd(d, n));
    const float endSpeed = footLength(footSub(d, n));
    const float t0 = startSpeed == 0.0f ? 0.0f : v.startGap / startSpeed;
    const float t1 = endSpeed == 0.0f ? 1.0f : 1.0f - v.endGap / endSpeed;
    const FootCurve body{a, d, n};
    const float w = v.width;
    footRibbon(*this, w, body, t0, t1, 0.5f, 0.0f, 0.0f, 16);

    const vector2r e = body.at(t1);
    const float speed = footLength(body.derivative(t1));
    const float ta = speed == 0.0f ? t1 : t1 - 0.5f * v.arrowLength / speed;
    const vector2r t = footNormalise(body.derivative(ta));
    const vector2r l = footLeft(t);
    const vector2r r = footSub(e, footMul(l, w / 2.0f));

    const vector2r s1 = footAdd(footSub(e, footMul(t, v.arrowLength)), footMul(l, v.arrowWidth));
    const vector2r d1 = footSub(r, s1);
    const vector2r u1 = footNormalise(d1);
    footRibbon(*this, w, FootCurve{s1, d1, footMul(vector2r{u1.y, -u1.x}, v.arrowWidth / 2.0f)}, 0.0f, 1.0f, 1.0f,
               w / 2.0f, w / 3.0f, 8);

    const vector2r s2 = footSub(footSub(e, footMul(t, v.arrowLength)), footMul(l, w / 2.0f + v.arrowWidth));
    const vector2r d2 = footSub(r, s2);
    const vector2r u2 = footNormalise(d2);
    footRibbon(*this, w, FootCurve{s2, d2, footMul(vector2r{-u2.y, u2.x}, v.arrowWidth / 2.0f)}, 0.0f, 1.0f, 1.0f,
               -w / 2.0f, 0.0f, 8);
    anyArrow = true;
    return true;
}

namespace {

using namespace tmrender;

// Builds the arrows of one node during one build.
class FootPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    FootPrimitiveEnumerator(const SVertexStream* source, const FootArrowValues& values)
        : source_(source), builder(values)
    {
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        const int type = primitive.mode;
        if (full_ || (type != Lines && type != LineLoop && type != LineStrip) || !source_ ||
            !readPrimitivePoints(*source_, primitive, points_))
            return true;
        segments_.clear();
        lineSegments(type, points_, segments_);
        for (const PointSegment& s : segments_)
            if (!builder.addSegment(s.first, s.second)) {
                full_ = true;
                break;
            }
        for (; made_ < builder.strips.size(); ++made_) {
            renderNodes.push_back(newIndexedNode(LineStrip, builder.outlines[made_]));
            renderNodes.push_back(newIndexedNode(TriangleStrip, builder.strips[made_]));
        }
        return true;
    }

private:
    const SVertexStream* source_;
    std::vector<vector2r> points_;
    std::vector<PointSegment> segments_;
    std::size_t made_ = 0;
    bool full_ = false;

public:
    FootArrowBuilder builder;
};

// Hidden copies of a node's own primitives.
class InvisibleFootPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    explicit InvisibleFootPrimitiveEnumerator(std::uint32_t vertexCount) : vertexCount_(vertexCount) {}

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        if (!primitiveWithin(primitive, vertexCount_))
            return true;
        CPrimitiveRenderNode* copy = copyPrimitiveNode(primitive, 0);
        copy->flags |= 2;
        renderNodes.push_back(copy);
        return true;
    }

private:
    std::uint32_t vertexCount_;
};

} // namespace

FootLineAnimator::FootLineAnimator(float peakOffset, float width, float arrowWidth, float arrowLength,
                                   float startGap, float endGap, float minLength)
    : values{peakOffset, width, arrowWidth, arrowLength, startGap, endGap, minLength}
{
}

void FootLineAnimator::attach(IAnimatedSceneNode* node)
{
    if (!morphNodeOf(node))
        return;
    node->beginAnimation(2);
    attachedNodes.insert(node);
    build(node);
}

void FootLineAnimator::forget(IAnimatedSceneNode* node)
{
    attachedNodes.erase(node);
}

void FootLineAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
    attachedNodes.erase(node);
}

void FootLineAnimator::setScale(const tmmath::vector3r&, float newScale)
{
    if (newScale == scale)
        return;
    scale = newScale;
    for (IAnimatedSceneNode* node : attachedNodes)
        build(node);
}

void FootLineAnimator::build(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    morph->saveAnimationState();
    const float r = std::sqrt(scale);
    const FootArrowValues effective{values.peakOffset,      values.width * r,    values.arrowWidth * r,
                                    values.arrowLength * r, values.startGap * scale, values.endGap * scale,
                                    values.minLength * scale};
    SVertexStream* source = morph->getOriginalVertexStream();
    FootPrimitiveEnumerator enumerator(source, effective);
    morph->visitPrimitives(&enumerator);
    if (enumerator.builder.anyArrow) {
        morph->setMorphPrimitives(&enumerator);
        morph->setMorphVertexStream(newPointStream(enumerator.builder.vertices));
    } else {
        InvisibleFootPrimitiveEnumerator hidden(source ? source->count : 0);
        morph->visitPrimitives(&hidden);
        morph->setMorphPrimitives(&hidden);
        auto* copy = new SVertexStream;
        if (source)
            copy->copyFrom(*source);
        morph->setMorphVertexStream(copy);
    }
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

} // namespace tme
