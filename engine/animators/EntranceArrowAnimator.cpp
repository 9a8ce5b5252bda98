#include "engine/animators/EntranceArrowAnimator.h"

#include "engine/animators/EntranceArrowGeometry.h"
#include "engine/animators/PrimitivePoints.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstring>

namespace tme {

using namespace tmrender;
using tmmath::vector2r;

namespace {

vector2r entranceUnit(float x, float y)
{
    const float length = std::sqrt(x * x + y * y);
    return length == 0.0f ? vector2r{0.0f, 0.0f} : vector2r{x / length, y / length};
}

// Builds the arrows of one node's primitives during one attach.
class EntranceArrowPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    EntranceArrowPrimitiveEnumerator(const SVertexStream* source, const EntranceArrowParameters& parameters)
        : source_(source), parameters_(parameters)
    {
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        if (!source_ || (primitive.indexKind != NoIndices && primitive.indexKind != Indices16))
            return true;
        WideArrowGeometry g;
        if (primitive.indexKind == NoIndices)
            buildArrowFromRange(g, *source_, static_cast<std::uint32_t>(primitive.data), primitive.count,
                                parameters_, borderPass);
        else
            buildArrowFromIndices(g, *source_, primitive.indices16(), primitive.count, parameters_, borderPass);
        lastSourceIndices = g.sourceIndices;
        if (vertexTotal + g.offsets.size() > 65536)
            return true; // past the 16-bit vertex numbers
        std::vector<std::uint16_t> outline(g.outline);
        for (std::uint16_t& i : outline)
            i = static_cast<std::uint16_t>(i + vertexTotal);
        renderNodes.push_back(newIndexedNode(LineStrip, outline, outlineColourIndex, 1));
        renderNodes.push_back(newRangeNode(TriangleStrip, vertexTotal, static_cast<std::uint32_t>(g.offsets.size()),
                                           stripColourIndex, borderPass ? 1 : 0));
        vertexTotal += static_cast<std::uint32_t>(g.offsets.size());
        geometries.push_back(std::move(g));
        return true;
    }

    std::int32_t stripColourIndex = 0;
    std::int32_t outlineColourIndex = 1;
    bool borderPass = false;
    std::uint32_t vertexTotal = 0;
    std::vector<WideArrowGeometry> geometries;
    std::vector<std::uint16_t> lastSourceIndices;

private:
    const SVertexStream* source_;
    EntranceArrowParameters parameters_;
};

// Source positions of a node, read only within the stream.
struct ArrowSource
{
    const SVertexStream* stream;

    vector2r at(std::uint32_t i) const
    {
        return stream && stream->data && i < stream->count && stream->stride >= 8 ? streamPoint(*stream, i)
                                                                                : vector2r{0.0f, 0.0f};
    }
};

void writeMorphPoint(SVertexStream& stream, std::uint32_t i, const vector2r& p)
{
    std::memcpy(stream.data + std::size_t(i) * stream.stride, &p, sizeof p);
}

float lineLengthOf(const ArrowSource& source, const std::vector<std::uint16_t>& line)
{
    float length = 0.0f;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const vector2r a = source.at(line[i - 1]);
        const vector2r b = source.at(line[i]);
        length += std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
    }
    return length;
}

} // namespace

EntranceArrowAnimator::EntranceArrowAnimator(const EntranceArrowParameters& parameters, float scaleStep,
                                             float minimumScale, float maximumScale)
    : parameters(parameters), hasBorder(parameters.borderWidth != 0.0f),
      quantizer(scaleStep, minimumScale, maximumScale)
{
}

void EntranceArrowAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    morph->saveAnimationState();
    const SVertexStream* source = morph->getOriginalVertexStream();
    EntranceArrowPrimitiveEnumerator enumerator(source, parameters);
    enumerator.outlineColourIndex = hasBorder ? 0 : 1;
    morph->visitPrimitives(&enumerator);
    const std::uint32_t fillCount = enumerator.vertexTotal;
    if (hasBorder) {
        enumerator.stripColourIndex = 1;
        enumerator.outlineColourIndex = 1;
        enumerator.borderPass = true;
        morph->visitPrimitives(&enumerator);
    }
    morph->setMorphPrimitives(&enumerator);

    auto info = boost::make_shared<WideArrowInfo>();
    for (const WideArrowGeometry& g : enumerator.geometries) {
        info->offsets.insert(info->offsets.end(), g.offsets.begin(), g.offsets.end());
        for (std::uint16_t point : g.pointIndex)
            info->vertexBase.push_back(g.sourceIndices[point]);
    }
    info->fillCount = fillCount;
    info->lineIndices = enumerator.lastSourceIndices;
    arrowInfos[node] = info;

    SVertexStream* stream = new SVertexStream;
    stream->allocate(static_cast<std::uint32_t>(info->offsets.size()), 0);
    if (stream->data)
        std::memset(stream->data, 0, std::size_t(stream->count) * stream->stride);
    morph->setMorphVertexStream(stream);

    ArrowMotion motion;
    motion.alongLine = info->lineIndices.size() > 2;
    motion.lineLength = lineLengthOf(ArrowSource{source}, info->lineIndices);
    runningArrows[node] = motion;
    morph->restoreAnimationState(0);
}

void EntranceArrowAnimator::forget(IAnimatedSceneNode* node)
{
    arrowInfos.erase(node);
    runningArrows.erase(node);
    settledArrows.erase(node);
}

void EntranceArrowAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
    forget(node);
}

void EntranceArrowAnimator::placeStraight(IAnimatedSceneNode* node, float w)
{
    auto found = arrowInfos.find(node);
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (found == arrowInfos.end() || !morph)
        return;
    const WideArrowInfo& info = *found->second;
    SVertexStream* stream = morph->getMorphVertexStream();
    // A node without generated vertices has nothing to place.
    if (info.vertexBase.empty() || !stream || stream->count < info.offsets.size())
        return;
    const ArrowSource source{morph->getOriginalVertexStream()};
    const float e = currentScale / 10000.0f;
    const std::size_t n = info.lineIndices.size();
    vector2r d{0.0f, 0.0f};
    if (n >= 2) {
        const vector2r a = source.at(info.lineIndices[n - 2]);
        const vector2r b = source.at(info.lineIndices[n - 1]);
        d = entranceUnit(a.x - b.x, a.y - b.y);
    }
    const std::uint16_t lastBase = info.vertexBase.back();
    const float inner = parameters.width - parameters.borderWidth;
    morph->saveAnimationState();
    for (std::uint32_t i = 0; i < info.offsets.size(); ++i) {
        const vector2r p = source.at(info.vertexBase[i]);
        const float s = i < info.fillCount || info.vertexBase[i] == lastBase ? inner : parameters.width;
        writeMorphPoint(*stream, i, {p.x + e * w * d.x + e * s * info.offsets[i].x,
                                     p.y + e * w * d.y + e * s * info.offsets[i].y});
    }
    morph->morphDataChanged(stream->data);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void EntranceArrowAnimator::placeAlongLine(IAnimatedSceneNode* node, float t)
{
    auto found = arrowInfos.find(node);
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (found == arrowInfos.end() || !morph)
        return;
    const WideArrowInfo& info = *found->second;
    SVertexStream* stream = morph->getMorphVertexStream();
    morph->saveAnimationState();
    const std::size_t n = info.lineIndices.size();
    if (n >= 2 && !info.vertexBase.empty() && stream && stream->count >= info.offsets.size()) {
        const ArrowSource source{morph->getOriginalVertexStream()};
        auto point = [&](std::size_t k) { return source.at(info.lineIndices[k]); };
        float acc = 0.0f;
        std::size_t j = 1;
        for (; j < n; ++j) {
            const vector2r a = point(j - 1), b = point(j);
            const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
            if (t <= acc + length)
                break;
            acc += length;
        }
        if (j < n) {
            const vector2r a = point(j - 1), b = point(j);
            const vector2r f = entranceUnit(b.x - a.x, b.y - a.y);
            const vector2r la = point(n - 2), lb = point(n - 1);
            const vector2r g = entranceUnit(lb.x - la.x, lb.y - la.y);
            const float angle = std::atan2(f.x * g.y - f.y * g.x, f.x * g.x + f.y * g.y);
            const float c = std::cos(-angle), s = std::sin(-angle);
            auto rotate = [c, s](const vector2r& v) { return vector2r{v.x * c - v.y * s, v.x * s + v.y * c}; };
            const vector2r head{a.x + (t - acc) * f.x, a.y + (t - acc) * f.y};
            const std::uint16_t lastBase = info.vertexBase.back();
            const float e = currentScale / 10000.0f;
            const float inner = parameters.width - parameters.borderWidth;
            // The first head vertex of each pass and the one after it fold the passed shaft.
            vector2r pair[2][2] = {{{0, 0}, {0, 0}}, {{0, 0}, {0, 0}}};
            bool paired[2] = {false, false};
            for (std::uint32_t i = 0; i + 1 < info.offsets.size(); ++i) {
                const int pass = i < info.fillCount ? 0 : 1;
                if (!paired[pass] && info.vertexBase[i] == lastBase) {
                    pair[pass][0] = info.offsets[i];
                    pair[pass][1] = info.offsets[i + 1];
                    paired[pass] = true;
                }
            }
            int alternate = 0;
            for (std::uint32_t i = 0; i < info.offsets.size(); ++i) {
                const std::uint16_t b = info.vertexBase[i];
                const float scale = i < info.fillCount || b == lastBase ? inner : parameters.width;
                vector2r out;
                if (b == lastBase) {
                    const vector2r r = rotate(info.offsets[i]);
                    out = {head.x + e * scale * r.x, head.y + e * scale * r.y};
                    alternate = 0;
                } else if (b < info.lineIndices[j]) {
                    const vector2r p = source.at(b);
                    out = {p.x + e * scale * info.offsets[i].x, p.y + e * scale * info.offsets[i].y};
                } else {
                    const vector2r r = rotate(pair[i < info.fillCount ? 0 : 1][alternate]);
                    alternate ^= 1;
                    out = {head.x + e * inner * r.x, head.y + e * inner * r.y};
                }
                writeMorphPoint(*stream, i, out);
            }
        }
    }
    morph->morphDataChanged(stream ? stream->data : nullptr);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

void EntranceArrowAnimator::placeFinally(IAnimatedSceneNode* node, const ArrowMotion& motion)
{
    if (motion.alongLine)
        placeAlongLine(node, motion.lineLength);
    else
        placeStraight(node, 0.0f);
}

void EntranceArrowAnimator::settle(IAnimatedSceneNode* node)
{
    auto running = runningArrows.find(node);
    if (running == runningArrows.end())
        return;
    settledArrows.emplace(node, running->second);
    runningArrows.erase(running);
}

bool EntranceArrowAnimator::advance(std::int64_t clock)
{
    if (runningArrows.empty())
        return false;
    const auto time = static_cast<std::uint64_t>(clock);
    const auto low = static_cast<std::uint32_t>(time);
    std::vector<IAnimatedSceneNode*> nodes;
    for (const auto& entry : runningArrows)
        nodes.push_back(entry.first);
    const float amplitude = parameters.tipMovementAmplitude;
    const float rest = 0.0f;
    for (IAnimatedSceneNode* node : nodes) {
        ArrowMotion& m = runningArrows[node];
        if (m.lastTime == 0) {
            m.lastTime = low;
            m.bounce = boost::make_shared<EaseOutBounceValueProvider>(time, time + parameters.tipMovementTime,
                                                                      &amplitude, &rest);
        }
        const std::uint32_t delta = low - m.lastTime;
        const std::uint32_t el = m.elapsedTime + delta;
        const std::uint32_t delay = parameters.tipMovementInitialDelay;
        const std::uint32_t duration = parameters.tipMovementTime;
        if (!m.alongLine) {
            if (std::uint64_t(el) < std::uint64_t(delay) + duration) {
                placeStraight(node, el <= delay ? amplitude : m.bounce->valueAt(time - delay));
                m.elapsedTime += delta;
                m.lastTime = low;
                continue;
            }
            placeStraight(node, 0.0f);
        } else {
            if (el < duration) {
                placeAlongLine(node, static_cast<float>(el) * m.lineLength / static_cast<float>(duration));
                m.elapsedTime += delta;
                m.lastTime = low;
                continue;
            }
            placeAlongLine(node, m.lineLength);
        }
        settle(node);
    }
    return true;
}

void EntranceArrowAnimator::finishAll()
{
    std::vector<IAnimatedSceneNode*> nodes;
    for (const auto& entry : runningArrows)
        nodes.push_back(entry.first);
    for (IAnimatedSceneNode* node : nodes) {
        placeFinally(node, runningArrows[node]);
        settle(node);
    }
}

void EntranceArrowAnimator::setScale(const tmmath::vector3r&, float scale)
{
    const float q = quantizer.value(scale);
    if (q == currentScale)
        return;
    currentScale = q;
    for (const auto& entry : settledArrows)
        placeFinally(entry.first, entry.second);
}

} // namespace tme
