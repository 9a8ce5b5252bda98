#include "engine/animators/AreaWithBorderAnimator.h"

#include "engine/animators/BandStroker.h"
#include "engine/animators/PrimitivePoints.h"
#include "engine/render/CPrimitiveRenderNode.h"
#include "engine/scene/IAnimatedSceneNode.h"

#include <boost/make_shared.hpp>

#include <cstring>

namespace tme {

using namespace tmrender;
using tmmath::vector2r;

namespace {

// Builds the border ribbons and copies the fills of one node during one attach.
class AreaWithBorderPrimitiveEnumerator : public LastFirstPrimitiveProvider
{
public:
    AreaWithBorderPrimitiveEnumerator(const SVertexStream* source, int lineStyle) : lineStyle_(lineStyle)
    {
        if (source && source->data && source->stride >= 8) {
            positions_.reserve(source->count);
            for (std::uint32_t i = 0; i < source->count; ++i)
                positions_.push_back(streamPoint(*source, i));
            source_ = source;
        }
        nextVertex = static_cast<std::uint32_t>(positions_.size());
    }

    bool visitPrimitive(const CGraphicsPrimitive& primitive, std::int32_t&) override
    {
        const int type = primitive.mode;
        if (type >= Lines && type <= LineStrip) {
            if (linePass)
                addBorder(primitive);
        } else if (type >= Triangles && type <= TriangleFan && !linePass &&
                   primitiveWithin(primitive, static_cast<std::uint32_t>(positions_.size()))) {
            renderNodes.push_back(copyPrimitiveNode(primitive, fillColour));
        }
        return true;
    }

    const std::int32_t stripColour = 1, outlineColour = 1, fillColour = 0;
    bool linePass = true;
    std::uint32_t nextVertex;
    std::vector<BandStrokeResult> strips;
    std::vector<std::uint32_t> bases;
    std::vector<vector2r> positions_; // the source positions, read at the stream's stride

private:
    void addBorder(const CGraphicsPrimitive& primitive)
    {
        BandStrokeResult strip;
        std::uint32_t base = 0;
        if (primitive.indexKind == NoIndices || primitive.indexKind == Indices16) {
            if (!source_ || !readPrimitivePoints(*source_, primitive, points_, &numbers_))
                return; // names vertices the node does not have
            const bool loop = primitive.mode == LineLoop && !points_.empty();
            if (primitive.indexKind == NoIndices) {
                if (loop)
                    points_.push_back(points_.front());
                base = static_cast<std::uint32_t>(primitive.data);
                strip = strokeBand(points_.data(), 1.0f, 0, static_cast<std::uint32_t>(points_.size()), 0.5f,
                                   lineStyle_, lineStyle_, static_cast<std::uint16_t>(nextVertex), true);
                for (std::uint32_t i = 0; i < strip.count; ++i)
                    if (strip.sourceIndex[i] == primitive.count)
                        strip.sourceIndex[i] = 0;
            } else {
                indices_.assign(primitive.indices16(), primitive.indices16() + primitive.count);
                if (loop)
                    indices_.push_back(indices_.front());
                strip = strokeIndexedBand(positions_.data(), indices_.data(), 1.0f,
                                          static_cast<std::uint32_t>(indices_.size()), 0.5f, lineStyle_, lineStyle_,
                                          static_cast<std::uint16_t>(nextVertex), true);
            }
        }
        if (std::uint64_t(nextVertex) + strip.count > 65536)
            return; // past the 16-bit vertex numbers
        std::vector<std::uint16_t> outline(strip.outline.get(), strip.outline.get() + strip.outlineCount);
        renderNodes.push_back(newIndexedNode(LineStrip, outline, outlineColour, 1));
        renderNodes.push_back(newRangeNode(TriangleStrip, nextVertex, strip.count, stripColour, 1));
        strip.outline.reset();
        strip.outlineCount = 0;
        nextVertex += strip.count;
        strips.push_back(std::move(strip));
        bases.push_back(base);
    }

    const SVertexStream* source_ = nullptr;
    int lineStyle_;
    std::vector<vector2r> points_;
    std::vector<std::uint32_t> numbers_;
    std::vector<std::uint16_t> indices_;
};

} // namespace

AreaWithBorderAnimator::AreaWithBorderAnimator(float width, float step, float minimum, float maximum, int lineStyle)
    : width(width), lineStyle(lineStyle), quantizer(step, minimum, maximum)
{
}

void AreaWithBorderAnimator::attach(IAnimatedSceneNode* node)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->beginAnimation(2);
    morph->saveAnimationState();
    AreaWithBorderPrimitiveEnumerator enumerator(morph->getOriginalVertexStream(), lineStyle);
    morph->visitPrimitives(&enumerator);
    enumerator.linePass = false;
    morph->visitPrimitives(&enumerator);
    morph->setMorphPrimitives(&enumerator);

    auto info = boost::make_shared<AnimationInfo>();
    for (std::size_t r = 0; r < enumerator.strips.size(); ++r) {
        const BandStrokeResult& strip = enumerator.strips[r];
        for (std::uint32_t i = 0; i < strip.count; ++i) {
            const auto source = static_cast<std::uint16_t>(enumerator.bases[r] + strip.sourceIndex[i]);
            const vector2r p = enumerator.positions_[source];
            info->offsets.push_back({strip.vertices[i].x - p.x, strip.vertices[i].y - p.y});
            info->sourceIndices.push_back(source);
        }
    }
    records[node] = info; // attaching again replaces the node's record

    const auto sourceCount = static_cast<std::uint32_t>(enumerator.positions_.size());
    auto* stream = new SVertexStream;
    stream->allocate(sourceCount + static_cast<std::uint32_t>(info->offsets.size()), 0);
    morph->setMorphVertexStream(stream);
    morph->restoreAnimationState(0);
    apply(node, *info);
}

void AreaWithBorderAnimator::forget(IAnimatedSceneNode* node)
{
    records.erase(node);
}

void AreaWithBorderAnimator::detach(IAnimatedSceneNode* node)
{
    if (node)
        node->endAnimation();
    records.erase(node);
}

void AreaWithBorderAnimator::setScale(const tmmath::vector3r&, float scale)
{
    const float q = quantizer.value(scale);
    if (q == scaleValue)
        return;
    scaleValue = q;
    for (const auto& record : records)
        apply(record.first, *record.second);
}

void AreaWithBorderAnimator::apply(IAnimatedSceneNode* node, const AnimationInfo& info)
{
    IMorphAnimatedSceneNode* morph = morphNodeOf(node);
    if (!morph)
        return;
    morph->saveAnimationState();
    const SVertexStream* source = morph->getOriginalVertexStream();
    SVertexStream* target = morph->getMorphVertexStream();
    const std::uint32_t n = source && source->data && source->stride >= 8 ? source->count : 0;
    if (target && target->data && target->count >= n + info.offsets.size()) {
        for (std::uint32_t i = 0; i < n; ++i)
            std::memcpy(target->data + std::size_t(i) * target->stride, source->data + std::size_t(i) * source->stride,
                        2 * sizeof(float));
        const float k = scaleValue / 10000.0f * width;
        for (std::size_t j = 0; j < info.offsets.size(); ++j) {
            const vector2r p = info.sourceIndices[j] < n ? streamPoint(*source, info.sourceIndices[j]) : vector2r{0, 0};
            const vector2r v{p.x + k * info.offsets[j].x, p.y + k * info.offsets[j].y};
            std::memcpy(target->data + (n + j) * target->stride, &v, sizeof v);
        }
    }
    morph->morphDataChanged(target ? target->data : nullptr);
    morph->invalidateMorphBounds();
    morph->restoreAnimationState(0);
}

} // namespace tme
